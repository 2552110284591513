/*
 * Starts the game on a data folder in which one file is damaged, and checks that it still plays,
 * complains in the log and keeps the damaged bytes. Each HostileCase holds the file, its text, the
 * start of the expected log line and an optional check on the running game. The fixture writes a
 * well-formed own picture first, then the damaged file over or beside it. The folder and the log
 * are examined once the game is destroyed, so what it writes while quitting counts too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "GameRun.h"
#include "SavedFiles.h"
#include "core/SaveManager.h"
#include "core/Scrambler.h"
#include "create/OwnPictures.h"
#include "currency/CurrencyManager.h"
#include "levels/GameManager.h"
#include "sound/SoundManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

// One file of the data folder as an attacker or a slip of an editor leaves it. Save files are
// written scrambled, as the game writes them.
struct HostileCase {
    // Becomes the end of the test's name through the lambdas below, so it must be unique within
    // its instantiation and hold only letters, digits and underscores.
    std::string name;
    // Path within the data folder. The prefix SaveFiles/ decides two things: the text is scrambled
    // before it is written, and a readable save must be at this path in the end.
    std::string file;
    std::string text;
    // A log line that starts with this says what was wrong.
    std::string complaint;
    // Asked of the started game, before it plays.
    std::function<void()> check;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a case by its name;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

// Wraps inner in depth pairs of open and close: a depth of 2 with square brackets around 0 gives
// [[0]]. The reserved size is the exact final length, so the loops need no reallocation; for
// kDeepArrays it is 90000 * 2 + 1 = 180001 bytes.
std::string Nested(int depth, const std::string& open, const std::string& inner,
                   const std::string& close) {
    std::string text;
    text.reserve(static_cast<std::size_t>(depth) * (open.size() + close.size()) + inner.size());
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

// Openers and closers balance, so the texts below are well-formed JSON and only their depth is
// hostile.
constexpr int kDeep = 90000;
const std::string kDeepArrays = Nested(kDeep, "[", "0", "]");
const std::string kDeepObjects = Nested(kDeep, "{\"a\":", "0", "}");
// A well-formed level entry, started but not completed. Set beside a damaged entry, it shows
// whether the rest of the save still loads.
const std::string kIsland =
    R"({"key":"island01","data":{"colored_regions":"0;1","is_completed":false}})";

// The arguments are pasted in as JSON source, not quoted as strings: passing 3 for awarded yields
// the number 3, and null for unlocked yields a JSON null. That lets a case put a value of any type
// in each place.
std::string GameSave(const std::string& levels, const std::string& awarded = R"("")",
                     const std::string& unlocked = R"("")") {
    return R"({"levels":)" + levels + R"(,"awarded":)" + awarded + R"(,"unlocked":)" + unlocked +
           "}";
}

// Lists a single picture, so a complaint about it names entry 0, as kIndexEntry expects.
std::string Index(const std::string& picture) {
    return R"({"pictures":[)" + picture + "]}";
}

void ExpectIslandKept() {
    EXPECT_TRUE(GameManager::Instance()->IsLevelPlaying("island01"));
}

void ExpectAmounts(int coins, int hints) {
    EXPECT_EQ(CurrencyManager::Instance()->GetAmount("coins"), coins);
    EXPECT_EQ(CurrencyManager::Instance()->GetAmount("hints"), hints);
}

// Asks for the id but does not compare it: with a level file of the wrong number of lines, what
// counts is that the call returns and that the log holds the complaint.
void ReadOwnPictureId() {
    ASSERT_EQ(OwnPictures::Instance()->Levels().size(), 1u);
    OwnPictures::Instance()->Levels()[0]->Id();
}

void ExpectOwnPictureListed() {
    // Guards the access to element 0 below. A failed ASSERT leaves only this function; the test
    // body goes on and still plays the game.
    ASSERT_EQ(OwnPictures::Instance()->Levels().size(), 1u);
    EXPECT_EQ(OwnPictures::Instance()->Levels()[0]->Id(), "my_p1");
}

class HostileDataTest : public ::testing::TestWithParam<HostileCase> {
protected:
    // One of the player's own pictures, so that the index has something to list.
    void WriteOwnPicture() {
        fs::create_directories(data / "my_pictures");
        fs::copy_file(fs::path(TESSERA_ASSETS_DIR) / "Pictures/castle01_bytes.bytes",
                      data / "my_pictures/p1_bytes.bytes");
        // Two lines, the id and then the path without an extension, with no line feed at the end.
        // The LevelText cases replace this file with other numbers of lines or a trailing line
        // feed. No index is written here; the index cases bring their own.
        data.Write("my_pictures/p1.txt", "my_p1\nmy_pictures/p1");
    }

    // Returns the bytes as they are on disk, scrambled for a save file, because Kept compares them
    // with raw file contents and not with the text of the case.
    std::string WriteHostileFile() {
        const HostileCase& c = GetParam();
        const std::string bytes = c.file.starts_with("SaveFiles/")
                                      ? EncryptDecrypt(c.text, SaveManager::encryptionKey)
                                      : c.text;
        data.Write(c.file, bytes);
        return bytes;
    }

    // Whether some file of the folder still holds exactly these bytes.
    bool Kept(const std::string& bytes) const {
        // Searches by content and not by name, so it holds whether the file stayed in place, was
        // moved aside or was copied under another name.
        for (const auto& [name, content] : SavedFiles::Contents(data.Path())) {
            if (content == bytes) {
                return true;
            }
        }
        return false;
    }

    bool Complained(const std::string& start) const {
        for (const std::string& message : log.Messages()) {
            // Compares only the start, as the messages go on with details that the cases do not
            // spell out.
            if (message.starts_with(start)) {
                return true;
            }
        }
        return false;
    }

    TempDir data;
    // Belongs to the fixture, so it exists before the game is built and outlives it, taking in
    // complaints made while loading as well as while quitting.
    LogCapture log;
};

// The game starts, plays and quits; the file as it was is still in the folder, beside a save
// the game can read again.
TEST_P(HostileDataTest, StartsAndKeepsTheFileAsItWas) {
    const HostileCase& c = GetParam();
    // Must come before the hostile file: the LevelText cases overwrite p1.txt, and in the other
    // order the good text would replace the damaged one.
    WriteOwnPicture();
    const std::string bytes = WriteHostileFile();
    {
        GameRun game(data.Path());
        // Cases without a check leave the function empty, and calling an empty std::function
        // throws.
        if (c.check) {
            c.check();
        }
        // Colours one region, so the game has new progress to save on top of whatever it made of
        // the damaged file.
        ASSERT_TRUE(game.Visit("castle01", 1));
    }
    EXPECT_TRUE(Kept(bytes)) << "the file as it was is gone";
    EXPECT_TRUE(Complained(c.complaint)) << c.complaint;
    // Own picture files are left out here: they are not scrambled, so SavedFiles::Read could not
    // make sense of them.
    if (c.file.starts_with("SaveFiles/")) {
        EXPECT_TRUE(SavedFiles::Read(data / c.file)) << "no readable save in its place";
    }
}

// Beginnings of the expected log lines. The cases expect a save nested too deeply to be moved
// aside whole, while a save with a few unusable values is loaded as far as possible and a copy of
// it kept.
const std::string kMovedAside = "[SaveManager] The save file for ";
const std::string kCopyKept = "[SaveManager] A copy of the save file for ";
// Expected when the index as a whole is of no use, as when pictures is not a list of entries;
// kIndexEntry is for a single bad entry in a readable list.
const std::string kIndexUnread = "[OwnPictures] The index ";
const std::string kIndexEntry = "[OwnPictures] Entry 0 of the index ";

// The nesting sits where a manager expects a plain value or a list entry. Even the game save that
// also holds the good island01 entry is expected to be moved aside as a whole. For the index, the
// picture must still be listed under my_p1, the id in its level file.
INSTANTIATE_TEST_SUITE_P(
    DeepNesting, HostileDataTest,
    ::testing::Values(HostileCase{"GameManager", "SaveFiles/game_manager.json",
                                  GameSave("[" + kIsland + "," + kDeepArrays + "]"), kMovedAside},
                      HostileCase{"CurrencyManager", "SaveFiles/currency_manager.json",
                                  R"({"amounts":{"coins":)" + kDeepObjects + "}}", kMovedAside},
                      HostileCase{"SoundManager", "SaveFiles/sound_manager.json",
                                  R"({"is_music_on":)" + kDeepArrays + "}", kMovedAside},
                      HostileCase{"MobileAdsManager", "SaveFiles/mobile_ads_manager.json",
                                  R"({"consent_status":)" + kDeepObjects + "}", kMovedAside},
                      HostileCase{"OwnPicturesIndex", "my_pictures/index.json",
                                  R"({"pictures":)" + kDeepArrays + "}", kIndexUnread,
                                  ExpectOwnPictureListed}),
    [](const auto& info) { return info.param.name; });

// These texts parse as JSON, but hold a value of the wrong type, shape or range, or lack a key.
// The checks look at what stands beside the damage: with coins given as the text "12", hints must
// still load as 4, and with the regions "0;x;1.5;2" the level must still count as being played. A
// bad index entry must not hide the picture, which stays listed as my_p1.
INSTANTIATE_TEST_SUITE_P(
    WrongTypes, HostileDataTest,
    ::testing::Values(
        HostileCase{"LevelsAnObject", "SaveFiles/game_manager.json", GameSave(kIsland), kCopyKept},
        HostileCase{
            "EntryWithoutKey", "SaveFiles/game_manager.json",
            GameSave(R"([{"data":{"colored_regions":"1","is_completed":true}},)" + kIsland + "]"),
            kCopyKept, ExpectIslandKept},
        HostileCase{"KeyANumber", "SaveFiles/game_manager.json",
                    GameSave(R"([{"key":7,"data":{"colored_regions":"1"}},)" + kIsland + "]"),
                    kCopyKept, ExpectIslandKept},
        HostileCase{"DataAText", "SaveFiles/game_manager.json",
                    GameSave(R"([{"key":"castle02","data":"1;2"},)" + kIsland + "]"), kCopyKept,
                    ExpectIslandKept},
        HostileCase{
            "RegionsNotWholeNumbers", "SaveFiles/game_manager.json",
            GameSave(
                R"([{"key":"island01","data":{"colored_regions":"0;x;1.5;2","is_completed":false}}])"),
            kCopyKept, ExpectIslandKept},
        HostileCase{
            "RegionsANumber", "SaveFiles/game_manager.json",
            GameSave(R"([{"key":"castle02","data":{"colored_regions":3}},)" + kIsland + "]"),
            kCopyKept, ExpectIslandKept},
        HostileCase{
            "CompletedAText", "SaveFiles/game_manager.json",
            GameSave(R"([{"key":"island01","data":{"colored_regions":"0","is_completed":"yes"}}])"),
            kCopyKept, ExpectIslandKept},
        HostileCase{"AwardedANumber", "SaveFiles/game_manager.json",
                    GameSave("[" + kIsland + "]", "3"), kCopyKept, ExpectIslandKept},
        HostileCase{"UnlockedNull", "SaveFiles/game_manager.json",
                    GameSave("[" + kIsland + "]", R"("")", "null"), kCopyKept, ExpectIslandKept},
        HostileCase{"AmountsAList", "SaveFiles/currency_manager.json", R"({"amounts":[5,3]})",
                    kCopyKept},
        HostileCase{"AmountAText", "SaveFiles/currency_manager.json",
                    R"({"amounts":{"coins":"12","hints":4}})", kCopyKept,
                    [] { EXPECT_EQ(CurrencyManager::Instance()->GetAmount("hints"), 4); }},
        HostileCase{"AmountAFraction", "SaveFiles/currency_manager.json",
                    R"({"amounts":{"coins":1.5,"hints":4}})", kCopyKept},
        HostileCase{"MusicAText", "SaveFiles/sound_manager.json",
                    R"({"is_music_on":"off","is_sound_effects_on":false})", kCopyKept,
                    [] { EXPECT_FALSE(SoundManager::Instance()->IsSoundEffectsOn()); }},
        HostileCase{"ConsentAText", "SaveFiles/mobile_ads_manager.json",
                    R"({"consent_status":"2"})", kCopyKept},
        HostileCase{"ConsentOutOfRange", "SaveFiles/mobile_ads_manager.json",
                    R"({"consent_status":9})", kCopyKept},
        HostileCase{"IndexNameANumber", "my_pictures/index.json",
                    Index(R"({"id":"p1","name":7,"width":10,"height":10,"colors":6})"), kIndexEntry,
                    ExpectOwnPictureListed},
        HostileCase{"IndexWidthAText", "my_pictures/index.json",
                    Index(R"({"id":"p1","name":"Cat","width":"wide","height":10,"colors":6})"),
                    kIndexEntry, ExpectOwnPictureListed},
        HostileCase{"IndexWidthNull", "my_pictures/index.json",
                    Index(R"({"id":"p1","name":"Cat","width":null,"height":10,"colors":6})"),
                    kIndexEntry, ExpectOwnPictureListed},
        HostileCase{"IndexColorsOutOfRange", "my_pictures/index.json",
                    Index(R"({"id":"p1","name":"Cat","width":9,"height":9,"colors":1e300})"),
                    kIndexEntry, ExpectOwnPictureListed},
        HostileCase{"IndexIdANumber", "my_pictures/index.json", Index(R"({"id":1,"name":"Cat"})"),
                    kIndexEntry, ExpectOwnPictureListed},
        HostileCase{"IndexPicturesAnObject", "my_pictures/index.json",
                    R"({"pictures":{"id":"p1"}})", kIndexUnread, ExpectOwnPictureListed}),
    [](const auto& info) { return info.param.name; });

// Whole numbers outside 0 to 2147483647 are expected to be clamped to the nearer end, not wrapped:
// -5 coins become 0, and 2147483648, one above the largest int, becomes 2147483647. The largest
// unsigned 64-bit value must end there too instead of turning into -1. An amount within the range,
// such as 7 coins beside the smallest 64-bit hints, has to come through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Amounts, HostileDataTest,
    ::testing::Values(HostileCase{"Negative", "SaveFiles/currency_manager.json",
                                  R"({"amounts":{"coins":-5,"hints":-1}})",
                                  "[CurrencyManager] LoadSaveData : The saved amount of ",
                                  [] { ExpectAmounts(0, 0); }},
                      HostileCase{"LargestUnsigned", "SaveFiles/currency_manager.json",
                                  R"({"amounts":{"coins":18446744073709551615,"hints":2}})",
                                  "[CurrencyManager] LoadSaveData : The saved amount of ",
                                  [] { ExpectAmounts(std::numeric_limits<int>::max(), 2); }},
                      HostileCase{"JustAboveInt32", "SaveFiles/currency_manager.json",
                                  R"({"amounts":{"coins":2147483648,"hints":2}})",
                                  "[CurrencyManager] LoadSaveData : The saved amount of ",
                                  [] { ExpectAmounts(std::numeric_limits<int>::max(), 2); }},
                      HostileCase{"SmallestInt64", "SaveFiles/currency_manager.json",
                                  R"({"amounts":{"coins":7,"hints":-9223372036854775808}})",
                                  "[CurrencyManager] LoadSaveData : The saved amount of ",
                                  [] { ExpectAmounts(7, 0); }}),
    [](const auto& info) { return info.param.name; });

// An own picture's level file, which the game never writes again once made.
INSTANTIATE_TEST_SUITE_P(
    LevelText, HostileDataTest,
    ::testing::Values(HostileCase{"OneLine", "my_pictures/p1.txt", "my_p1",
                                  "[LevelData] ParseLevelFile | The level file my_pictures/p1 ",
                                  ReadOwnPictureId},
                      HostileCase{"Empty", "my_pictures/p1.txt", "",
                                  "[LevelData] ParseLevelFile | The level file my_pictures/p1 ",
                                  ReadOwnPictureId},
                      HostileCase{"ThreeLines", "my_pictures/p1.txt", "my_p1\nmy_pictures/p1\nmore",
                                  "[LevelData] ParseLevelFile | The level file my_pictures/p1 ",
                                  ReadOwnPictureId},
                      HostileCase{"TrailingLineFeed", "my_pictures/p1.txt",
                                  "my_p1\nmy_pictures/p1\n",
                                  "[LevelData] ParseLevelFile | The level file my_pictures/p1 ",
                                  ExpectOwnPictureListed}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tessera::testing
