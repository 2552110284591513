/*
 * Walks argument lists with ArgumentReader, which hands out one argument at a time through Take
 * and, on request, the value belonging to it through TakeValue. The rules given at construction
 * decide what counts as a value. Number then turns such a text into a number or into nothing.
 */
#include "engine/runtime/ArgumentReader.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

using Arguments = std::vector<std::string>;

// What each of the two rules changes: the value after "=" and a value that looks like a flag.
TEST(ArgumentReaderTest, ValuesFollowTheRulesOfTheProgram) {
    // Under these rules "--size=3" splits into a flag and its value, and a text starting with two
    // dashes is refused as a value; "-5" has one dash and passes.
    const ArgumentReader::Rules strict{.attachedValues = true, .valueMayStartWithDashes = false};
    const Arguments arguments{"--size=3", "--open", "--debug", "-5", "--zoom"};

    ArgumentReader game(arguments, strict);
    EXPECT_EQ(game.Take(), "--size");
    EXPECT_TRUE(game.HasAttachedValue());
    EXPECT_EQ(game.TakeValue(), "3");
    EXPECT_EQ(game.Take(), "--open");
    // The refused "--debug" is not consumed, so the next Take returns it.
    EXPECT_EQ(game.TakeValue(), std::nullopt);
    EXPECT_EQ(game.Take(), "--debug");
    EXPECT_FALSE(game.HasAttachedValue());
    EXPECT_EQ(game.TakeValue(), "-5");
    EXPECT_EQ(game.Take(), "--zoom");
    EXPECT_EQ(game.TakeValue(), std::nullopt);
    EXPECT_TRUE(game.Done());

    // With the default rules "--size=3" stays in one piece and "--debug" is accepted as a value.
    ArgumentReader plain(arguments);
    EXPECT_EQ(plain.Take(), "--size=3");
    EXPECT_EQ(plain.Take(), "--open");
    EXPECT_EQ(plain.TakeValue(), "--debug");
    EXPECT_EQ(plain.Take(), "-5");
    EXPECT_EQ(plain.Take(), "--zoom");
    EXPECT_EQ(plain.TakeValue(), std::nullopt);
    EXPECT_TRUE(plain.Done());
}

// An attached value nothing took keeps the line from being done.
TEST(ArgumentReaderTest, AnEmptyAttachedValueIsStillAValue) {
    const Arguments arguments{"--data-dir="};
    ArgumentReader reader(arguments, {.attachedValues = true});
    EXPECT_EQ(reader.Take(), "--data-dir");
    EXPECT_FALSE(reader.Done());
    EXPECT_EQ(reader.TakeValue(), "");
    EXPECT_TRUE(reader.Done());
}

TEST(ArgumentReaderTest, NumbersAreTheWholeTextAndFinite) {
    EXPECT_EQ(ArgumentReader::Number<int>("-12"), -12);
    EXPECT_EQ(ArgumentReader::Number<double>("2.5"), 2.5);
    // The last number does not fit a 32-bit int, and a leading space or plus sign is refused as
    // well.
    for (const char* text : {"", "12x", " 1", "+1", "99999999999"}) {
        EXPECT_EQ(ArgumentReader::Number<int>(text), std::nullopt) << text;
    }
    for (const char* text : {"nan", "inf", "-inf", "1e999", "1.5.2"}) {
        EXPECT_EQ(ArgumentReader::Number<float>(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace tessera
