/*
 * Runs GameOptions::Parse over two tables of command lines, one that must be accepted and one that
 * must be refused. An accepted line is compared field by field with the expected options, defaults
 * included. A refused line must give no options and leave the exact reason in the error string.
 */
#include "app/program/GameOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessera {
namespace {

using Args = std::vector<std::string>;

struct Accepted {
    Args args;
    std::string dataDir;
    std::string open;
    std::string headless;
    int width;
    int height;
    bool help;
    // The last two flags have defaults so that rows not concerned with them can leave them out.
    bool debugConsole = false;
    bool version = false;
};

TEST(GameOptionsTest, ReadsEveryOptionWithItsDefaults) {
    // Without a size the window is 540 x 960, but a headless run draws 1080 x 1920. A given size
    // wins over both, whether it comes before or after --headless. Values may follow as the next
    // argument or after an equals sign, and --size=300 still takes its height from the next
    // argument.
    const std::vector<Accepted> cases = {
        {{}, "", "", "", 540, 960, false},
        {{"--headless", "out.png"}, "", "", "out.png", 1080, 1920, false},
        {{"--headless", "out.png", "--size", "360", "640"}, "", "", "out.png", 360, 640, false},
        {{"--size", "700", "1000"}, "", "", "", 700, 1000, false},
        {{"--data-dir", "/tmp/d", "--open", "glass07"}, "/tmp/d", "glass07", "", 540, 960, false},
        {{"--data-dir=/tmp/d", "--open=Pictures/glass07"},
         "/tmp/d",
         "Pictures/glass07",
         "",
         540,
         960,
         false},
        {{"--size=300", "400", "--headless=a b.png"}, "", "", "a b.png", 300, 400, false},
        {{"-h"}, "", "", "", 540, 960, true},
        {{"--open", "x", "--help"}, "", "x", "", 540, 960, true},
        {{"--debug-console"}, "", "", "", 540, 960, false, true},
        {{"--headless", "o.png", "--debug-console"}, "", "", "o.png", 1080, 1920, false, true},
        {{"--version"}, "", "", "", 540, 960, false, false, true},
    };
    for (const Accepted& expected : cases) {
        std::string error;
        const auto options = GameOptions::Parse(expected.args, error);
        // Stops here on failure, since the checks below dereference the result.
        ASSERT_TRUE(options) << error;
        // A missing value and an empty one both read as "" here, so the table cannot tell them
        // apart.
        EXPECT_EQ(options->dataDir.value_or("").string(), expected.dataDir);
        EXPECT_EQ(options->open.value_or(""), expected.open);
        EXPECT_EQ(options->headlessOutput.value_or("").string(), expected.headless);
        EXPECT_EQ(options->width, expected.width);
        EXPECT_EQ(options->height, expected.height);
        EXPECT_EQ(options->help, expected.help);
        EXPECT_EQ(options->debugConsole, expected.debugConsole);
        EXPECT_EQ(options->version, expected.version);
    }
}

TEST(GameOptionsTest, RefusesBadArgumentsWithTheReason) {
    // An option name is not taken as the value of the option before it, so --open followed by
    // --headless lacks a value. A negative number is taken as a value: -5 is refused for its
    // range, not as missing. --size 100 fails because the height is absent.
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"-x"}, "unknown option -x"},
        {{"glass07"}, "unexpected argument \"glass07\""},
        {{"--open"}, "--open needs a value"},
        {{"--open", "--headless", "out.png"}, "--open needs a value"},
        {{"--data-dir="}, "--data-dir needs a value, not an empty one"},
        {{"--headless"}, "--headless needs a value"},
        {{"--size", "100"}, "--size needs a value"},
        {{"--size", "0", "100"}, "--size expects a whole number from 1 to 8192, not \"0\""},
        {{"--size", "-5", "100"}, "--size expects a whole number from 1 to 8192, not \"-5\""},
        {{"--size", "10", "9999"}, "--size expects a whole number from 1 to 8192, not \"9999\""},
        {{"--size", "1.5", "100"}, "--size expects a whole number from 1 to 8192, not \"1.5\""},
        {{"--size", "wide", "100"}, "--size expects a whole number from 1 to 8192, not \"wide\""},
        {{"--help=yes"}, "--help takes no value"},
        {{"--debug-console=on"}, "--debug-console takes no value"},
        {{"--version=2"}, "--version takes no value"},
    };
    for (const auto& [args, message] : cases) {
        // Fresh for each row, so a message left by an earlier row cannot satisfy the comparison.
        std::string error;
        EXPECT_FALSE(GameOptions::Parse(args, error)) << message;
        EXPECT_EQ(error, message);
    }
}

}  // namespace
}  // namespace tessera
