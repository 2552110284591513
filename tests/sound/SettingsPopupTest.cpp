/*
 * Checks that the settings popup and the SoundManager agree in both directions. Opening the popup
 * sets its two switches from the manager's settings, and moving a switch changes the matching
 * setting and what is heard. The manager must exist before the popup is created, and a save file
 * must be written before either.
 */
#include "sound/SettingsPopup.h"

#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "engine/ui/RectTransform.h"
#include "ui/ToggleSlider.h"

namespace tessera::testing {
namespace {

// The popup with its two switches, each on a 200-wide track with a knob; both switches would
// start off on their own.
class SettingsPopupTest : public SoundFixture {
protected:
    // The switches are handed over before Initialize, and one frame runs after Show, so the tests
    // see the popup in its opened state.
    void CreatePopup() {
        GameObject* root = platform.GetScene().CreateObject("settings");
        root->AddComponent<RectTransform>();
        popup = root->AddComponent<SettingsPopup>();
        music = Switch(root, "music");
        effects = Switch(root, "sound");
        popup->musicToggle = music;
        popup->soundToggle = effects;
        popup->Initialize();
        popup->Show();
        platform.RunFrame();
    }

    static ToggleSlider* Switch(GameObject* parent, const std::string& name) {
        GameObject* track = parent->CreateChild(name);
        track->AddComponent<RectTransform>()->SetSizeDelta({200, 80});
        auto* knob = track->CreateChild("knob")->AddComponent<RectTransform>();
        auto* toggle = track->AddComponent<ToggleSlider>();
        // Off by default, so a switch found on must have been set from the manager's settings.
        toggle->defaultIsOn = false;
        toggle->handle = knob;
        toggle->handleSlideArea = track->GetComponent<RectTransform>();
        return toggle;
    }

    // The knob rests half the 200-wide track from the centre: 100 when on, -100 when off.
    static float KnobX(const ToggleSlider* toggle) { return toggle->handle->AnchoredPosition().x; }

    SettingsPopup* popup = nullptr;
    ToggleSlider* music = nullptr;
    ToggleSlider* effects = nullptr;
};

TEST_F(SettingsPopupTest, WithNoSaveDataBothSwitchesShowOn) {
    CreateManager();
    CreatePopup();
    EXPECT_TRUE(music->IsOn());
    EXPECT_TRUE(effects->IsOn());
    EXPECT_EQ(KnobX(music), 100);
    // The opening state is set at once; the knob does not slide there from off.
    EXPECT_FALSE(music->IsAnimating());
    EXPECT_EQ(Playing(), std::vector<std::string>{"music (loop)"});
}

TEST_F(SettingsPopupTest, ShowsTheSavedSettingsWithoutChangingThem) {
    data.Write("SaveFiles/sound_manager.json",
               R"({"is_music_on":false,"is_sound_effects_on":true})");
    CreateManager();
    CreatePopup();
    EXPECT_FALSE(music->IsOn());
    EXPECT_EQ(KnobX(music), -100);
    EXPECT_TRUE(effects->IsOn());
    // Setting the switches while opening must not write back to the manager, or the saved music
    // setting would change and the music would start.
    EXPECT_FALSE(sounds->IsMusicOn());
    EXPECT_TRUE(Playing().empty());
}

TEST_F(SettingsPopupTest, EachSwitchTurnsItsOwnSettingOnAndOff) {
    CreateManager();
    CreatePopup();
    music->SetToggle(false, true);
    EXPECT_FALSE(sounds->IsMusicOn());
    EXPECT_TRUE(sounds->IsSoundEffectsOn());
    EXPECT_TRUE(Playing().empty());

    effects->SetToggle(false, true);
    EXPECT_FALSE(sounds->IsSoundEffectsOn());
    // Music comes back while effects stay off, so the switches do not affect each other.
    music->SetToggle(true, true);
    EXPECT_TRUE(sounds->IsMusicOn());
    EXPECT_EQ(Playing(), std::vector<std::string>{"music (loop)"});
}

}  // namespace
}  // namespace tessera::testing
