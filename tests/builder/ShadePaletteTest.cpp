#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "builder/QualityGate.h"
#include "builder/ShadePalette.h"

namespace tessera {
namespace {

using Tone = ShadePalette::Tone;

struct PaletteCase {
    const char* name;
    std::vector<Rgb> fills;
};

void PrintTo(const PaletteCase& c, std::ostream* out) {
    *out << c.name;
}

float Difference(Rgb a, Rgb b) {
    return Lab::FromRgb(a).DeltaE2000(Lab::FromRgb(b));
}

class ShadePaletteGateTest : public ::testing::TestWithParam<PaletteCase> {};

// Whatever the base, every tone either stands apart from every colour in play (and from white and
// black) on the side it belongs to, or reuses a colour already there, or falls back to the base.
TEST_P(ShadePaletteGateTest, EveryToneKeepsThePaletteApartOrFallsBack) {
    std::vector<Rgb> fills = GetParam().fills;
    const std::size_t original = fills.size();
    ShadePalette palette(fills, std::vector<bool>(original, true));
    for (int base = 0; base < static_cast<int>(original); ++base) {
        for (const Tone tone : {Tone::Shadow, Tone::Rim, Tone::Lit}) {
            const int placed = palette.Place(base, tone);
            ASSERT_GE(placed, 0);
            ASSERT_LT(placed, static_cast<int>(fills.size()));
            if (placed == base) {
                continue;
            }
            const float baseL = Lab::FromRgb(fills[base]).l;
            const float placedL = Lab::FromRgb(fills[placed]).l;
            EXPECT_EQ(placedL > baseL, tone == Tone::Lit)
                << "base " << base << " tone " << static_cast<int>(tone);
        }
    }
    // The case's own colours are taken as they come; what is added must stand apart from all.
    for (std::size_t i = 0; i < fills.size(); ++i) {
        EXPECT_GE(Difference(fills[i], {255, 255, 255}), QualityGate::kMinColorDifference) << i;
        EXPECT_GE(Difference(fills[i], {0, 0, 0}), QualityGate::kMinColorDifference) << i;
        for (std::size_t j = std::max(i + 1, original); j < fills.size(); ++j) {
            EXPECT_GE(Difference(fills[i], fills[j]), QualityGate::kMinColorDifference)
                << i << " and " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, ShadePaletteGateTest,
    ::testing::Values(
        PaletteCase{"one_mid_blue", {{60, 120, 200}}},
        PaletteCase{"near_white_and_near_black", {{250, 240, 190}, {30, 30, 60}}},
        PaletteCase{"greys", {{200, 200, 200}, {128, 128, 128}, {70, 70, 70}}},
        PaletteCase{"crowded_reds",
                    {{230, 60, 50}, {200, 40, 40}, {170, 30, 35}, {250, 110, 90}, {140, 20, 30}}},
        PaletteCase{"warm_and_cool", {{240, 200, 40}, {60, 160, 70}, {120, 70, 160}}}),
    [](const ::testing::TestParamInfo<PaletteCase>& info) { return std::string(info.param.name); });

// Unused colours are not in the level, so a shade may land where one of them lies.
TEST(ShadePaletteTest, ColoursNoLongerInUseDoNotBlockAShade) {
    const Rgb base{60, 120, 200};
    const Rgb firstShadow = ShadePalette::Shade(Lab::FromRgb(base), Tone::Shadow, 1.0f).ToRgb();
    std::vector<Rgb> fills{base, firstShadow};
    ShadePalette palette(fills, {true, false});
    EXPECT_EQ(fills[palette.Place(0, Tone::Shadow)], firstShadow);
}

// A shadow that passes for a darker colour of the art takes that colour instead of a new one.
TEST(ShadePaletteTest, AShadeThatPassesForAColourOfTheArtTakesIt) {
    const Rgb base{60, 120, 200};
    const Lab darker = ShadePalette::Shade(Lab::FromRgb(base), Tone::Shadow, 1.0f);
    std::vector<Rgb> fills{base, Lab{darker.l + 2.0f, darker.a, darker.b}.ToRgb()};
    ShadePalette palette(fills, {true, true});
    EXPECT_EQ(palette.Place(0, Tone::Shadow), 1);
    EXPECT_EQ(fills.size(), 2u);
}

}  // namespace
}  // namespace tessera
