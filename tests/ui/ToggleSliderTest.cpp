/*
 * Builds a toggle switch from a track, a knob and two labels, and drives it through SetToggle,
 * Toggle and simulated pointer events. A pointer helper sends one event at height 300 and runs a
 * frame, so its effect is visible when the helper returns. Screen x maps to knob x by subtracting
 * 300, and the knob's ends are -100 for off and 100 for on. The values passed to OnValueChanged
 * collect in a list whose first entry comes from the first frame, when the slider takes its
 * default state.
 */
#include "ui/ToggleSlider.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "UiKitFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ToggleSliderHandle.h"

namespace tessera::testing {
namespace {

// The two colours differ in red and green only, so a blend by t reads directly as red 1 - t and
// green t.
constexpr Color kOn{0, 1, 0, 1};
constexpr Color kOff{1, 0, 0, 1};

// A 200-wide track centred on (300, 300) of the screen, its knob in the middle.
class ToggleSliderTest : public UiKitFixture {
protected:
    ToggleSliderTest() {
        RectTransform* track = Box(canvasObject, "track", 300, 300, 200, 80);
        track->GetGameObject()->AddComponent<Image>();
        knob = Box(track->GetGameObject(), "knob", 0, 0, 60, 60);
        // With both anchors at the track's centre, the anchored position is the knob's offset from
        // the middle, which the expected values below rely on.
        knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        knobImage = knob->GetGameObject()->AddComponent<Image>();
        knob->GetGameObject()->AddComponent<ToggleSliderHandle>();
        onText =
            Box(track->GetGameObject(), "on", 0, 0, 10, 10)->GetGameObject()->AddComponent<Text>();
        offText =
            Box(track->GetGameObject(), "off", 0, 0, 10, 10)->GetGameObject()->AddComponent<Text>();
        // The labels sit in the middle of the track, above the knob in child order. Without this
        // they could take the pointer in the tap at x 300.
        onText->SetRaycastTarget(false);
        offText->SetRaycastTarget(false);
        slider = track->GetGameObject()->AddComponent<ToggleSlider>();
        slider->handle = knob;
        slider->handleSlideArea = track;
        slider->handleColorGraphic = knobImage;
        slider->handleOnColor = kOn;
        slider->handleOffColor = kOff;
        slider->onText = onText;
        slider->offText = offText;
        // Subscribed before the first frame, so the event for the initial state is recorded too.
        slider->OnValueChanged += [this](bool on) { changes.push_back(on); };
    }
    float KnobX() const { return knob->AnchoredPosition().x; }
    void Press(float x) {
        platform.PointerDown(0, {x, 300});
        platform.RunFrame();
    }
    void Move(float x) {
        platform.PointerMove(0, {x, 300});
        platform.RunFrame();
    }
    void Release(float x) {
        platform.PointerUp(0, {x, 300});
        platform.RunFrame();
    }

