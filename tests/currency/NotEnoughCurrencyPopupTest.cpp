/*
 * Checks the popup that a failed spend opens: its words, the missing amount, and the offer to
 * watch an ad for a reward. NotEnoughCurrencyPopupTest runs with the ads off;
 * NotEnoughCurrencyRewardTest starts them and drives a fake network by hand. BuildPopup makes the
 * popup for both. In the reward tests FailSpend opens the popup, a click starts the ad, and the
 * network's notifications lead to the grant, in that order.
 */
#include "currency/NotEnoughCurrencyPopup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "RewardAdFixture.h"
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
        "popupShortfallText": "{0} coins short", "popupShortfallOneText": "1 coin short",
        "popupHasRewardAdButton": true, "rewardButtonText": "Watch a video",
        "rewardCurrencyId": "coins", "rewardAmount": 25}}]})";

Text* TextChild(GameObject* parent, const std::string& name) {
    GameObject* object = parent->CreateChild(name);
    object->AddComponent<RectTransform>();
    return object->AddComponent<Text>();
}

// The popup's parts as the scene has them: the reward button inside the row of buttons.
NotEnoughCurrencyPopup* BuildPopup(GameObject* canvas) {
    GameObject* root = canvas->CreateChild("not_enough_currency");
    root->AddComponent<RectTransform>()->StretchToParent();
    auto* result = root->AddComponent<NotEnoughCurrencyPopup>();
    result->titleText = TextChild(root, "title");
    result->messageText = TextChild(root, "message");
    result->shortfallText = TextChild(root, "shortfall");
    GameObject* buttons = root->CreateChild("buttons");
    buttons->AddComponent<RectTransform>();
    result->buttonsContainer = buttons;
    GameObject* button = buttons->CreateChild("reward_button");
    button->AddComponent<RectTransform>();
    result->rewardAdButton = button;
    result->rewardAdButtonText = TextChild(button, "label");
    return result;
}

// Reads the object's own state, so a test checks the row of buttons and the button inside it one
// by one.
bool Shown(const WeakHandle<GameObject>& object) {
    return object->ActiveSelf();
}

class NotEnoughCurrencyPopupTest : public ::testing::Test {
protected:
    // Options writes the settings file while platform is being initialised, before the body adds
    // the manager that reads it; dir must therefore stay declared ahead of platform.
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

    TempDir dir;
    HeadlessPlatform platform;
    CurrencyManager* currency = nullptr;
    PopupManager* popups = nullptr;
    NotEnoughCurrencyPopup* popup = nullptr;

private:
    // Static, since it runs before the object is fully constructed and needs nothing but the
    // directory.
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
    // The settings do offer a reward, yet with the ads off the whole row stays hidden.
    EXPECT_FALSE(Shown(popup->buttonsContainer));
    EXPECT_FALSE(Shown(popup->rewardAdButton));
    ASSERT_TRUE(popup->KeptSettings());
    EXPECT_EQ(popup->KeptSettings()->rewardAmount, 25);
    EXPECT_EQ(currency->GetAmount("coins"), 20);
}

// Beside the message, the popup says how much is missing, in the currency's words for one or
// more; an opening that does not say, or a currency without the words, shows no such line.
TEST_F(NotEnoughCurrencyPopupTest, SaysHowMuchIsMissing) {
    struct Case {
        int price;
        std::string shown;
    };
    // A failed spend takes nothing, so both rounds start from 20 coins: 50 - 20 = 30 uses the text
    // with {0}, and 21 - 20 = 1 uses the text for one.
    for (const Case& c : {Case{50, "30 coins short"}, Case{21, "1 coin short"}}) {
        SCOPED_TRACE(c.price);
        ASSERT_FALSE(currency->TrySpend("coins", c.price));
        EXPECT_TRUE(Shown(popup->shortfallText->GetGameObject()));
        EXPECT_EQ(popup->shortfallText->GetText(), c.shown);
        popup->Hide(true);
        platform.RunFrames(2);
    }
    // The settings are still kept after the popup was hidden, which lets them be copied here. The
    // first opening below passes settings without an amount; the second passes the amount 5 with
    // the plural text cleared. An amount of 5 needs that text, so the line stays hidden.
    CurrencySettings wordless = popup->KeptSettings().value();
    wordless.popupShortfallText.clear();
    for (const PopupData& inData :
         {PopupData{popup->KeptSettings().value()}, PopupData{wordless, 5}}) {
        popups->Show("not_enough_currency", inData);
        EXPECT_FALSE(Shown(popup->shortfallText->GetGameObject()));
        popup->Hide(true);
        platform.RunFrames(2);
    }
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
        // Gives the popup settings to forget; otherwise the check on KeptSettings below would also
        // pass on a popup that never had them.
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
    // With the ads off the popup has hidden the button, so the test shows it again to see the
    // click hide it.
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

// Coins and hints both offer a reward, coins confirmed by "reward_granted" and hints not; gems
// have a popup without a reward.
constexpr const char* kRewardCurrencies = R"({"currencyInfos": [
    {"id": "coins", "startingAmount": 20, "settings": {
        "showNotEnoughCurrencyPopup": true, "notEnoughCurrencyPopupId": "not_enough_currency",
        "popupTitleText": "Not enough coins", "popupHasRewardAdButton": true,
        "rewardCurrencyId": "coins", "rewardAmount": 25,
        "showRewardAdGrantedPopup": true, "rewardAdGrantedPopupId": "reward_granted",
        "rewardAdGrantedPopupTitle": "Thank you!",
        "rewardAdGrantedPopupMessage": "25 coins have been added."}},
    {"id": "hints", "startingAmount": 0, "settings": {
        "showNotEnoughCurrencyPopup": true, "notEnoughCurrencyPopupId": "not_enough_currency",
        "popupTitleText": "No hints left", "popupHasRewardAdButton": true,
        "rewardCurrencyId": "hints", "rewardAmount": 3}},
    {"id": "gems", "startingAmount": 0, "settings": {
        "showNotEnoughCurrencyPopup": true, "notEnoughCurrencyPopupId": "not_enough_currency",
        "popupTitleText": "No gems"}}]})";

