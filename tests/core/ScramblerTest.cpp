/*
 * Checks a scrambler that XORs a key into the UTF-16 form of a text and returns UTF-8, first
 * against worked values and then by applying it twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Scrambler.h"
#include "core/TextEncoding.h"

namespace tessera {
namespace {

TEST(ScramblerTest, XorsEveryUtf16CodeUnit) {
    // 0x41 ^ 1 is 0x40, '@', and 0x42 ^ 1 is 0x43, 'C'. Below, 719 is 0x2CF, so 'A' becomes
    // U+028E, which UTF-8 writes as CA 8E.
    EXPECT_EQ(EncryptDecrypt("AB", 1), "@C");
    EXPECT_EQ(EncryptDecrypt("A", 719), "\xca\x8e");
    EXPECT_EQ(EncryptDecrypt("é", 719), "\xc8\xa6");
    // U+1F600 is D83D DE00; scrambled it is the pair DAF2 DCCF, still one astral character.
    EXPECT_EQ(EncryptDecrypt("😀", 719), "\xf3\x8c\xa3\x8f");
}

TEST(ScramblerTest, EveryKeyBelow1024RoundTripsAndKeepsTheLength) {
    const std::vector<std::string> texts = {
        "",
        R"({"levels":["cat01","dog02"],"awarded":"","unlocked":"cat01;dog02"})",
        "Café 中文 ÿ",
        "😀🎨𝄞 astral",
        std::string("controls \0\x01\n\x7f", 14),
    };
    // Keys under 1024 touch only the low ten bits, so surrogates stay in their own half of the
    // range and other units never become surrogates. Key 0 is left out because it changes nothing.
    for (std::int32_t key = 1; key < 1024; ++key) {
        for (const std::string& text : texts) {
            const std::string scrambled = EncryptDecrypt(text, key);
            if (!text.empty()) {
                ASSERT_NE(scrambled, text) << "key " << key;
            }
            ASSERT_EQ(Utf8ToUtf16(scrambled).size(), Utf8ToUtf16(text).size()) << "key " << key;
            ASSERT_EQ(EncryptDecrypt(scrambled, key), text) << "key " << key;
        }
    }
}

}  // namespace
}  // namespace tessera
