/*
 * Checks that a ring made of two halves opens the first half over progress 0 to 0.5 and the second
 * over 0.5 to 1, each turning from 180 degrees to 0.
 */
#include "ui/ProgressRing.h"

#include <gtest/gtest.h>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/RectTransform.h"

namespace tessera::testing {
namespace {

TEST(ProgressRingTest, HalvesTurnOpenOneAfterTheOther) {
    HeadlessPlatform platform{{}};
    GameObject* ring = platform.GetScene().CreateObject("ring");
    auto* first = ring->CreateChild("first")->AddComponent<RectTransform>();
    auto* second = ring->CreateChild("second")->AddComponent<RectTransform>();
    // An arbitrary angle, to show that adding the component sets the closed position itself.
    first->SetLocalRotation(33);
    auto* progress = ring->AddComponent<ProgressRing>(first, second);
    EXPECT_EQ(first->LocalRotation(), 180);
    EXPECT_EQ(second->LocalRotation(), 180);

    const struct {
        float progress;
        float first;
        // Each half turns 360 degrees per unit of progress within its own range: 0.75 leaves the
        // first at 0 and puts the second at 180 - 0.25 * 360 = 90. Progress beyond 0 to 1 is
        // clamped.
        float second;
    } cases[] = {{0.25f, 90, 180}, {0.5f, 0, 180}, {0.75f, 0, 90},
                 {1, 0, 0},        {1.5f, 0, 0},   {-1, 180, 180}};
    for (const auto& c : cases) {
        progress->SetProgress(c.progress);
        EXPECT_FLOAT_EQ(first->LocalRotation(), c.first) << c.progress;
        EXPECT_FLOAT_EQ(second->LocalRotation(), c.second) << c.progress;
    }
}

}  // namespace
}  // namespace tessera::testing
