#include <gtest/gtest.h>

#include "level_builder/PictureBuild.h"

namespace tessera {
namespace {

// Panes the builder cannot keep as regions are left as black leading, which reads as stray
// black cells among the glass. Every pane of the generated window is one region to colour: a
// grid of 45 x 45 panes, as the shipped window of 2000 panes is cut.
TEST(StainedGlassGeneratorTest, EveryPaneBecomesARegionToColour) {
    PictureBuild::Request request;
    request.art = "generator:stained-glass?seed=7&panes=2000&scheme=3";
    request.options.longSide = 1536;
    const PictureBuild::Outcome outcome = PictureBuild::Run(request);
    ASSERT_TRUE(outcome.Succeeded()) << outcome.Failure();
    EXPECT_EQ(outcome.report.colorableRegions, 45 * 45);
}

}  // namespace
}  // namespace tessera
