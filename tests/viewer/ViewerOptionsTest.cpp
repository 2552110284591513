#include "viewer/ViewerOptions.h"

#include <gtest/gtest.h>

namespace tessera::viewer {
namespace {

std::optional<ViewerOptions> Parse(std::vector<std::string> arguments, std::string& error) {
    return ViewerOptions::Parse(arguments, "shipped", error);
}

TEST(ViewerOptionsTest, HeadlessRunReadsEveryOptionAndDefaultsToThePortraitReference) {
    std::string error;
    const auto options = Parse({"glass07", "--headless", "out.png", "--zoom", "2.5", "--center",
                                "100", "200.5", "--select", "3", "--fill-all"},
                               error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->level, "glass07");
    EXPECT_EQ(options->headlessOutput, "out.png");
    EXPECT_EQ(options->zoom, 2.5f);
    ASSERT_TRUE(options->center);
    EXPECT_EQ(options->center->y, 200.5f);
    EXPECT_EQ(options->selectedNumber, 3);
    EXPECT_TRUE(options->fillAll);
    EXPECT_EQ(options->resourcesRoot, "shipped");
    EXPECT_EQ(options->width, 1080);
    EXPECT_EQ(options->height, 1920);
}

TEST(ViewerOptionsTest, WindowDefaultsToHalfTheReference) {
    std::string error;
    const auto options = Parse({"Pictures/glass07"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->width, 540);
    EXPECT_EQ(options->height, 960);
    EXPECT_FALSE(options->headlessOutput);
}

TEST(ViewerOptionsTest, BadCommandLinesAreRefusedWithAReason) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "no level given"},
        {{"a", "b"}, "more than one level given: a, b"},
        {{"a", "--zoom"}, "--zoom needs a value"},
        {{"a", "--zoom", "big"}, "--zoom expects a number, not \"big\""},
        {{"a", "--center", "1"}, "--center needs a value"},
        {{"a", "--wobble"}, "unknown option --wobble"},
    };
    for (const auto& [arguments, message] : cases) {
        std::string error;
        EXPECT_FALSE(Parse(arguments, error));
        EXPECT_EQ(error, message);
    }
}

}  // namespace
}  // namespace tessera::viewer
