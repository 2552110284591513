/*
 * Checks that a ButtonSound plays its sound through the SoundManager when the button beside it is
 * clicked. It also covers the cases where the manager, the button or the ButtonSound itself is
 * gone.
 */
#include "sound/ButtonSound.h"

#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace tessera::testing {
namespace {

class ButtonSoundTest : public SoundFixture {
protected:
    Button* ButtonWithSound(const std::string& soundId) {
        GameObject* element = platform.GetScene().CreateObject("button");
        auto* button = element->AddComponent<Button>();
        // The button must be there first, because ButtonSound looks for it while being added. The
        // id is set afterwards, so it has to be read at the click.
        element->AddComponent<ButtonSound>()->soundId = soundId;
        return button;
    }
};

TEST_F(ButtonSoundTest, AClickPlaysTheSoundOnce) {
    CreateManager();
    Button* button = ButtonWithSound("tap");
    button->OnClick();
    EXPECT_EQ(Playing(), (std::vector<std::string>{"music (loop)", "tap"}));
}

TEST_F(ButtonSoundTest, WithoutASoundManagerAClickDoesNothing) {
    Button* button = ButtonWithSound("tap");
    button->OnClick();
    EXPECT_TRUE(Playing().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ButtonSoundTest, ItsHandlerLeavesTheButtonWithIt) {
    CreateManager();
    Button* button = ButtonWithSound("tap");
    button->GetComponent<ButtonSound>()->Destroy();
    platform.RunFrame();
    // A handler left behind would be called on a destroyed component at the next click.
    EXPECT_TRUE(button->OnClick.Empty());
}

TEST_F(ButtonSoundTest, AnElementWithoutAButtonIsReported) {
    platform.GetScene().CreateObject("plain")->AddComponent<ButtonSound>();
    EXPECT_EQ(
        log.Messages(LogType::Warning),
        std::vector<std::string>{"[ButtonSound] plain has no button; its clicks make no sound"});
}

}  // namespace
}  // namespace tessera::testing
