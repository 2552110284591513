/*
 * Tests curve evaluation at, between and beyond the keys, and for a curve without keys.
 */
#include "ui/AnimationCurve.h"

#include <gtest/gtest.h>

namespace tessera::testing {
namespace {

TEST(AnimationCurveTest, PassesThroughItsKeysFollowsTheirSlopesAndHoldsOutside) {
    const AnimationCurve line{{0, 0, 1, 1}, {1, 1, 1, 1}};
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 0.5f);
    // Keys are deliberately out of time order. Flat slopes put 0.25, midway between values 0 and
    // 1.5, at 0.75.
    const AnimationCurve bump{{1, 1, 0, 0}, {0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}};
    EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 1.5f);
    EXPECT_FLOAT_EQ(bump.Evaluate(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(bump.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(bump.Evaluate(2), 1);
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
}

}  // namespace
}  // namespace tessera::testing
