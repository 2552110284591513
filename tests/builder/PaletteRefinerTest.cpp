/*
 * Checks that refining gives one remap entry per fill, holding its own index if it stays, another
 * fill's index if it joins that one, or the blank or line class, and that applying a remap
 * rewrites the class map.
 */
#include <gtest/gtest.h>

#include "builder/PaletteRefiner.h"

namespace tessera {
namespace {

TEST(PaletteRefinerTest, ColoursPassingForWhiteOrBlackBecomeBlankOrLine) {
    const std::vector<Rgb> fills{{250, 248, 245}, {12, 10, 14}, {200, 30, 30}, {235, 235, 235}};
    const std::vector<PixelClass> remap = PaletteRefiner::Refine(fills, {10, 10, 10, 10});
    EXPECT_EQ(remap, (std::vector<PixelClass>{kBlankClass, kLineClass, 2, kBlankClass}));
}

TEST(PaletteRefinerTest, TheLessUsedOfTwoLookalikesJoinsTheOtherAndDistinctColoursStay) {
    // Three greens a shade apart chain into the most used one; the blue stays.
    const std::vector<Rgb> fills{{0, 127, 0}, {0, 120, 0}, {0, 112, 5}, {30, 60, 200}};
    // The greens count 5, 90 and 30 pixels, so fills 0 and 2 both point straight at fill 1.
    const std::vector<PixelClass> remap = PaletteRefiner::Refine(fills, {5, 90, 30, 40});
    EXPECT_EQ(remap, (std::vector<PixelClass>{1, 1, 1, 3}));
}

TEST(PaletteRefinerTest, ApplyMovesEveryPixelOfAJoinedColourAndLeavesLinesAndBlanks) {
    ClassMap classes(4, 1);
    classes.Cells() = {0, 1, kLineClass, kBlankClass};
    PaletteRefiner::Apply({1, 1}, classes);
    EXPECT_EQ(classes.Cells(), (std::vector<PixelClass>{1, 1, kLineClass, kBlankClass}));
    // Line and blank cells are not counted, so four cells give only 0 and 2.
    EXPECT_EQ(PaletteRefiner::CountPixels(classes, 2), (std::vector<long>{0, 2}));
}

}  // namespace
}  // namespace tessera
