#include <gtest/gtest.h>

#include "builder/Lab.h"

namespace tessera {
namespace {

struct Pair {
    Lab first;
    Lab second;
    float expected;
};

// Pairs and differences published with the CIEDE2000 formula's test data (Sharma, Wu and Dalal),
// chosen for the hue wrap-around, the achromatic axis and the blue rotation term.
TEST(LabTest, DeltaE2000MatchesThePublishedTestData) {
    const Pair pairs[] = {
        {{50, 2.6772f, -79.7751f}, {50, 0, -82.7485f}, 2.0425f},
        {{50, -1.3802f, -84.2814f}, {50, 0, -82.7485f}, 1.0000f},
        {{50, 0, 0}, {50, -1, 2}, 2.3669f},
        {{50, 2.49f, -0.001f}, {50, -2.49f, 0.0009f}, 7.1792f},
        {{50, 2.5f, 0}, {73, 25, -18}, 27.1492f},
        {{50, 2.5f, 0}, {61, -5, 29}, 22.8977f},
        {{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
        {{22.7233f, 20.0904f, -46.6940f}, {23.0331f, 14.9730f, -42.5619f}, 2.0373f},
        {{90.8027f, -2.0831f, 1.4410f}, {91.1528f, -1.6435f, 0.0447f}, 1.4441f},
    };
    for (const Pair& pair : pairs) {
        EXPECT_NEAR(pair.first.DeltaE2000(pair.second), pair.expected, 1e-3f)
            << pair.first.l << " " << pair.first.a << " " << pair.first.b;
        EXPECT_NEAR(pair.second.DeltaE2000(pair.first), pair.expected, 1e-3f);
    }
    EXPECT_EQ(Lab::FromRgb(Rgb{10, 200, 30}).DeltaE2000(Lab::FromRgb(Rgb{10, 200, 30})), 0.0f);
}

}  // namespace
}  // namespace tessera
