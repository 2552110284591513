/*
 * Opens the settings popup from the home screen and checks that its switches act at once, last
 * over a restart, and that the credits stack on top of it. What a switch does is read in three
 * places: the control itself, the SoundManager, and the voices that the headless audio backend
 * reports as playing. The restart uses the same data folder, so the second game can know the
 * choice only from what the first one saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameStart.h"
#include "Player.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "sound/CreditsPopup.h"
#include "sound/SoundManager.h"
#include "support/TempDir.h"
#include "ui/ToggleSlider.h"

namespace tessera::testing {
namespace {

// The sound settings as a player reaches them: the gear on the home screen, the switches in the
// popup, and the game started again on the same data folder.
class SettingsTest : public ::testing::Test {
protected:
    // Each run gets a subfolder for its shots, because a new Player empties the folder it is given
    // and would wipe those of the run before.
    void StartGame(const std::string& run) {
        StartShippedGame(platform, player, data.Path(), shots / run);
        ASSERT_EQ(player->CurrentScreenId(), "main");
    }

    // Turns each voice into text, a looping clip "music" into "music (loop)". Comparing the whole
    // list therefore checks the clip, its looping and that nothing else plays.
    static std::vector<std::string> Playing() {
        std::vector<std::string> clips;
        for (const auto& voice : HeadlessAudioBackend::Current()->Playing()) {
            clips.push_back(voice.clip + (voice.loop ? " (loop)" : ""));
        }
        return clips;
    }

    // Gives null both when no such element is shown and when it has no ToggleSlider. Find sees
    // only shown objects, so the popup must be open first.
    ToggleSlider* Toggle(const std::string& name) const {
        GameObject* element = player->Find(name);
        return element ? element->GetComponent<ToggleSlider>() : nullptr;
    }

    TempDir data;
    const std::filesystem::path shots =
        std::filesystem::path(TESSERA_E2E_SHOTS_DIR) / "settings" /
        ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Player> player;
};

TEST_F(SettingsTest, MusicSwitchedOffInThePopupStaysOffAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(StartGame("first"));
    EXPECT_EQ(Playing(), std::vector<std::string>{"music (loop)"});
    player->Shot("home");

    ASSERT_TRUE(player->TapNamed("settings_button"));
    ASSERT_EQ(player->TopPopupId(), "settings");
    ASSERT_TRUE(Toggle("music_toggle"));
    EXPECT_TRUE(Toggle("music_toggle")->IsOn());
    EXPECT_TRUE(Toggle("sound_toggle")->IsOn());
    player->Shot("settings_open");

    ASSERT_TRUE(player->TapNamed("music_toggle"));
    EXPECT_FALSE(Toggle("music_toggle")->IsOn());
    EXPECT_FALSE(SoundManager::Instance()->IsMusicOn());
    EXPECT_TRUE(SoundManager::Instance()->IsSoundEffectsOn());
    EXPECT_TRUE(Playing().empty());
    player->Shot("music_off");

    // The popup has to be closed before the back key is pressed, since back with a popup open
    // closes that popup instead of quitting.
    ASSERT_TRUE(player->TapNamed("done_button"));
    EXPECT_EQ(player->TopPopupId(), "");
    // Quitting writes every saveable.
    player->PressBack();

    ASSERT_NO_FATAL_FAILURE(StartGame("second"));
    EXPECT_FALSE(SoundManager::Instance()->IsMusicOn());
    EXPECT_TRUE(Playing().empty());
    ASSERT_TRUE(player->TapNamed("settings_button"));
    EXPECT_FALSE(Toggle("music_toggle")->IsOn());
    EXPECT_TRUE(Toggle("sound_toggle")->IsOn());
}

// The credits open over the settings, and going back leaves the settings open.
TEST_F(SettingsTest, CreditsOpenFromTheSettingsAndBackReturnsToThem) {
    ASSERT_NO_FATAL_FAILURE(StartGame("credits"));
    ASSERT_TRUE(player->TapNamed("settings_button"));
    ASSERT_TRUE(player->TapNamed("credits_button"));
    ASSERT_EQ(player->TopPopupId(), CreditsPopup::Id);
    auto* credits = platform->GetScene().FindObjectOfType<CreditsPopup>();
    ASSERT_TRUE(credits);
    // Needed before the first and last sections are read below.
    ASSERT_FALSE(credits->Sections().empty());
    EXPECT_EQ(credits->Sections().front().heading, "Tessera");
    ASSERT_TRUE(player->Find("credits_text"));
    EXPECT_NE(player->Find("credits_text")->GetComponent<Text>()->GetText().find("Tessera"),
              std::string::npos);
    ASSERT_TRUE(credits->scroll.Get());
    // A vertical position of 1 is the top of the scrolled text and 0 its end, which is where the
    // test moves it further down.
    EXPECT_NEAR(credits->scroll.Get()->NormalizedPosition().y, 1, 0.01) << "opens at the top";
    player->Shot("credits_open");
    // Run from the build folder, the game points to the attribution of its source tree.
    const std::string attribution = credits->Sections().back().heading;
    EXPECT_NE(attribution.find(std::string(TESSERA_SOURCE_DIR) + "/tools/art/ATTRIBUTION.md"),
              std::string::npos)
        << attribution;
    credits->scroll.Get()->SetNormalizedPosition({0, 0});
    // Lets the scene take up the new scroll position before the screen is written.
    platform->RunFrame();
    player->Shot("credits_end");

    // One press closes only the popup on top.
    player->PressBack();
    EXPECT_EQ(player->TopPopupId(), "settings");
    ASSERT_TRUE(player->TapNamed("done_button"));
    EXPECT_EQ(player->TopPopupId(), "");
}

}  // namespace
}  // namespace tessera::testing