class NotEnoughCurrencyRewardTest : public RewardAdFixture {
protected:
    NotEnoughCurrencyRewardTest() : RewardAdFixture(kRewardCurrencies) {
        popup = BuildPopup(canvas);
        popups->popupInfos.push_back({"not_enough_currency", popup});
        platform->RunFrame();
    }

    // A failed spend of the currency, with the popup closed and faded out first.
    void FailSpend(const std::string& currencyId) {
        // Closing first lets the same popup open again for another currency, and the frames give
        // its fade time to end.
        popup->Hide(true);
        platform->RunFrames(30);
        // 1000 is more than any balance here, even coins after a reward at 20 + 25 = 45. A fatal
        // assertion leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
        // as well.
        ASSERT_FALSE(currency->TrySpend(currencyId, 1000));
        ASSERT_EQ(popups->ActivePopups(), std::vector<Popup*>{popup});
        // Balance changes recorded before this point are dropped, so a test sees just what the ad
        // brings.
        changes.clear();
    }

    // The network plays the ad to its end, reporting an amount of its own.
    void PlayAdToTheEnd() {
        fake->NotifyRewardAdShowing();
        fake->NotifyRewardAdShown();
        // Neither the name nor the 99 matches a configured reward, so a grant taken from the
        // network's report would show up in the balances.
        fake->NotifyRewardAdGranted("network_reward", 99);
        fake->NotifyRewardAdClosed();
    }

    NotEnoughCurrencyPopup* popup = nullptr;
};

TEST_F(NotEnoughCurrencyRewardTest, TheRewardButtonShowsOnceAnAdHasLoadedWhileThePopupIsOpen) {
    ASSERT_TRUE(StartAds());
    ASSERT_NO_FATAL_FAILURE(FailSpend("coins"));
    EXPECT_TRUE(Shown(popup->buttonsContainer));
    EXPECT_FALSE(Shown(popup->rewardAdButton));

    // No new showing happens here: the open popup reacts to the notification itself.
    fake->NotifyRewardAdLoaded();
    EXPECT_TRUE(Shown(popup->rewardAdButton));

    ASSERT_NO_FATAL_FAILURE(FailSpend("coins"));
    EXPECT_TRUE(Shown(popup->rewardAdButton)) << "loaded at the showing";
    ASSERT_NO_FATAL_FAILURE(FailSpend("gems"));
    EXPECT_FALSE(Shown(popup->buttonsContainer)) << "no reward offered";
    EXPECT_FALSE(Shown(popup->rewardAdButton));
}

struct GrantCase {
    const char* name;
    const char* currencyId;
    // Balances expected after the ad, starting from 20 coins and 0 hints.
    int coins;
    int hints;
    // One inner list for each confirmation popup expected, holding its title and message; empty
    // when none should open.
    std::vector<std::vector<std::string>> confirmations;
};

// GoogleTest finds this function by its name and uses it to print the case in messages, instead of
// showing the struct as raw bytes.
void PrintTo(const GrantCase& c, std::ostream* out) {
    *out << c.name;
}

class NotEnoughCurrencyGrantTest : public NotEnoughCurrencyRewardTest,
                                   public ::testing::WithParamInterface<GrantCase> {};