    RectTransform* knob = nullptr;
    Image* knobImage = nullptr;
    Text* onText = nullptr;
    Text* offText = nullptr;
    ToggleSlider* slider = nullptr;
    std::vector<bool> changes;
};

TEST_F(ToggleSliderTest, StartsInItsDefaultStateUnlessSetBefore) {
    slider->defaultIsOn = false;
    platform.RunFrame();
    EXPECT_FALSE(slider->IsOn());
    EXPECT_EQ(KnobX(), -100);
    EXPECT_EQ(changes, std::vector<bool>{false});

    RectTransform* other = Box("other");
    auto* preset = other->GetGameObject()->AddComponent<ToggleSlider>();
    // Set before this slider's first frame, the state has to survive the start instead of giving
    // way to defaultIsOn. This slider has no handle, graphic or labels assigned, so the call also
    // has to cope with those fields unset.
    preset->SetToggle(false, false);
    platform.RunFrame();
    EXPECT_FALSE(preset->IsOn());
}

TEST_F(ToggleSliderTest, SwitchingOnAtOnceMovesTheKnobAndShowsTheOnLabel) {
    slider->defaultIsOn = false;
    platform.RunFrame();
    slider->SetToggle(true, false);
    EXPECT_TRUE(slider->IsOn());
    EXPECT_EQ(KnobX(), 100);
    EXPECT_EQ(knob->AnchoredPosition().y, 0);
    EXPECT_EQ(knobImage->GetColor(), kOn);
    EXPECT_EQ(onText->GetColor().a, 1);
    EXPECT_EQ(offText->GetColor().a, 0);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    // Setting the state it already has still raises the event, which makes three entries.
    slider->SetToggle(true, false);
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(ToggleSliderTest, AnimatedSwitchEasesTheKnobAndTheColoursFollowIt) {
    slider->defaultIsOn = false;
    slider->handleAnimSpeed = 1;
    platform.RunFrame();
    slider->Toggle();
    EXPECT_TRUE(slider->IsOn());
    EXPECT_TRUE(slider->IsAnimating());
    platform.RunFor(0.375f);
    // The slider runs before the knob's tween in a frame, so its colours trail by one frame.
    const float t = (KnobX() + 100) / 200;
    platform.RunFrame();
    // 75 is -100 + 200 * 0.875, where 0.875 is the EaseOut factor at half time.
    EXPECT_FLOAT_EQ(KnobX(), 75);
    EXPECT_FLOAT_EQ(onText->GetColor().a, t);
    EXPECT_FLOAT_EQ(offText->GetColor().a, 1 - t);
    EXPECT_FLOAT_EQ(knobImage->GetColor().r, 1 - t);
    EXPECT_FLOAT_EQ(knobImage->GetColor().g, t);
    platform.RunFor(0.5f);
    EXPECT_FALSE(slider->IsAnimating());
    EXPECT_EQ(KnobX(), 100);
    EXPECT_EQ(onText->GetColor().a, 1);
    EXPECT_EQ(knobImage->GetColor(), kOn);
}

TEST_F(ToggleSliderTest, WritingIsOnChangesNothingElse) {
    slider->defaultIsOn = false;
    platform.RunFrame();
    slider->SetIsOn(true);
    EXPECT_TRUE(slider->IsOn());
    // SetIsOn writes the flag alone: the knob stays at the off end and the one recorded change is
    // the initial state.
    EXPECT_EQ(KnobX(), -100);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ToggleSliderTest, WithoutFollowPressingOrDraggingAcrossTheMiddleSwitchesAtOnce) {
    slider->defaultIsOn = false;
    platform.RunFrame();
    Press(350);
    EXPECT_TRUE(slider->IsOn());
    EXPECT_EQ(KnobX(), 100);
    // 330 is on the same side of the middle as the press at 350, so nothing changes. 250 lies
    // across the middle at 300 and switches back, and the release there adds no further change.
    Move(330);
    Move(250);
    EXPECT_FALSE(slider->IsOn());
    Release(250);
    EXPECT_EQ(changes, (std::vector<bool>{false, true, false}));
}

TEST_F(ToggleSliderTest, WithFollowTheKnobTracksTheFingerAndTheReleaseSideDecides) {
    slider->defaultIsOn = false;
    slider->handleFollowsMouse = true;
    platform.RunFrame();
    Press(260);
    EXPECT_EQ(KnobX(), -40);
    Move(330);
    EXPECT_EQ(KnobX(), 30);
    EXPECT_FALSE(slider->IsOn());
    // The label follows the knob during the drag, before the state changes: (30 + 100) / 200 =
    // 0.65.
    EXPECT_FLOAT_EQ(onText->GetColor().a, 0.65f);
    Move(500);
    // The finger is 200 right of the middle, but the knob stops at the end of the track.
    EXPECT_EQ(KnobX(), 100);
    Release(500);
    EXPECT_TRUE(slider->IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(ToggleSliderTest, ReleasingOnTheSideOfTheCurrentStateLeavesTheKnobWhereItIs) {
    slider->defaultIsOn = false;
    slider->handleFollowsMouse = true;
    platform.RunFrame();
    Press(270);
    Move(230);
    Release(230);
    EXPECT_FALSE(slider->IsOn());
    // The press put the knob at -30 and the move took it to -70. The release neither snaps it to
    // -100 nor raises the event, because the state is off already. The finger has moved 40, so
    // this is not treated as a tap that flips the switch.
    EXPECT_EQ(KnobX(), -70);
    EXPECT_EQ(changes, std::vector<bool>{false});
}

struct TapCase {
    const char* name;
    bool startsOn;
    bool follows;
    float x;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const TapCase& c, std::ostream* out) {
    *out << c.name;
}

class ToggleSliderTapTest : public ToggleSliderTest,
                            public ::testing::WithParamInterface<TapCase> {};

// The whole switch is one target: a tap on the knob flips it as a tap beside it does, and a tap
// that already switched it on the press does not switch it back on the release.
TEST_P(ToggleSliderTapTest, ATapAnywhereOnTheSwitchFlipsItOnce) {
    const TapCase& c = GetParam();
    slider->defaultIsOn = c.startsOn;
    slider->handleFollowsMouse = c.follows;
    platform.RunFrame();
    Press(c.x);
    Release(c.x);
    // At 380 with the switch on, the press is already on the state's own side, so the flip has to
    // come from the release. At 380 with it off and no following, the press switches it and the
    // release must leave it alone.
    EXPECT_NE(slider->IsOn(), c.startsOn);
    EXPECT_EQ(KnobX(), c.startsOn ? -100 : 100);
    EXPECT_EQ(changes, (std::vector<bool>{c.startsOn, !c.startsOn}));
}

// The knob is 60 wide and centred on 200 when off and on 400 when on. It therefore covers 170 to
// 230 or 370 to 430, which puts 220 and 380 on the knob in the matching state and 380 beside it
// when off. The case names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Taps, ToggleSliderTapTest,
                         ::testing::Values(TapCase{"OnTheKnobWhenOff", false, false, 220},
                                           TapCase{"OnTheKnobWhenOn", true, false, 380},
                                           TapCase{"BesideTheKnob", false, false, 380},
                                           TapCase{"InTheMiddle", true, false, 300},
                                           TapCase{"OnTheFollowingKnob", true, true, 380},
                                           TapCase{"BesideTheFollowingKnob", false, true, 380}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera::testing
