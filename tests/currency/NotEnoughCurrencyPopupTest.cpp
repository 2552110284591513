#include "currency/NotEnoughCurrencyPopup.h"

#include <gtest/gtest.h>

#include <string>

#include "ads/MobileAdsManager.h"
#include "currency/CurrencyManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/PopupManager.h"

namespace tessera::testing {
namespace {

// Coins are authored with the popup and a reward ad offer; the ads are off, as they are today.
constexpr const char* kCurrencies = R"({"currencyInfos": [{
    "id": "coins", "startingAmount": 20,
    "settings": {
        "showNotEnoughCurrencyPopup": true, "notEnoughCurrencyPopupId": "not_enough_currency",
        "popupTitleText": "Not enough coins", "popupMessageText": "Finish pictures to earn coins.",
        "popupHasRewardAdButton": true, "rewardButtonText": "Watch a video",
        "rewardCurrencyId": "coins", "rewardAmount": 25}}]})";

class NotEnoughCurrencyPopupTest : public ::testing::Test {
protected:
    NotEnoughCurrencyPopupTest() : platform(Options(dir)) {
        Scene& scene = platform.GetScene();
        GameObject* managers = scene.CreateObject("managers");
        managers->AddComponent<MobileAdsManager>();
        currency = managers->AddComponent<CurrencyManager>();
        popups = managers->AddComponent<PopupManager>();
        GameObject* canvas = scene.CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        popup = BuildPopup(canvas);
        popups->popupInfos.push_back({"not_enough_currency", popup});
        platform.RunFrame();
    }

    NotEnoughCurrencyPopup* BuildPopup(GameObject* canvas) {
        GameObject* root = canvas->CreateChild("not_enough_currency");
        root->AddComponent<RectTransform>()->StretchToParent();
        auto* result = root->AddComponent<NotEnoughCurrencyPopup>();
        result->titleText = TextChild(root, "title");
        result->messageText = TextChild(root, "message");
        GameObject* buttons = root->CreateChild("buttons");
        buttons->AddComponent<RectTransform>();
        result->buttonsContainer = buttons;
        GameObject* button = buttons->CreateChild("reward_button");
        button->AddComponent<RectTransform>();
        result->rewardAdButton = button;
        result->rewardAdButtonText = TextChild(button, "label");
        return result;
    }

    static Text* TextChild(GameObject* parent, const std::string& name) {
        GameObject* object = parent->CreateChild(name);
        object->AddComponent<RectTransform>();
        return object->AddComponent<Text>();
    }

    static bool Shown(const WeakHandle<GameObject>& object) { return object->ActiveSelf(); }

    TempDir dir;
    HeadlessPlatform platform;
    CurrencyManager* currency = nullptr;
    PopupManager* popups = nullptr;
    NotEnoughCurrencyPopup* popup = nullptr;

private:
    static HeadlessPlatform::Options Options(const TempDir& resources) {
        resources.Write("settings/CurrencyManager.json", kCurrencies);
        return {.resourcesRoot = resources.Path()};
    }
};

TEST_F(NotEnoughCurrencyPopupTest, AFailedSpendShowsTheCurrencysWordsWithoutARewardWhileAdsAreOff) {
    EXPECT_FALSE(currency->TrySpend("coins", 50));

    ASSERT_EQ(popups->ActivePopups(), std::vector<Popup*>{popup});
    EXPECT_EQ(popup->titleText->GetText(), "Not enough coins");
    EXPECT_EQ(popup->messageText->GetText(), "Finish pictures to earn coins.");
    EXPECT_EQ(popup->rewardAdButtonText->GetText(), "Watch a video");
    EXPECT_FALSE(Shown(popup->buttonsContainer));
    EXPECT_FALSE(Shown(popup->rewardAdButton));
    ASSERT_TRUE(popup->KeptSettings());
    EXPECT_EQ(popup->KeptSettings()->rewardAmount, 25);
    EXPECT_EQ(currency->GetAmount("coins"), 20);
}

TEST_F(NotEnoughCurrencyPopupTest, AnOpeningWithoutSettingsIsRefusedAndForgetsTheLastOnes) {
    struct Case {
        const char* name;
        std::optional<PopupData> inData;
    };
    const Case cases[] = {
        {"absent", std::nullopt},
        {"empty", PopupData{}},
        {"another type", PopupData{std::string("coins")}},
    };
    for (const Case& opening : cases) {
        SCOPED_TRACE(opening.name);
        ASSERT_FALSE(currency->TrySpend("coins", 50));
        popup->Hide(true);
        platform.RunFrames(2);
        LogCapture log;

        popups->Show("not_enough_currency", opening.inData);

        EXPECT_EQ(log.Messages(LogType::Error),
                  std::vector<std::string>{"[NotEnoughCurrencyPopup] The popup was opened without "
                                           "a currency's settings."});
        EXPECT_FALSE(popup->KeptSettings());
        popup->Hide(true);
        platform.RunFrames(2);
    }
}

TEST_F(NotEnoughCurrencyPopupTest, TheRewardButtonWithoutALoadedAdHidesItselfAndThePopupStays) {
    ASSERT_FALSE(currency->TrySpend("coins", 50));
    popup->rewardAdButton->SetActive(true);
    LogCapture log;

    popup->OnRewardAdButtonClick();

    EXPECT_FALSE(Shown(popup->rewardAdButton));
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"[NotEnoughCurrencyPopup] The reward button was clicked but "
                                       "there is no ad loaded to show."});
    EXPECT_EQ(popups->ActivePopups(), std::vector<Popup*>{popup});
    EXPECT_EQ(currency->GetAmount("coins"), 20);
}

}  // namespace
}  // namespace tessera::testing
