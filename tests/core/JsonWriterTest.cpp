/*
 * Pins the exact text the JSON writer produces for save values, then feeds its output to
 * nlohmann's parser to show that an independent reader gets the same values back. Exact comparison
 * covers key order, spacing and escapes, while parsing covers Unicode and ill-formed input.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonWriter.h"

namespace tessera {
namespace {

struct WriterCase {
    SaveDictionary dictionary;
    std::string json;
};

TEST(JsonWriterTest, WritesCompactJsonInInsertionOrder) {
    // Setting a key that exists changes its value but not its place, so "first" is still written
    // before "second", now with 3.
    SaveDictionary replaced{{"first", 1}, {"second", 2}};
    replaced.Set("first", 3);
    const std::vector<WriterCase> cases = {
        {{{"levels", SaveList{}}, {"awarded", ""}, {"unlocked", ""}},
         R"({"levels":[],"awarded":"","unlocked":""})"},
        {{{"is_music_on", true}, {"is_sound_effects_on", false}},
         R"({"is_music_on":true,"is_sound_effects_on":false})"},
        {{{"consent_status", 2}}, R"({"consent_status":2})"},
        {{}, "{}"},
        {{{"zebra", SaveDictionary{{"z", -7}, {"a", SaveList{true, "x", SaveDictionary{}}}}},
          {"apple", std::numeric_limits<std::int64_t>::min()},
          {"max", std::numeric_limits<std::int64_t>::max()}},
         R"({"zebra":{"z":-7,"a":[true,"x",{}]},"apple":-9223372036854775808,)"
         R"("max":9223372036854775807})"},
        {replaced, R"({"first":3,"second":2})"},
    };
    for (const WriterCase& writer : cases) {
        EXPECT_EQ(ConvertToJsonString(writer.dictionary), writer.json);
    }
}

TEST(JsonWriterTest, EscapesWhatJsonRequires) {
    // Quote, backslash and control characters below 0x20 are escaped, with the short form where
    // JSON has one. DEL (0x7f) and the slash need no escape and pass through.
    EXPECT_EQ(ConvertToJsonString(SaveValue("say \"hi\"\\\n\t\x01\x1f\x7f/")),
              R"("say \"hi\"\\\n\t\u0001\u001f)"
              "\x7f"
              R"(/")");
}

TEST(JsonWriterTest, EveryStringRoundTripsThroughAStandardReader) {
    const std::vector<std::string> texts = {
        "",
        "plain_id",
        "\"quoted\"",
        "back\\slash",
        "\b\f\n\r\t",
        std::string("nul\0in", 6),
        "\x1b[0m",
        "Café",
        "中文",
        "😀🎨",
        "mixed \"é\\😀\"\n",
    };
    SaveDictionary dictionary;
    SaveList list;
    // Each text is used both as a key and as a list item, so escaping is checked in both
    // positions. Its index is the value that ties them together.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        dictionary.Set(texts[i], static_cast<int>(i));
        list.push_back(texts[i]);
    }
    dictionary.Set("list", list);

    const nlohmann::json parsed = nlohmann::json::parse(ConvertToJsonString(dictionary));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(parsed.at(texts[i]), static_cast<int>(i));
        EXPECT_EQ(parsed.at("list").at(i), texts[i]);
    }
}

TEST(JsonWriterTest, IllFormedUtf8BecomesReplacementCharacters) {
    // The parser throws on ill-formed UTF-8, so parsing at all is half the check. The lone 0xff
    // gives one U+FFFD, the cut-off sequence e4 b8 gives one for both bytes, and the encoded
    // surrogate ed a0 80 gives one for each byte.
    const nlohmann::json parsed =
        nlohmann::json::parse(ConvertToJsonString(SaveValue("ok\xff|\xe4\xb8|\xed\xa0\x80")));
    EXPECT_EQ(parsed, "ok\uFFFD|\uFFFD|\uFFFD\uFFFD\uFFFD");
}

}  // namespace
}  // namespace tessera
