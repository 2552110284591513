/*
 * Pins down how a level's replay, the order in which its regions were coloured, is named on disk,
 * written as JSON and read back. An id becomes one file name directly in the replay folder, and
 * the text names its level so that Parse can turn down another level's. Parse gives back the whole
 * order or nullopt. The file name and broken text tests are driven by tables of named cases.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "replay/ReplayFile.h"

namespace tessera {
namespace {

struct NameCase {
    const char* name;
    std::string levelId;
    std::string fileName;
};

// GoogleTest finds this overload by the argument's type, so a failure shows the case's name
// instead of the struct's raw bytes.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class ReplayFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ReplayFileNameTest, KeepsEveryIdInsideTheFolderAndApart) {
    const std::filesystem::path path = ReplayFile::PathFor(GetParam().levelId);
    // An id holding a separator, such as "../x", would gain a parent folder here if it were not
    // escaped.
    EXPECT_EQ(path.parent_path(), ReplayFile::FolderPath());
    EXPECT_EQ(path.filename().string(), GetParam().fileName);
}

// The percent sign is escaped too: "%2F" becomes "%252F", so it cannot meet the name of an id that
// holds a real slash.
INSTANTIATE_TEST_SUITE_P(Ids, ReplayFileNameTest,
                         ::testing::Values(NameCase{"Plain", "cat01", "cat01.json"},
                                           NameCase{"Traversal", "../x", "%2E%2E%2Fx.json"},
                                           NameCase{"Escape", "%2F", "%252F.json"},
                                           NameCase{"CarriageReturn", "cat01\r", "cat01%0D.json"},
                                           NameCase{"Empty", "", "%.json"}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                             // GoogleTest allows only letters, digits and underscores here, so the
                             // ids themselves would not do.
                             return std::string(info.param.name);
                         });

TEST(ReplayFileTest, AnOrderReadsBackAsWritten) {
    const std::vector<int> order{3, 0, 17, 2};
    const std::string text = ReplayFile::ToJson("cat01", order);
    EXPECT_EQ(text, R"({"level_id":"cat01","regions":[3,0,17,2]})");
    EXPECT_EQ(ReplayFile::Parse(text, "cat01"), order);
}

// The writer must not throw on any text it is given, and what it writes must read again.
TEST(ReplayFileTest, AnIdThatIsNotWellFormedTextIsStillWritten) {
    const std::vector<int> order{1, 2};
    std::string text;
    ASSERT_NO_THROW(text = ReplayFile::ToJson("my_\xff\xfe", order));
    EXPECT_EQ(text, "{\"level_id\":\"my_\uFFFD\uFFFD\",\"regions\":[1,2]}");
    // The bad bytes are gone from the text, so Parse must be asked for the id with the replacement
    // characters.
    EXPECT_EQ(ReplayFile::Parse(text, "my_\uFFFD\uFFFD"), order);
}

struct BrokenCase {
    const char* name;
    std::string text;
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class ReplayFileBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ReplayFileBrokenTest, IsNoReplay) {
    EXPECT_EQ(ReplayFile::Parse(GetParam().text, "cat01"), std::nullopt);
}

// 4294967296 is 2 to the 32nd and would wrap to region 0 if cut down to 32 bits, so it has to be
// refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReplayFileBrokenTest,
    ::testing::Values(BrokenCase{"Truncated", R"({"level_id":"cat01","regions":[3,)"},
                      BrokenCase{"Empty", ""}, BrokenCase{"NotAnObject", "[1,2]"},
                      BrokenCase{"OtherLevel", R"({"level_id":"dog01","regions":[1]})"},
                      BrokenCase{"NoRegions", R"({"level_id":"cat01"})"},
                      BrokenCase{"Negative", R"({"level_id":"cat01","regions":[1,-2]})"},
                      BrokenCase{"Repeated", R"({"level_id":"cat01","regions":[1,2,1]})"},
                      BrokenCase{"Fraction", R"({"level_id":"cat01","regions":[1.5]})"},
                      BrokenCase{"Huge", R"({"level_id":"cat01","regions":[4294967296]})"},
                      BrokenCase{"Text", R"({"level_id":"cat01","regions":["1"]})"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera
