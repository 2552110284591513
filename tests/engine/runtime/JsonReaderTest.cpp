/*
 * Checks that Parse answers text nested beyond kMaxDepth as it answers malformed text, with a
 * discarded value.
 */
#include "engine/runtime/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera {
namespace {

// Nested(2, '[', ']') gives "[[]]".
std::string Nested(std::size_t depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonReaderTest, RefusesTextNestedDeeperThanTheBoundLikeTextThatIsNotJson) {
    const std::size_t most = JsonReader::kMaxDepth;
    // Depth counts open brackets, not their total: two neighbours of depth most - 1 inside one
    // array reach most and are read.
    const struct {
        std::string text;
        bool read;
    } cases[] = {
        {Nested(most, '[', ']'), true},
        {Nested(most + 1, '[', ']'), false},
        {Nested(90000, '[', ']'), false},
        {std::string(90000, '{'), false},
        // Brackets in strings, also after an escaped quote, do not nest.
        {R"({"a":")" + std::string(500, '[') + R"(\"{{{{"})", true},
        {"[" + Nested(most - 1, '[', ']') + "," + Nested(most - 1, '[', ']') + "]", true},
        {R"({"levels":[)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const nlohmann::json json = JsonReader::Parse(c.text);
        // Shows just the start, since some texts have 90,000 characters or more.
        EXPECT_EQ(!json.is_discarded(), c.read) << c.text.substr(0, 80);
    }
}

}  // namespace
}  // namespace tessera
