#include "core/StateReader.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// Every read leaves its field alone unless the value is of the field's kind; only a present
// value of another kind marks the object damaged, since only that is lost by the next save.
TEST(StateReaderTest, ReadsTheFieldsKindAndMarksOtherKindsDamaged) {
    const struct {
        const char* json;
        bool read;
        bool damaged;
        int number;
    } cases[] = {
        {R"({"n": 7})", true, false, 7},
        {R"({"n": -2147483648})", true, false, -2147483648},
        {R"({})", false, false, 1},
        {R"({"n": null})", false, true, 1},
        {R"({"n": "7"})", false, true, 1},
        {R"({"n": 7.5})", false, true, 1},
        {R"({"n": 2147483648})", false, true, 1},
        {R"({"n": 18446744073709551615})", false, true, 1},
        {R"([7])", false, false, 1},
    };
    for (const auto& c : cases) {
        const nlohmann::json object = nlohmann::json::parse(c.json);
        StateReader reader(object);
        int number = 1;
        EXPECT_EQ(reader.Read("n", number), c.read) << c.json;
        EXPECT_EQ(number, c.number) << c.json;
        EXPECT_EQ(reader.Damaged(), c.damaged) << c.json;
    }
}

TEST(StateReaderTest, DamageStaysOnceMetAndListsAndObjectsAreKinds) {
    const nlohmann::json object = nlohmann::json::parse(
        R"({"on": 1, "name": "glass07", "items": [1], "data": {"a": true}, "flag": false})");
    StateReader reader(object);
    bool on = true;
    EXPECT_FALSE(reader.Read("on", on));
    EXPECT_TRUE(on);
    std::string name;
    bool flag = true;
    EXPECT_TRUE(reader.Read("name", name));
    EXPECT_TRUE(reader.Read("flag", flag));
    EXPECT_EQ(name, "glass07");
    EXPECT_FALSE(flag);
    EXPECT_TRUE(reader.Damaged());

    StateReader containers(object);
    EXPECT_NE(containers.List("items"), nullptr);
    EXPECT_NE(containers.Object("data"), nullptr);
    EXPECT_FALSE(containers.Damaged());
    EXPECT_EQ(containers.List("data"), nullptr);
    EXPECT_TRUE(containers.Damaged());
}

}  // namespace
}  // namespace tessera
