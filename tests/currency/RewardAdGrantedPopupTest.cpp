/*
 * Opens a RewardAdGrantedPopup through a PopupManager and checks its two texts and whether a
 * warning is logged. The fixture builds the manager and the popup by hand and registers the popup
 * as "reward_granted". Each case then passes Show a list of items, an empty list or no list, where
 * the first item is the title and the second the message.
 */
#include "currency/RewardAdGrantedPopup.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "ui/PopupManager.h"

namespace tessera::testing {
namespace {

struct OpeningCase {
    const char* name;
    std::optional<PopupData> inData;
    const char* title;
    const char* message;
    // Fewer than two items give one warning; an item of the wrong type gives none and only leaves
    // its text empty.
    bool warns;
};

void PrintTo(const OpeningCase& c, std::ostream* out) {
    *out << c.name;
}

class RewardAdGrantedPopupTest : public ::testing::TestWithParam<OpeningCase> {
protected:
    RewardAdGrantedPopupTest() {
        Scene& scene = platform.GetScene();
        popups = scene.CreateObject("popups")->AddComponent<PopupManager>();
        GameObject* canvas = scene.CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        GameObject* root = canvas->CreateChild("reward_granted");
        root->AddComponent<RectTransform>();
        popup = root->AddComponent<RewardAdGrantedPopup>();
        popup->titleText = TextChild(root, "title");
        popup->messageText = TextChild(root, "message");
        popups->popupInfos.push_back({"reward_granted", popup});
        // The popup starts up here, before the test creates its LogCapture, so start-up warnings
        // are not counted.
        platform.RunFrame();
    }

    static Text* TextChild(GameObject* parent, const std::string& name) {
        GameObject* object = parent->CreateChild(name);
        object->AddComponent<RectTransform>();
        auto* text = object->AddComponent<Text>();
        // Neither text starts empty, so an empty one later proves that the popup cleared it.
        text->SetText("left over");
        return text;
    }

    HeadlessPlatform platform{{}};
    PopupManager* popups = nullptr;
    RewardAdGrantedPopup* popup = nullptr;
};

TEST_P(RewardAdGrantedPopupTest, ShowsItsTwoTextsAndLeavesMissingOnesEmpty) {
    const OpeningCase& c = GetParam();
    LogCapture log;

    popups->Show("reward_granted", c.inData);

    EXPECT_EQ(popups->ActivePopups(), std::vector<Popup*>{popup});
    EXPECT_EQ(popup->titleText->GetText(), c.title);
    EXPECT_EQ(popup->messageText->GetText(), c.message);
    EXPECT_EQ(log.Messages(LogType::Warning).size(), c.warns ? 1u : 0u);
}

// In the last case the title item holds an int. Both items are present, so nothing is logged; the
// title stays empty and the message still shows.
INSTANTIATE_TEST_SUITE_P(
    Openings, RewardAdGrantedPopupTest,
    ::testing::Values(
        OpeningCase{"TitleAndMessage",
                    PopupData{std::string("Thank you!"), std::string("3 hints added.")},
                    "Thank you!", "3 hints added.", false},
        OpeningCase{"TitleOnly", PopupData{std::string("Thank you!")}, "Thank you!", "", true},
        OpeningCase{"NoItems", PopupData{}, "", "", true},
        OpeningCase{"NoData", std::nullopt, "", "", true},
        OpeningCase{"ANumberForTheTitle", PopupData{3, std::string("3 hints added.")}, "",
                    "3 hints added.", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera::testing
