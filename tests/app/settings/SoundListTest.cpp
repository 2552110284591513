/*
 * Checks the list of sounds the game loads, once with the shipped assets and once with
 * deliberately faulty entries. The shipped list must load without a log line, with short effects
 * held in memory and the music streamed and looping from the start. A faulty entry must lose only
 * the part that is wrong, and is dropped only when it has no id.
 */
#include "app/settings/SoundList.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/HeadlessPlatform.h"
#include "support/LogCapture.h"

namespace tessera::testing {
namespace {

// Returns a pointer into the caller's vector, good only while that vector lives unchanged; null
// when the id is missing.
const SoundInfo* Find(const std::vector<SoundInfo>& infos, const std::string& id) {
    const auto it = std::find_if(infos.begin(), infos.end(),
                                 [&id](const SoundInfo& info) { return info.id == id; });
    return it == infos.end() ? nullptr : &*it;
}

TEST(SoundListTest, TheShippedListHasAClipForEverySoundTheGamePlays) {
    HeadlessPlatform platform{{.resourcesRoot = TESSERA_ASSETS_DIR}};
    // Created after the platform, so only lines logged while loading the list count.
    LogCapture log;
    const std::vector<SoundInfo> infos = SoundList::Load();
    EXPECT_TRUE(log.Lines().empty());
    for (const std::string id :
         {"region-colored", "level-completed", "hint-used", SoundList::kButtonClick}) {
        const SoundInfo* info = Find(infos, id);
        ASSERT_TRUE(info) << id;
        ASSERT_TRUE(info->audioClip) << id;
        EXPECT_EQ(info->type, SoundType::SoundEffect) << id;
        EXPECT_FALSE(info->playAndLoopOnStart) << id;
        EXPECT_FALSE(info->audioClip->IsStreamed()) << id;
    }
    const SoundInfo* music = Find(infos, "music");
    ASSERT_TRUE(music && music->audioClip);
    EXPECT_EQ(music->type, SoundType::Music);
    EXPECT_TRUE(music->playAndLoopOnStart);
    EXPECT_GE(music->audioClip->Length(), 60.0);
    // A minute of music is held as a file to read from, not as samples.
    EXPECT_TRUE(music->audioClip->IsStreamed());
    EXPECT_TRUE(music->audioClip->Sound().samples.empty());
}

TEST(SoundListTest, ABadEntryCostsOnlyWhatIsWrongWithIt) {
    HeadlessPlatform platform{{.resourcesRoot = TESSERA_ASSETS_DIR}};
    LogCapture log;
    const auto infos = SoundList::Read(nlohmann::json::parse(R"({"soundInfos": [
        {"clip": "Sounds/music"},
        {"id": "odd", "type": 7, "clipVolume": 3},
        {"id": "gone", "clip": "Sounds/none"}]})"),
                                       "test");
    // The entry without an id is gone, so the indexes shift: infos[0] is the second entry, "odd".
    // The warnings still count by the position in the file.
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].type, SoundType::SoundEffect);
    // A volume of 3 is brought down to 1.
    EXPECT_EQ(infos[0].clipVolume, 1.0f);
    // The sound stays in the list without a clip, so its id can still be found.
    EXPECT_FALSE(infos[1].audioClip);
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "[SoundList] test soundInfos[0] names no sound id; skipped"));
    EXPECT_TRUE(log.Contains(
        LogType::Warning,
        "[SoundList] test soundInfos[1] has the unknown type 7; it is a sound effect"));
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "[SoundList] The clip \"Sounds/none\" of the sound gone "
                             "could not be loaded; it plays silently"));
}

}  // namespace
}  // namespace tessera::testing
