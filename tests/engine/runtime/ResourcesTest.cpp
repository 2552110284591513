/*
 * Checks how assets and settings load by a path without its extension, from a temporary folder
 * that stands in for the shipped resources. The fixture points a headless platform at that folder
 * and fills it, and the tests then go through the static functions of Resources, which share one
 * cache and one set of mounted folders. A load that fails gives null instead of throwing, and the
 * reason is read from the captured log. Asynchronous requests are finished on the main thread,
 * either by running frames or by waiting for the reads and then calling Update.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/FileReader.h"
#include "engine/runtime/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("Pictures/cat.txt", "cat\nPictures/cat");
        // The length is given because a string built from the literal alone would stop at the
        // first zero and hold 1 byte instead of 4.
        dir.Write("Pictures/cat_bytes.bytes", std::string("\x01\x00\x00\x00", 4));
        dir.Write("settings/Good.json", R"({"value": 3})");
        dir.Write("settings/Bad.json", "{oops");
    }
    // Must stay above the platform: members are built in order, and the platform's initializer
    // needs the path. The folder also outlives the platform that way.
    testing::TempDir dir;
    HeadlessPlatform platform{{.resourcesRoot = dir.Path()}};
};

TEST_F(ResourcesTest, ResolvesByPathWithoutExtensionAndCaches) {
    auto text = Resources::Load<TextAsset>("Pictures/cat");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "cat\nPictures/cat");
    EXPECT_EQ(text->Name(), "cat");
    // Compares pointers, not text, so a second read of the same file would fail here.
    EXPECT_EQ(Resources::Load<TextAsset>("Pictures/cat"), text);
    EXPECT_EQ(Resources::Load<TextAsset>("Pictures/cat_bytes")->Bytes().size(), 4u);
    EXPECT_EQ(Resources::Load("Pictures/dog"), nullptr);
    EXPECT_EQ(Resources::Load("../outside"), nullptr);
}

// The game's own files (pictures made from the player's images) load like shipped ones from a
// mounted folder, which stays closed to paths that climb out of it.
TEST_F(ResourcesTest, MountedPrefixResolvesInItsOwnFolderAndOnlyThere) {
    testing::TempDir own;
    own.Write("p1.txt", "my_p1\nmy_pictures/p1");
    own.Write("p1_bytes.bytes", "xyz");
    // The same path exists in both folders with different text, so the text tells which folder
    // answered.
    dir.Write("my_pictures/p1.txt", "shipped");
    Resources::Mount("my_pictures", own.Path());
    EXPECT_EQ(Resources::Load<TextAsset>("my_pictures/p1")->Text(), "my_p1\nmy_pictures/p1");
    auto request = Resources::LoadAsync("my_pictures/p1_bytes");
    // The order matters: the read has to end first, so that Update finds its result and can finish
    // the request without a frame being run.
    Resources::WaitForPendingReads();
    Resources::Update();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(request->GetAsset())->Bytes().size(), 3u);
    testing::LogCapture log;
    EXPECT_EQ(Resources::Load("my_pictures/../outside"), nullptr);
    // An empty folder undoes the mount. The path was already loaded from the mounted folder and
    // loads are cached, so Reset comes before the load that must give the shipped text.
    Resources::Mount("my_pictures", {});
    Resources::Reset();
    EXPECT_EQ(Resources::Load<TextAsset>("my_pictures/p1")->Text(), "shipped");
}

TEST_F(ResourcesTest, PathsOutsideTheFolderAreRefusedWithAReason) {
    testing::LogCapture log;
    // The last path starts inside the folder but goes down one level and up two, so it ends above
    // the root.
    for (const std::string path : {"/etc/hostname", "../outside", "Pictures/../../outside"}) {
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
        EXPECT_TRUE(
            log.Contains(LogType::Error, "[Resources] The resource path \"" + path +
                                             "\" is absolute or leaves the resources folder"))
            << path;
    }
    // Two dots within a name are not a step to the parent, so a plain search for ".." would refuse
    // too much.
    EXPECT_TRUE(Resources::StaysInsideRoot("Pictures/cat..01"));
}

TEST_F(ResourcesTest, FilesThatAreNotRegularOrTooLargeAreNotRead) {
    std::filesystem::create_directories(dir / "Pictures/folder_bytes.bytes");
    // Reading this device never reaches an end, so the file's type has to be checked before its
    // content is read.
    std::filesystem::create_symlink("/dev/zero", dir / "Pictures/zero_bytes.bytes");
    // Sparse: it takes no room on the disk, but reading it whole would take 64 MiB.
    dir.Write("Pictures/huge_bytes.bytes", "");
    // One byte over the limit, the smallest size that has to be refused.
    std::filesystem::resize_file(dir / "Pictures/huge_bytes.bytes", FileReader::kMaxDataBytes + 1);
    testing::LogCapture log;
    EXPECT_EQ(Resources::Load("Pictures/folder_bytes"), nullptr);
    EXPECT_EQ(Resources::Load("Pictures/zero_bytes"), nullptr);
    EXPECT_EQ(Resources::Load("Pictures/huge_bytes"), nullptr);
    const std::string pictures = (dir / "Pictures").string();
    EXPECT_EQ(log.Messages(LogType::Error),
              (std::vector<std::string>{
                  "[Resources] " + pictures + "/folder_bytes.bytes is not a regular file",
                  "[Resources] " + pictures + "/zero_bytes.bytes is not a regular file",
                  "[Resources] " + pictures + "/huge_bytes.bytes is larger than the limit of " +
                      std::to_string(FileReader::kMaxDataBytes) + " bytes"}));

    // Read on a thread of its own, the refusal is still logged on the main thread.
    log.Clear();
    auto request = Resources::LoadAsync("Pictures/huge_bytes");
    ASSERT_TRUE(platform.RunUntil(
        [&] {
            // Frames without a display can pass much faster than a file is read, so each check
            // gives the reading thread some real time.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return request->IsDone();
        },
        5000));
    EXPECT_FALSE(request->GetAsset());
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"[Resources] " + pictures +
                                       "/huge_bytes.bytes is larger than the limit of " +
                                       std::to_string(FileReader::kMaxDataBytes) + " bytes"});
}

TEST_F(ResourcesTest, ReleasingDropsFromTheCache) {
    // This pointer keeps the first asset in use, while the result of the next load is dropped at
    // once. ReleaseUnused therefore takes the count from 2 to 1, and Release then removes the
    // first asset although the test still holds it.
    auto text = Resources::Load("Pictures/cat");
    Resources::Load("Pictures/cat_bytes");
    EXPECT_EQ(Resources::CachedCount(), 2u);
    Resources::ReleaseUnused();
    EXPECT_EQ(Resources::CachedCount(), 1u);
    Resources::Release(text);
    EXPECT_EQ(Resources::CachedCount(), 0u);
}

TEST_F(ResourcesTest, AsynchronousLoadsCompleteInALaterFrame) {
    auto request = Resources::LoadAsync("Pictures/cat_bytes");
    auto missing = Resources::LoadAsync("Pictures/none");
    // No frame has run yet, so the request is still open however quickly the read ends.
    EXPECT_FALSE(request->IsDone());
    // The read runs on a thread of its own, so frames may pass before it ends.
    EXPECT_TRUE(platform.RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return request->IsDone() && missing->IsDone();
        },
        5000));
    EXPECT_TRUE(request->GetAsset());
    EXPECT_FALSE(missing->GetAsset());
}

TEST_F(ResourcesTest, SettingsParseOrLogAndComeBackEmpty) {
    testing::LogCapture log;
    EXPECT_EQ((*Resources::LoadSettings("settings/Good"))["value"], 3);
    EXPECT_FALSE(Resources::LoadSettings("settings/Bad"));
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "The settings file settings/Bad is not valid JSON; using defaults"));
    EXPECT_FALSE(Resources::LoadSettings("settings/Missing"));
}

}  // namespace
}  // namespace tessera
