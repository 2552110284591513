/*
 * Follows a picture job through success, cancelling, failure and deletion on a headless platform.
 * A test starts the job, runs frames until a callback has set one of the fixture's fields, then
 * checks the list of pictures and the files in the data folder. Calling the fixture's Start again
 * builds a new platform over the same data folder, which plays the part of the next run.
 */
#include "create/OwnPictureJob.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "ImageFiles.h"
#include "create/OwnPicturePreview.h"
#include "create/OwnPictures.h"
#include "engine/platform/HeadlessPlatform.h"
#include "levels/LevelData.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

using testing::TempDir;

// A scene with the player's pictures and one job, on a fresh data folder.
class OwnPictureJobTest : public ::testing::Test {
protected:
    OwnPictureJobTest() {
        testing::WritePng(images / "photo.png", testing::SyntheticPhoto(400, 300));
        images.Write("broken.png", "no image here");
        Start();
    }

    // The old platform is reset first, because a plain assignment would build the new one while
    // the old still lived on the same folder. `pictures` and `job` are replaced, but `finished`
    // keeps its pointer from the former run, so copy what is needed from it beforehand.
    void Start() {
        platform.reset();
        platform = std::make_unique<HeadlessPlatform>(
            HeadlessPlatform::Options{.persistentDataPath = data.Path()});
        GameObject* managers = platform->GetScene().CreateObject("managers");
        pictures = managers->AddComponent<OwnPictures>();
        job = managers->AddComponent<OwnPictureJob>();
        job->OnFinished += [this](LevelData* level) { finished = level; };
        job->OnFailed += [this](const std::string& message) { failure = message; };
        job->OnCancelled += [this] { ++cancelled; };
    }

    // Runs frames until the condition holds or 30 seconds pass, with a short sleep so the worker
    // gets time. The condition is checked once more at the end, so a change made by the last frame
    // counts.
    template <class Condition>
    bool RunUntil(Condition condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < end) {
            platform->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }

    std::shared_ptr<OwnPicturePreview> Preview(const std::string& name) const {
        return std::make_shared<OwnPicturePreview>(images / name, OwnPictureDetail{});
    }

    // Counts one .txt file per picture. With the error code passed in, a folder that does not
    // exist counts as 0 instead of throwing.
    int LevelFilesInStore() const {
        int count = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(data / "my_pictures", error)) {
            count += entry.path().extension() == ".txt" ? 1 : 0;
        }
        return count;
    }

    TempDir images;
    // Declared before the platform, so destroyed after it: the folder outlasts whatever still uses
    // it.
    TempDir data;
    std::unique_ptr<HeadlessPlatform> platform;
    OwnPictures* pictures = nullptr;
    OwnPictureJob* job = nullptr;
    LevelData* finished = nullptr;
    std::string failure;
    int cancelled = 0;
};

TEST_F(OwnPictureJobTest, FinishedPictureIsListedAndKeptForTheNextRun) {
    ASSERT_TRUE(job->Start(Preview("photo.png")));
    EXPECT_FALSE(job->Start(Preview("photo.png"))) << "one job at a time";
    ASSERT_TRUE(RunUntil([this] { return finished != nullptr; }));
    ASSERT_EQ(pictures->Levels().size(), 1u);
    EXPECT_EQ(pictures->Levels()[0], finished);
    EXPECT_EQ(pictures->EntryFor(finished)->name, "photo");
    const std::string id = finished->Id();
    // Searching backwards from position 0 can only match at the start, so this checks the prefix.
    EXPECT_EQ(id.rfind("my_p", 0), 0u) << id;

    Start();
    ASSERT_EQ(pictures->Levels().size(), 1u);
    EXPECT_EQ(pictures->Levels()[0]->Id(), id);
    // The width is that of the picture made, not of the 400-pixel source.
    EXPECT_EQ(pictures->EntryFor(pictures->Levels()[0])->width, 1024);
}

TEST_F(OwnPictureJobTest, CancelledJobLeavesNoPictureBehind) {
    ASSERT_TRUE(job->Start(Preview("photo.png")));
    job->Cancel();
    // The callback comes from within Cancel, before another frame runs.
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(job->IsRunning());
    // The worker ends on its own; a later frame removes whatever it wrote.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    platform->RunFrames(2);
    EXPECT_EQ(LevelFilesInStore(), 0);
    EXPECT_TRUE(pictures->Levels().empty());
    EXPECT_EQ(finished, nullptr);
}

// A picture made but not written is no fault of the image: the message says what to mend.
TEST_F(OwnPictureJobTest, APictureThatCannotBeWrittenBlamesTheDataFolderNotTheImage) {
    // The folder is swapped for a file only after the fixture has started, so the failure arises
    // when the job tries to save.
    std::filesystem::remove_all(data / "my_pictures");
    data.Write("my_pictures", "a file in the folder's place");
    testing::LogCapture log;
    ASSERT_TRUE(job->Start(Preview("photo.png")));
    ASSERT_TRUE(RunUntil([this] { return !failure.empty(); }));
    EXPECT_EQ(failure, "The picture cannot be saved: the data folder cannot be written.");
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "[OwnPictures] Cannot make a picture from " +
                                 (images / "photo.png").string() + ": Could not make the folder " +
                                 (data / "my_pictures").string() + ": Not a directory"));
    EXPECT_TRUE(pictures->Levels().empty());
    EXPECT_EQ(data.Read("my_pictures"), "a file in the folder's place");
}

TEST_F(OwnPictureJobTest, UnreadableFileFailsWithAMessageAndALogLine) {
    testing::LogCapture log;
    ASSERT_TRUE(job->Start(Preview("broken.png")));
    ASSERT_TRUE(RunUntil([this] { return !failure.empty(); }));
    // The player's message leaves out the path, which only the log line carries.
    EXPECT_EQ(failure, "This file cannot be made into a picture: not a PNG or JPEG image.");
    EXPECT_TRUE(log.Contains(LogType::Error, "[OwnPictures] Cannot make a picture from " +
                                                 (images / "broken.png").string() +
                                                 ": not a PNG or JPEG image"));
    EXPECT_TRUE(pictures->Levels().empty());
}

TEST_F(OwnPictureJobTest, DeletedPictureLeavesTheListAndItsFiles) {
    ASSERT_TRUE(job->Start(Preview("photo.png")));
    ASSERT_TRUE(RunUntil([this] { return finished != nullptr; }));
    EXPECT_EQ(LevelFilesInStore(), 1);
    pictures->Delete(finished);
    EXPECT_TRUE(pictures->Levels().empty());
    EXPECT_EQ(LevelFilesInStore(), 0);
    // A new run shows that the deletion reached the disk and not just the list in memory.
    Start();
    EXPECT_TRUE(pictures->Levels().empty());
}

}  // namespace
}  // namespace tessera
