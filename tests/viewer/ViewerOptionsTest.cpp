/*
 * Checks how a command line becomes ViewerOptions, or a refusal with its reason. Parsing returns
 * an optional: filled on success, empty on failure with the message in the error string. Defaults
 * are covered too, among them the image size, which depends on whether a headless output was asked
 * for.
 */
#include "viewer/ViewerOptions.h"

#include <gtest/gtest.h>

namespace tessera::viewer {
namespace {

// The fixed root "shipped" is passed as the default resources root, so a test can recognise it in
// the result.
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
    // No --size is given: a headless run then takes the full 1080 x 1920, while a window takes
    // half of each side.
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
    // Messages are compared whole. A -2 after --zoom is read as its value and fails the range
    // check, not as an unknown option; nan and inf are turned away as not being numbers. --center
    // takes two values, so one alone counts as missing.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "no level given"},
        {{"a", "b"}, "more than one level given: a, b"},
        {{"a", "--zoom"}, "--zoom needs a value"},
        {{"a", "--zoom", "big"}, "--zoom expects a number, not \"big\""},
        {{"a", "--center", "1"}, "--center needs a value"},
        {{"a", "--wobble"}, "unknown option --wobble"},
        {{"a", "-x"}, "unknown option -x"},
        {{"a", "--zoom", "nan"}, "--zoom expects a number, not \"nan\""},
        {{"a", "--zoom", "inf"}, "--zoom expects a number, not \"inf\""},
        {{"a", "--zoom", "0"}, "--zoom expects a zoom above 0, not 0"},
        {{"a", "--zoom", "-2"}, "--zoom expects a zoom above 0, not -2"},
        {{"a", "--center", "nan", "nan"}, "--center expects a number, not \"nan\""},
        {{"a", "--center", "1", "-inf"}, "--center expects a number, not \"-inf\""},
        {{"a", "--size", "0", "10"}, "--size expects a size of at least 1, not 0"},
        {{"a", "--size", "10", "-5"}, "--size expects a size of at least 1, not -5"},
        {{"a", "--frames", "-1"}, "--frames expects a count of 0 or more, not -1"},
        {{"a", "--select", "0"}, "--select expects a palette number of 1 or more, not 0"},
    };
    for (const auto& [arguments, message] : cases) {
        // A fresh string per case, so a message left by an earlier one cannot match.
        std::string error;
        EXPECT_FALSE(Parse(arguments, error));
        EXPECT_EQ(error, message);
    }
}

TEST(ViewerOptionsTest, HelpIsAskedForByEitherSpellingAnywhere) {
    // Help wins over a missing level and over a bad value, even one that comes before it: -h after
    // --zoom nan still parses.
    for (const std::vector<std::string> arguments :
         {std::vector<std::string>{"--help"}, {"-h"}, {"glass07", "--zoom", "nan", "-h"}}) {
        std::string error;
        const auto options = Parse(arguments, error);
        ASSERT_TRUE(options) << error;
        EXPECT_TRUE(options->help);
    }
}

}  // namespace
}  // namespace tessera::viewer
