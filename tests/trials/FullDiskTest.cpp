#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../create/ImageFiles.h"
#include "GameRun.h"
#include "SavedFiles.h"
#include "app/views/SaveNoticeView.h"
#include "core/JsonWriter.h"
#include "core/SaveManager.h"
#include "create/OwnPictureJob.h"
#include "create/OwnPicturePreview.h"
#include "create/OwnPictures.h"
#include "currency/CurrencyManager.h"
#include "levels/GameManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

// A filesystem of a few hundred KiB of its own, so that filling it touches nothing else.
class SmallFilesystem {
public:
    SmallFilesystem() {
        mounted_ = ::mount("tmpfs", root_.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=320k,mode=0755") == 0;
        error_ = mounted_ ? "" : std::strerror(errno);
    }
    ~SmallFilesystem() {
        if (mounted_) {
            ::umount2(root_.Path().c_str(), MNT_DETACH);
        }
    }

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }
    fs::path operator/(const std::string& name) const { return root_ / name; }

    // Writes a file until no byte more fits.
    void Fill() const {
        std::ofstream filler(root_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
               filler.flush()) {
        }
    }
    void Free() const { fs::remove(root_ / "filler"); }

private:
    TempDir root_;
    bool mounted_ = false;
    std::string error_;
};

nlohmann::json StateOf(ISaveable& saveable) {
    return nlohmann::json::parse(ConvertToJsonString(saveable.Save()));
}

// The disk fills up while the game runs: the saves fail without touching the files they would
// have replaced, the game plays on and says so once per file, and the first interval after
// space comes back writes the progress made meanwhile.
TEST(FullDiskTest, PreviousSavesStayIntactAndTheFirstSaveAfterSpaceReturnsWorks) {
    SmallFilesystem disk;
    if (!disk.Mounted()) {
        GTEST_SKIP() << "a small filesystem cannot be mounted here (" << disk.Error()
                     << "); the full-disk trial needs root";
    }
    const fs::path saves = disk / "data/SaveFiles";
    GameRun game(disk / "data");
    ASSERT_TRUE(game.Visit("castle01", 2));
    game.Wait(1.5f);
    const std::map<std::string, std::string> before = SavedFiles::Contents(saves);
    ASSERT_TRUE(before.contains("game_manager.json"));
    ASSERT_TRUE(before.contains("currency_manager.json"));

    disk.Fill();
    LogCapture log;
    game.Wait(1.1f);
    EXPECT_EQ(game.SaveNotice(), SaveNoticeView::DiskFullMessage);
    ASSERT_TRUE(game.Visit("castle02", 2));
    ASSERT_TRUE(game.Visit("castle01", 2));
    game.Wait(5);
    // Said once, not at every interval.
    EXPECT_EQ(game.SaveNotice(), "");
    EXPECT_EQ(SavedFiles::Contents(saves), before);
    EXPECT_EQ(log.Messages(LogType::Error),
              (std::vector<std::string>{"An exception occured while saving mobile_ads_manager",
                                        "An exception occured while saving sound_manager",
                                        "An exception occured while saving currency_manager",
                                        "An exception occured while saving game_manager"}));
    const std::vector<std::string> failures = log.Messages(LogType::Exception);
    ASSERT_EQ(failures.size(), 4u);
    for (const std::string& failure : failures) {
        EXPECT_NE(failure.find("No space left on device"), std::string::npos) << failure;
    }
    EXPECT_EQ(log.Count("[SaveManager] Saved game_manager"), 0u);

    disk.Free();
    game.Wait(1.1f);
    EXPECT_EQ(game.SaveNotice(), SaveNoticeView::WorksAgainMessage);
    EXPECT_GE(log.Count("[SaveManager] Saved game_manager"), 1u);
    EXPECT_EQ(SavedFiles::Read(saves / "game_manager.json"), StateOf(*GameManager::Instance()));
    EXPECT_EQ(SavedFiles::Read(saves / "currency_manager.json"),
              StateOf(*CurrencyManager::Instance()));
    EXPECT_EQ(log.Messages(LogType::Error).size(), 4u);
}

// Making a picture writes its files last: on a full disk the player is told so, not that their
// image is at fault, and no half-written picture is left.
TEST(FullDiskTest, MakingAPictureOnAFullDiskSaysTheDiskIsFull) {
    SmallFilesystem disk;
    if (!disk.Mounted()) {
        GTEST_SKIP() << "a small filesystem cannot be mounted here (" << disk.Error()
                     << "); the full-disk trial needs root";
    }
    TempDir images;
    WritePng(images / "photo.png", SyntheticPhoto(400, 300));
    HeadlessPlatform platform{{.persistentDataPath = disk / "data"}};
    GameObject* managers = platform.GetScene().CreateObject("managers");
    managers->AddComponent<OwnPictures>();
    auto* job = managers->AddComponent<OwnPictureJob>();
    std::string failure;
    job->OnFailed += [&failure](const std::string& message) { failure = message; };
    fs::create_directories(disk / "data/my_pictures");
    disk.Fill();

    ASSERT_TRUE(
        job->Start(std::make_shared<OwnPicturePreview>(images / "photo.png", OwnPictureDetail{})));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (failure.empty() && std::chrono::steady_clock::now() < end) {
        platform.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(failure,
              "The disk is full, so the picture cannot be saved. Free some space and try again.");
    EXPECT_TRUE(SavedFiles::Contents(disk / "data/my_pictures").empty());
}

}  // namespace
}  // namespace tessera::testing
