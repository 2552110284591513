/*
 * Checks how a level reads its two-line text file, answers questions about coloured regions and
 * gets hold of its progress record. The text file gives the id and the resources path; picture
 * data is handed in separately through SetLevelFileData, and the region queries need it first.
 * Those queries combine the picture's regions with the coloured region ids in the save record.
 * Misuse is expected to log an error and return a neutral value, so many tests compare the
 * captured log as well as the result.
 */
#include "levels/LevelData.h"

#include <nlohmann/json.hpp>

#include "core/JsonWriter.h"
#include "engine/runtime/Resources.h"
#include "levels/LevelFixture.h"
#include "levels/LevelSaveDataProvider.h"

namespace tessera {
namespace {

using testing::LevelBytesWriter;

class LevelDataTest : public testing::LevelFixture {};

TEST_F(LevelDataTest, LevelFileGivesIdAndPathAsWritten) {
    // The file is split at line feeds alone. A line feed after the path therefore makes a third,
    // empty piece, and a carriage return stays part of the id and the path.
    const std::string shape =
        "[LevelData] ParseLevelFile | The level file Pictures/case should be two lines, the "
        "level id and the resources path, with no line feed after the path; it has ";
    struct Case {
        const char* text;
        const char* id;
        const char* path;
        std::string error;
    };
    const Case cases[] = {
        {"cat01\nPictures/cat01", "cat01", "Pictures/cat01", ""},
        {"cat01\nPictures/cat01\n", "cat01", "Pictures/cat01",
         shape + "3 pieces between line feeds, and the first two are used"},
        {"cat01\r\nPictures/cat01\r\n", "cat01\r", "Pictures/cat01\r",
         shape + "3 pieces between line feeds, and the first two are used"},
        {"lonely", "lonely", "",
         shape + "1 piece between line feeds, so the level has no data to load"},
        {"", "", "", shape + "1 piece between line feeds, so the level has no data to load"},
    };
    for (const Case& c : cases) {
        dir.Write("Pictures/case.txt", c.text);
        // The cases all write the same file name, so resource state and log lines left by the
        // previous case are cleared before a new level reads it.
        Resources::Reset();
        log.Clear();
        LevelData level;
        level.levelFile = "Pictures/case";
        EXPECT_EQ(level.Id(), c.id) << c.text;
        EXPECT_EQ(level.ResourcesPath(), c.path) << c.text;
        // Id() and ResourcesPath() both depend on the file, yet exactly one error is expected for
        // the two calls: the file is parsed once and the result kept, even when it is faulty.
        EXPECT_EQ(log.Messages(LogType::Error),
                  c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error})
            << c.text;
    }
}

// The id keys the progress in the save: it must read back from the JSON as it was, and a ';'
// would split it in the saved sets of ids.
TEST_F(LevelDataTest, AnIdThatCannotBeSavedAsItIsIsMadeSafe) {
    struct Case {
        std::string text;
        std::string id;
    };
    // Each bad byte becomes one U+FFFD: 0xff cannot occur in UTF-8, and 0xc3 needs a following
    // byte that the line feed is not. The pair 0xc3 0xa9 is well formed and must pass unchanged.
    const Case cases[] = {
        {"my_\xff\xc3\nPictures/case", "my_\uFFFD\uFFFD"},
        {"cat;dog\nPictures/case", "cat\uFFFDdog"},
        {"caf\xc3\xa9\nPictures/case", "caf\xc3\xa9"},
    };
    for (const Case& c : cases) {
        dir.Write("Pictures/case.txt", c.text);
        Resources::Reset();
        log.Clear();
        LevelData level;
        level.levelFile = "Pictures/case";
        EXPECT_EQ(level.Id(), c.id) << c.text;
        // Goes through the JSON writer and a separate parser, to show that the id used as a key in
        // memory equals the one read back from a save.
        const nlohmann::json saved =
            nlohmann::json::parse(ConvertToJsonString(SaveDictionary{{"key", level.Id()}}));
        EXPECT_EQ(saved["key"].get<std::string>(), level.Id()) << c.text;
        // The raw id is the text before the first line feed. The warning must appear when it
        // differs from the expected id and must be absent when it does not, as for the third case.
        const bool changed = c.id != c.text.substr(0, c.text.find('\n'));
        EXPECT_EQ(log.Contains(LogType::Warning,
                               "[LevelData] ParseLevelFile | The id in Pictures/case is not "
                               "well-formed text or holds a ';'; it is read as \"" +
                                   c.id + "\""),
                  changed)
            << c.text;
    }
}

TEST_F(LevelDataTest, MissingLevelFileIsLoggedAndLeavesTheLevelUnusable) {
    LevelData level;
    level.levelFile = "Pictures/nothing";
    // A missing file gives an empty id instead of an exception, so callers can ask for the id
    // without checking first.
    EXPECT_EQ(level.Id(), "");
    EXPECT_TRUE(log.Contains(
        LogType::Error, "[LevelData] ParseLevelFile | Level file not found: Pictures/nothing"));
}

TEST_F(LevelDataTest, QueriesBeforeLoadingLogAndReturnNeutral) {
    // The level gets its text file but no picture data, as nothing here calls SetLevelFileData or
    // loads it.
    auto level = MakeLevel("cat", nullptr);
    EXPECT_FALSE(level->AllRegionsColored());
    EXPECT_FALSE(level->IsColorComplete(0));
    EXPECT_EQ(level->GetSmallestUncoloredRegion(0), -1);
    EXPECT_EQ(log.Messages(LogType::Error),
              (std::vector<std::string>{
                  "[LevelData] AllRegionsColored | LevelFileData has not been loaded.",
                  "[LevelData] IsColorRegionComplete | LevelFileData has not been loaded.",
                  "[LevelData] GetRandomUncoloredRegion | LevelFileData has not been loaded."}));
}

TEST_F(LevelDataTest, NegativeColourRegionsNeverCountTowardCompletion) {
    LevelBytesWriter file;
    file.Header(8, 8, {{0, 0, 0}, {9, 9, 9}});
    // The region ids are 0, 1 and 2 by position, and region 1 is the one with the negative colour.
    file.Regions({LevelBytesWriter::Square(0, 0, 0, 2, 2), LevelBytesWriter::Square(-1, 2, 0, 2, 2),
                  LevelBytesWriter::Square(1, 4, 0, 2, 2)});
    auto level = MakeLevel("neg", nullptr);
    level->SetLevelFileData(Parsed(file));
    level->LevelSaveData().coloredRegions = {0};
    EXPECT_FALSE(level->AllRegionsColored());
    // Region 1 is still missing from the set {0, 2}, yet the level counts as finished, because a
    // region with a negative colour cannot be coloured in.
    level->LevelSaveData().coloredRegions.insert(2);
    EXPECT_TRUE(level->AllRegionsColored());
}

TEST_F(LevelDataTest, ColourQueriesUseTheRegionCountAsBound) {
    LevelBytesWriter file;
    file.Header(
        8, 8,
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}, {6, 6, 6}, {7, 7, 7}});
    // All four squares cover 2 x 2 pixels and differ in their last argument, which decides what
    // counts as smallest. Region 3 has the lowest, 3, but belongs to colour 0.
    file.Regions(
        {LevelBytesWriter::Square(1, 0, 0, 2, 2, 12), LevelBytesWriter::Square(1, 2, 0, 2, 2, 7),
         LevelBytesWriter::Square(1, 4, 0, 2, 2, 7), LevelBytesWriter::Square(0, 6, 0, 2, 2, 3)});
    auto level = MakeLevel("bounds", nullptr);
    level->SetLevelFileData(Parsed(file));

    // Among the regions of colour 1 the sizes are 12, 7 and 7; regions 1 and 2 tie and the earlier
    // one wins.
    EXPECT_EQ(level->GetSmallestUncoloredRegion(1), 1);
    EXPECT_FALSE(level->IsColorComplete(1));
    // No region uses colour 2, so there is nothing left to colour and it counts as complete.
    EXPECT_TRUE(level->IsColorComplete(2));
    level->LevelSaveData().coloredRegions = {0, 1, 2};
    EXPECT_EQ(level->GetSmallestUncoloredRegion(1), -1);
    EXPECT_TRUE(level->IsColorComplete(1));

    log.Clear();
    // Index 5 exists in the palette of eight but is refused, because the bound is the four
    // regions. An out-of-range index gives false or -1 together with an error.
    EXPECT_FALSE(level->IsColorComplete(5));
    EXPECT_EQ(level->GetSmallestUncoloredRegion(5), -1);
    EXPECT_FALSE(level->IsColorComplete(-1));
    EXPECT_EQ(log.Messages(LogType::Error),
              (std::vector<std::string>{
                  "[LevelData] IsColorComplete | Given colorIndex (5) is out of bounds for the "
                  "regions list of size 4.",
                  "[LevelData] GetRandomUncoloredRegion | Given colorRegionIndex (5) is out of "
                  "bounds for the colorRegions list of size 4.",
                  "[LevelData] IsColorComplete | Given colorIndex (-1) is out of bounds for the "
                  "regions list of size 4."}));
}

TEST_F(LevelDataTest, ProgressRecordIsFetchedOnceFromTheProvider) {
    struct CountingProvider : LevelSaveDataProvider {
        int calls = 0;
        std::shared_ptr<LevelSaveData> GetLevelSaveData(const std::string&) override {
            ++calls;
            // A new record for each call makes a second fetch visible, both in the count and as a
            // different address below.
            return std::make_shared<LevelSaveData>();
        }
    } provider;
    LevelSaveDataProvider::SetCurrent(&provider);
    auto level = MakeLevel("once", nullptr);
    LevelSaveData* first = &level->LevelSaveData();
    EXPECT_EQ(&level->LevelSaveData(), first);
    EXPECT_EQ(provider.calls, 1);
    // The current provider is a plain pointer to a local object, so it must be cleared before that
    // object goes out of scope.
    LevelSaveDataProvider::SetCurrent(nullptr);
}

}  // namespace
}  // namespace tessera
