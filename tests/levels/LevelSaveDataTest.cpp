/*
 * Checks how a level's progress record turns into JSON and back. Coloured region ids are saved as
 * one string separated by semicolons, next to a completed flag and a picture value. Reading keeps
 * whatever is usable, and the result of FromJson tells whether anything had to be skipped.
 */
#include "levels/LevelSaveData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/JsonWriter.h"

namespace tessera {
namespace {

LevelSaveData Read(const std::string& json) {
    LevelSaveData record;
    // The result of FromJson is dropped here, so this helper suits input that is known to be
    // whole.
    record.FromJson(nlohmann::json::parse(json));
    return record;
}

TEST(LevelSaveDataTest, SavedFormRoundTrips) {
    // The picture key is absent while no picture has been set.
    EXPECT_EQ(ConvertToJsonString(LevelSaveData{}.ToJson()),
              R"({"colored_regions":"","is_completed":false})");
    LevelSaveData record;
    record.coloredRegions = {9, 5};
    record.isCompleted = true;
    const std::string text = ConvertToJsonString(record.ToJson());
    // The set is ordered, so ids inserted as 9, 5 are saved as 5;9 and equal progress gives equal
    // text.
    EXPECT_EQ(text, R"({"colored_regions":"5;9","is_completed":true})");
    const LevelSaveData back = Read(text);
    EXPECT_EQ(back.coloredRegions, (std::set<int>{5, 9}));
    EXPECT_TRUE(back.isCompleted);
    record.picture = "00ff00ff00ff00ff";
    EXPECT_EQ(Read(ConvertToJsonString(record.ToJson())).picture, record.picture);
}

// What is skipped is reported, so that the file is kept before a save drops it.
TEST(LevelSaveDataTest, ReadsWhatItCanOfDamagedEntriesAndSaysWhenItSkipped) {
    struct Case {
        const char* json;
        std::set<int> regions;
        bool completed;
        // What FromJson must return: true when nothing was skipped.
        bool whole;
    };
    // Empty pieces, as in 4;;5, and a missing flag do not count as damage. In the longer list x is
    // no number and 99999999999 exceeds the int maximum of 2147483647, so both are dropped while
    // -2 stays. A piece must be a number to its end: 1.5 is skipped, not read as 1.
    const Case cases[] = {
        {R"({"colored_regions":"0","is_completed":true})", {0}, true, true},
        {R"({"colored_regions":"","is_completed":false})", {}, false, true},
        {R"({"colored_regions":"4;;5"})", {4, 5}, false, true},
        {R"({"colored_regions":"3;x;;-2;99999999999;7","is_completed":false})",
         {3, -2, 7},
         false,
         false},
        {R"({"colored_regions":"1.5","is_completed":true})", {}, true, false},
        {R"({"colored_regions":12,"is_completed":"yes"})", {}, false, false},
        {R"({"colored_regions":"2","is_completed":null})", {2}, false, false},
        {R"([1,2])", {}, false, false},
    };
    for (const Case& c : cases) {
        LevelSaveData record;
        EXPECT_EQ(record.FromJson(nlohmann::json::parse(c.json)), c.whole) << c.json;
        EXPECT_EQ(record.coloredRegions, c.regions) << c.json;
        EXPECT_EQ(record.isCompleted, c.completed) << c.json;
        // The saved form has no unlock entry, so reading must leave this flag at its default.
        EXPECT_FALSE(record.isUnlocked) << c.json;
    }
}

TEST(LevelSaveDataTest, ClearingKeepsTheUnlock) {
    LevelSaveData record;
    record.coloredRegions = {1};
    record.isCompleted = true;
    record.isUnlocked = true;
    // Progress and unlocking are separate: starting a picture again must not lock it.
    record.ClearProgress();
    EXPECT_TRUE(record.coloredRegions.empty());
    EXPECT_FALSE(record.isCompleted);
    EXPECT_TRUE(record.isUnlocked);
}

}  // namespace
}  // namespace tessera
