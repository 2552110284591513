/*
 * Runs the shake, pulse and twist effects on a box and records its position, scale or rotation
 * after successive frames. With a step of one frame, a recorded value is the end of a step; a
 * longer step also shows the values in between. The extra frame at the end of a run shows that the
 * box stays at rest once the effect's tweens are gone. The visibility group is checked separately,
 * without running frames.
 */
#include "ui/UIComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiKitFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UIAnimation.h"
#include "ui/UIAnimationBehaviour.h"

namespace tessera::testing {
namespace {

// Each effect step lasts one frame, so every frame shows where a step ended.
class UIComponentTest : public UiKitFixture {
protected:
    UIComponentTest() {
        rect = Box(canvasObject, "badge", 10, 0, 50, 50);
        component = rect->GetGameObject()->AddComponent<UIAnimationBehaviour>();
        // Lets the component start before a test calls an effect on it.
        platform.RunFrame();
    }
    std::vector<float> Frames(int count, const std::function<float()>& read) {
        std::vector<float> values;
        for (int i = 0; i < count; ++i) {
            platform.RunFrame();
            values.push_back(read());
        }
        return values;
    }
    bool HasTweens() const { return TweenCount(rect->GetGameObject()) > 0; }

    RectTransform* rect = nullptr;
    UIAnimationBehaviour* component = nullptr;
};

TEST_F(UIComponentTest, ShakeSwingsLeftRightLeftAndEndsWhereItBegan) {
    // Three swings of 5 around x 10 give 5, 15, 5, and a last step returns to 10.
    component->Shake(10, 3, 5, kFrame);
    EXPECT_EQ(Frames(5, [this] { return rect->AnchoredPosition().x; }),
              (std::vector<float>{5, 15, 5, 10, 10}));
    EXPECT_FALSE(HasTweens());
}

TEST_F(UIComponentTest, StartingAShakeAgainRestartsIt) {
    component->Shake(10, 3, 5, kFrame);
    platform.RunFrames(2);
    // The box is at 15 here. The new shake still swings around the 10 it is given, not around the
    // current position.
    component->Shake(10, 1, 5, kFrame);
    EXPECT_EQ(Frames(3, [this] { return rect->AnchoredPosition().x; }),
              (std::vector<float>{5, 10, 10}));
}

TEST_F(UIComponentTest, PulseGrowsAndShrinksBackToTheOriginalScale) {
    // The duration covers growing and shrinking, so two frames make one frame for each. The peak
    // is the given scale times 1.5: {1, 2} becomes {1.5, 3}.
    component->Pulse({1, 2}, 2, 1.5f, 2 * kFrame);
    std::vector<Vector2> scales;
    for (int i = 0; i < 5; ++i) {
        platform.RunFrame();
        scales.push_back(rect->LocalScale());
    }
    EXPECT_EQ(scales, (std::vector<Vector2>{{1.5f, 3}, {1, 2}, {1.5f, 3}, {1, 2}, {1, 2}}));
    EXPECT_FALSE(HasTweens());
}

TEST_F(UIComponentTest, TwistRocksBothWaysAndTurnsBackUpright) {
    component->Twist(2, 10, kFrame);
    EXPECT_EQ(Frames(5, [this] { return rect->LocalRotation(); }),
              (std::vector<float>{-10, 10, -10, 0, 0}));
    EXPECT_FALSE(HasTweens());
}

TEST_F(UIComponentTest, TwistWithoutSwingsSettlesFromTheOtherSide) {
    // A step lasts two frames here. The first turns from 0 to -10 by way of -5. The settling step
    // starts from +10, not from the current -10, so its middle is 5 rather than -5.
    component->Twist(0, 10, 2 * kFrame);
    EXPECT_EQ(Frames(4, [this] { return rect->LocalRotation(); }),
              (std::vector<float>{-5, -10, 5, 0}));
}

TEST_F(UIComponentTest, VisibilityGroupIsAddedOnceAndAnExistingOneIsUsed) {
    // The first call adds the group, and later calls return the same one.
    CanvasGroup* added = component->CG();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(component->CG(), added);
    EXPECT_EQ(rect->GetGameObject()->GetComponent<CanvasGroup>(), added);

    RectTransform* other = Box("other");
    auto* existing = other->GetGameObject()->AddComponent<CanvasGroup>();
    EXPECT_EQ(other->GetGameObject()->AddComponent<UIAnimationBehaviour>()->CG(), existing);
    EXPECT_EQ(component->RectT(), rect);
}

}  // namespace
}  // namespace tessera::testing
