/*
 * Checks conversion between UTF-8 and UTF-16 both ways: valid text survives a round trip, and
 * broken sequences turn into U+FFFD.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/TextEncoding.h"

namespace tessera {
namespace {

TEST(TextEncodingTest, WellFormedTextConvertsLosslesslyAtEveryLengthBoundary) {
    // The values sit on both sides of each length change: 0x7F takes one byte and 0x80 two, 0x800
    // three, 0x10000 four. 0xD7FF and 0xE000 flank the surrogates, which have no valid UTF-8 form.
    for (char32_t codePoint : {0x00u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFDu,
                               0xFFFFu, 0x10000u, 0x10FFFFu}) {
        SCOPED_TRACE(static_cast<std::uint32_t>(codePoint));
        std::string text;
        AppendUtf8(text, codePoint);
        const std::u16string units = Utf8ToUtf16(text);
        EXPECT_EQ(units.size(), codePoint < 0x10000 ? 1u : 2u);
        EXPECT_EQ(Utf16ToUtf8(units), text);
    }
}

struct IllFormedCase {
    std::string bytes;
    std::u16string decoded;
};

TEST(TextEncodingTest, IllFormedInputBecomesOneReplacementPerMaximalPart) {
    // E4 B8 is the valid start of a longer sequence, so it counts as one part. In ED A0 80, a
    // surrogate, and F4 90 80 80, past U+10FFFF, the second byte is already invalid, so each byte
    // is replaced separately.
    const std::vector<IllFormedCase> cases = {
        {"a\xff"
         "b",
         u"a\uFFFDb"},
        {"\xe4\xb8", u"\uFFFD"},
        {"\xe4\xb8z", u"\uFFFDz"},
        {"\xc0\xaf", u"\uFFFD\uFFFD"},
        {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\x80", u"\uFFFD"},
    };
    for (const IllFormedCase& input : cases) {
        EXPECT_EQ(Utf8ToUtf16(input.bytes), input.decoded);
    }
}

TEST(TextEncodingTest, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf16ToUtf8(u"\xD83D"
                          "a"),
              "\uFFFD"
              "a");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDE00, 0xD83D}), "\uFFFD\uFFFD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D, 0xDE00}), "😀");
}

}  // namespace
}  // namespace tessera