TEST_P(NotEnoughCurrencyGrantTest, ACompletedAdGivesTheConfiguredAmountOnceAfterThePopupCloses) {
    const GrantCase& c = GetParam();
    ASSERT_TRUE(StartAds());
    fake->NotifyRewardAdLoaded();
    ASSERT_NO_FATAL_FAILURE(FailSpend(c.currencyId));

    popup->OnRewardAdButtonClick();
    EXPECT_EQ(fake->calls.back(), "ShowReward");
    EXPECT_TRUE(popups->ActivePopups().empty()) << "closed as the ad starts";
    PlayAdToTheEnd();

    EXPECT_EQ(currency->GetAmount("coins"), c.coins);
    EXPECT_EQ(currency->GetAmount("hints"), c.hints);
    // A single entry shows that the reward was given once, and in the currency that ran short.
    EXPECT_EQ(changes, std::vector<std::string>{c.currencyId});
    EXPECT_EQ(GrantedPopupTexts(), c.confirmations);
    EXPECT_FALSE(Shown(popup->rewardAdButton)) << "hidden when the ad closed";
}

// The configured amounts are added: 20 + 25 = 45 coins, or 0 + 3 = 3 hints. Hints expect no
// confirmation because their settings don't ask for one. The names become part of the test names,
// so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Currencies, NotEnoughCurrencyGrantTest,
    ::testing::Values(
        GrantCase{"CoinsConfirmed", "coins", 45, 0, {{"Thank you!", "25 coins have been added."}}},
        GrantCase{"HintsUnconfirmed", "hints", 20, 3, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotEnoughCurrencyRewardTest, AnAdClosedBeforeItPaysGrantsNothing) {
    ASSERT_TRUE(StartAds());
    fake->NotifyRewardAdLoaded();
    ASSERT_NO_FATAL_FAILURE(FailSpend("coins"));

    popup->OnRewardAdButtonClick();
    fake->NotifyRewardAdShowing();
    // The ad closes without a granted notification; showing and closing alone must not pay.
    fake->NotifyRewardAdClosed();

    EXPECT_EQ(currency->GetAmount("coins"), 20);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(grantedPopup->opened.empty());
    EXPECT_FALSE(Shown(popup->rewardAdButton));
}

TEST_F(NotEnoughCurrencyRewardTest, ALaterShowingForAnotherCurrencyDoesNotRedirectTheGrant) {
    ASSERT_TRUE(StartAds());
    fake->NotifyRewardAdLoaded();
    ASSERT_NO_FATAL_FAILURE(FailSpend("coins"));
    popup->OnRewardAdButtonClick();
    fake->NotifyRewardAdShowing();
    // The popup now keeps the hints' settings while the coins ad is still playing. Paying by the
    // kept settings would add 3 hints; the grant must go by the settings in force at the click, so
    // coins go from 20 to 45 and the confirmation is the one for coins.
    ASSERT_NO_FATAL_FAILURE(FailSpend("hints"));
    ASSERT_EQ(popup->KeptSettings()->rewardCurrencyId, "hints");

    fake->NotifyRewardAdShown();
    fake->NotifyRewardAdGranted("network_reward", 99);

    EXPECT_EQ(currency->GetAmount("coins"), 45);
    EXPECT_EQ(currency->GetAmount("hints"), 0);
    EXPECT_EQ(GrantedPopupTexts(),
              (std::vector<std::vector<std::string>>{{"Thank you!", "25 coins have been added."}}));
}

TEST_F(NotEnoughCurrencyRewardTest, RepeatedShowingsListenForTheLoadOnceAndStopWithoutAnOffer) {
    ASSERT_TRUE(StartAds());
    // Counted after the ads have started, so that listeners other than the popup's are part of the
    // baseline.
    const std::size_t listeners = ads->OnRewardAdLoaded.Count();
    // A showing that subscribed without regard to an earlier one would push the count to listeners
    // + 2 in the second round, and one load would then reach the popup twice.
    for (const char* currencyId : {"coins", "hints", "coins"}) {
        ASSERT_NO_FATAL_FAILURE(FailSpend(currencyId));
        EXPECT_EQ(ads->OnRewardAdLoaded.Count(), listeners + 1) << currencyId;
    }

    // Gems offer no reward, so this showing removes the popup's listener, and the load after it
    // leaves the button hidden.
    ASSERT_NO_FATAL_FAILURE(FailSpend("gems"));
    EXPECT_EQ(ads->OnRewardAdLoaded.Count(), listeners);
    fake->NotifyRewardAdLoaded();
    EXPECT_FALSE(Shown(popup->rewardAdButton));
}

}  // namespace
}  // namespace tessera::testing
