/*
 * Finishes a picture by taps, then checks its replay and its GIF export, both on the screen and in
 * the exported file. The first test goes through the works screen, watches the replay to its end
 * and compares the GIF's frames pixel by pixel. The second starts the replay from the
 * level-complete view and leaves it with the back key, and the third makes sure that a
 * half-coloured picture offers neither replay nor export. The fixture points XDG_PICTURES_DIR at a
 * temporary folder before the game starts and puts the old value back once the game is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameStart.h"
#include "Player.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Color32.h"
#include "engine/render/PngCodec.h"
#include "engine/runtime/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "replay/ReplayExportWorker.h"
#include "replay/ReplayExporter.h"
#include "replay/ReplayNotice.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayScreen.h"
#include "support/GifAnimation.h"
#include "support/TempDir.h"
#include "ui/ScreenManager.h"

namespace tessera::testing {
namespace {

const char* const kPicture = "mosaic01";

// Both colour checks ignore alpha and allow no tolerance: 254 in one channel is neither white nor
// black.
bool IsWhite(Color32 c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}

bool IsBlack(Color32 c) {
    return c.r == 0 && c.g == 0 && c.b == 0;
}

// A finished picture replayed and exported through taps only, in the game as it ships, with
// the gallery in a folder of the test's own.
class ReplayPlayTest : public ::testing::Test {
protected:
    ReplayPlayTest() {
        const char* kept = std::getenv("XDG_PICTURES_DIR");
        // Copied into a string before setenv, which may overwrite or free what getenv pointed to.
        // An empty optional means that the variable was not set at all, which is not the same as
        // set to an empty text.
        keptPictures_ = kept ? std::optional<std::string>(kept) : std::nullopt;
        ::setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
    }

    ~ReplayPlayTest() override {
        // The game is taken down while the variable still names the test's folder, player before
        // platform because the player refers to it. The temporary folders are members, so they
        // outlast this body.
        player.reset();
        platform.reset();
        if (keptPictures_) {
            ::setenv("XDG_PICTURES_DIR", keptPictures_->c_str(), 1);
        } else {
            ::unsetenv("XDG_PICTURES_DIR");
        }
    }

    void StartGame(const std::string& run) {
        StartShippedGame(platform, player, data.Path(), shots / run);
    }

    LevelData* Picture() {
        for (LevelData* level : GameManager::Instance()->AllLevels()) {
            if (level->Id() == kPicture) {
                return level;
            }
        }
        // Reports the missing picture without ending the test, since ASSERT needs a function that
        // returns nothing.
        ADD_FAILURE() << "no picture " << kPicture;
        return nullptr;
    }

    ReplayScreen* Replay() { return platform->GetScene().FindObjectOfType<ReplayScreen>(); }

    std::string Notice() {
        auto* notice = platform->GetScene().FindObjectOfType<ReplayNotice>();
        // The message counts only while its container is visible; a faded-out notice reads as
        // empty, whatever text it still holds.
        return notice->container->Alpha() > 0 ? notice->message->GetText() : "";
    }

    std::vector<std::filesystem::path> Exported() const {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        // With the error code given, a folder that does not exist yields no entries instead of
        // throwing, so an export that wrote nothing shows up as an empty list.
        for (const auto& entry : std::filesystem::directory_iterator(pictures / "Tessera", error)) {
            files.push_back(entry.path());
        }
        return files;
    }

    // Colours the whole picture and opens its choices on the works screen.
    void FinishAndOpenOnTheWorksScreen() {
        ASSERT_TRUE(player->ShowCategory("Patterns"));
        ASSERT_TRUE(player->TapTile(kPicture));
        ASSERT_TRUE(player->ColourEveryRegion());
        ASSERT_TRUE(player->TapNamed("library_button"));
        ASSERT_TRUE(player->ShowSubScreen("works"));
        ASSERT_TRUE(player->TapTile(kPicture));
        ASSERT_TRUE(player->Settle());
        ASSERT_EQ(player->TopPopupId(), GameManager::LevelSelectedPopupId);
    }

    TempDir data;
    TempDir pictures;
    const std::filesystem::path shots = std::filesystem::path(TESSERA_E2E_SHOTS_DIR) / "replay";
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Player> player;

private:
    std::optional<std::string> keptPictures_;
};

TEST_F(ReplayPlayTest, AFinishedPictureReplaysAndExportsItsColouring) {
    ASSERT_NO_FATAL_FAILURE(StartGame("replay"));
    ASSERT_NO_FATAL_FAILURE(FinishAndOpenOnTheWorksScreen());
    ASSERT_TRUE(player->Find("replay_button"));
    ASSERT_TRUE(player->Find("export_button"));
    player->Shot("works_offers_replay");

    // Watched to the end, half way through looking half done.
    ASSERT_TRUE(player->TapNamed("replay_button"));
    ASSERT_EQ(player->CurrentScreenId(), ReplayScreen::ScreenId);
    ReplayScreen* replay = Replay();
    const int regions = replay->RegionCount();
    EXPECT_EQ(regions, static_cast<int>(Picture()->LevelSaveData().coloredRegions.size()));
    // Integer division: with 9 regions this stops once 4 or more are shown, and the checks below
    // then want fewer than 9 and a replay still running.
    ASSERT_TRUE(platform->RunUntil([&] { return replay->RegionsShown() >= regions / 2; }, 2000));
    EXPECT_TRUE(replay->IsPlaying());
    EXPECT_LT(replay->RegionsShown(), regions);
    player->Shot("replay_mid");
    // Steps are a few frames apart, which a wait for rest would take for the end.
    ASSERT_TRUE(platform->RunUntil([&] { return !replay->IsPlaying(); }, 2000));
    ASSERT_TRUE(player->Settle());
    EXPECT_FALSE(replay->IsPlaying());
    EXPECT_EQ(replay->RegionsShown(), regions);
    player->Shot("replay_end");
    ASSERT_TRUE(player->TapNamed("stop_button"));
    ASSERT_TRUE(player->Settle());
    EXPECT_EQ(player->CurrentScreenId(), "main");
    EXPECT_TRUE(Picture()->LevelSaveData().isCompleted) << "replaying leaves the picture as it is";

    // Exported, then read back frame by frame.
    ASSERT_TRUE(player->TapTile(kPicture));
    ASSERT_TRUE(player->Settle());
    ASSERT_TRUE(player->TapNamed("export_button"));
    ASSERT_TRUE(
        platform->RunUntil([] { return !ReplayExporter::Instance()->IsExporting(); }, 100000));
    // The export's end and the notice are separate things: these frames give the notice time to
    // show before its text is read.
    platform->RunFrames(30);
    EXPECT_EQ(Notice(), ReplayExporter::SavedMessage);
    player->Shot("export_notice");
    const std::vector<std::filesystem::path> files = Exported();
    // Has to be an ASSERT, as the first file is opened below. It also proves that one export
    // leaves one file.
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    EXPECT_TRUE(name.starts_with(std::string(kPicture) + "_replay_")) << name;
    EXPECT_TRUE(name.ends_with(".gif")) << name;

    const GifAnimation gif = ReadGifAnimation(files[0]);
    // Only the longer side is fixed, so the check holds for upright and wide pictures alike.
    EXPECT_EQ(std::max(gif.width, gif.height), ReplayExportWorker::kLongSide);
    ASSERT_EQ(gif.frames.size(), ReplayExportWorker::RegionsPerFrame(regions).size());
    const std::vector<Color32>& first = gif.frames.front();
    const std::vector<Color32>& last = gif.frames.back();
    // Counts the pixels that start white and end coloured. More than a quarter of the picture must
    // do so: of 8000 pixels, at least 2001. Black pixels, and white ones that stay white, do not
    // count.
    std::size_t blank = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(IsWhite(first[i]) || IsBlack(first[i])) << "the first frame is uncoloured";
        blank += IsWhite(first[i]) && !IsWhite(last[i]) ? 1 : 0;
    }
    EXPECT_GT(blank, first.size() / 4) << "the last frame is coloured";
    // Once a pixel takes its colour it keeps it, and every frame adds some.
    for (std::size_t f = 1; f < gif.frames.size(); ++f) {
        // Compares each frame with the one before. A pixel that differs must have been white and
        // must already have the red value of the last frame. One going from white to (200, 40, 40)
        // in frame 3 passes if the last frame's red is 200; if it changed again in frame 5, it
        // would no longer have been white before, and fail. A frame that changes nothing fails
        // too.
        std::size_t changed = 0;
        for (std::size_t i = 0; i < first.size(); ++i) {
            const Color32 before = gif.frames[f - 1][i];
            const Color32 now = gif.frames[f][i];
            if (before.r != now.r || before.g != now.g || before.b != now.b) {
                EXPECT_TRUE(IsWhite(before)) << "frame " << f << " pixel " << i;
                EXPECT_EQ(now.r, last[i].r);
                ++changed;
            }
        }
        EXPECT_GT(changed, 0u) << "frame " << f;
    }
    // The codec takes the bottom row first.
    std::vector<Color32> middle;
    const std::vector<Color32>& shown = gif.frames[gif.frames.size() / 2];
    // Copies whole rows, last one first. For a frame 4 wide and 3 high, that is pixels 8 to 11,
    // then 4 to 7, then 0 to 3. The cast comes before the multiplication, so the offset is not
    // worked out in int.
    for (int y = gif.height - 1; y >= 0; --y) {
        middle.insert(middle.end(), shown.begin() + static_cast<std::ptrdiff_t>(y) * gif.width,
                      shown.begin() + static_cast<std::ptrdiff_t>(y + 1) * gif.width);
    }
    const std::vector<std::uint8_t> png = PngCodec::Encode(gif.width, gif.height, middle, false);
    // An ofstream creates no folders; this one is the folder of the "replay" run, where the
    // earlier shots have already gone.
    std::ofstream(shots / "replay" / "export_middle_frame.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// The level-complete view offers the replay at once; its end offers to play it again, and
// leaving it, by the back key too, leads home rather than to the finished level's card.
TEST_F(ReplayPlayTest, TheLevelCompleteViewReplaysAndTheEndPlaysAgain) {
    ASSERT_NO_FATAL_FAILURE(StartGame("from_card"));
    ASSERT_TRUE(player->ShowCategory("Patterns"));
    ASSERT_TRUE(player->TapTile(kPicture));
    ASSERT_TRUE(player->ColourEveryRegion());
    ASSERT_TRUE(player->Settle());
    player->Shot("card_offers_replay");
    ASSERT_TRUE(player->TapNamed("card_replay_button"));
    ASSERT_EQ(player->CurrentScreenId(), ReplayScreen::ScreenId);
    ReplayScreen* replay = Replay();
    // The button belongs to the end of the replay, so it must be missing while the replay runs,
    // here and again after the restart below.
    EXPECT_FALSE(player->Find("play_again_button"));
    ASSERT_TRUE(platform->RunUntil([&] { return !replay->IsPlaying(); }, 2000));
    ASSERT_TRUE(player->Settle());
    player->Shot("replay_play_again");
    ASSERT_TRUE(player->TapNamed("play_again_button"));
    // The same screen object starts over: playing again, with fewer regions shown than the full
    // count it had reached.
    EXPECT_TRUE(replay->IsPlaying());
    EXPECT_LT(replay->RegionsShown(), replay->RegionCount());
    EXPECT_FALSE(player->Find("play_again_button"));

    player->PressBack();
    EXPECT_EQ(player->CurrentScreenId(), "main");
    // An empty back stack means that neither the replay nor the finished level is left to step
    // back into. The quit check shows that this key press was used up by leaving the replay and
    // did not also count as back on the home screen.
    EXPECT_TRUE(ScreenManager::Instance()->BackStack().empty());
    EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(ReplayPlayTest, APictureInProgressOffersNoReplay) {
    ASSERT_NO_FATAL_FAILURE(StartGame("in_progress"));
    ASSERT_TRUE(player->ShowCategory("Patterns"));
    ASSERT_TRUE(player->TapTile(kPicture));
    const auto& regions = Picture()->LevelFileData()->regions;
    const auto colourable = std::find_if(regions.begin(), regions.end(),
                                         [](const RegionData& r) { return r.colorIndex >= 0; });
    // Checked before the iterator is used, as a picture without a colourable region would give the
    // end.
    ASSERT_NE(colourable, regions.end());
    ASSERT_TRUE(player->ColourRegion(*colourable));
    player->PressBack();
    ASSERT_TRUE(player->Settle());
    ASSERT_TRUE(player->ShowSubScreen("works"));
    ASSERT_TRUE(player->TapTile(kPicture));
    ASSERT_TRUE(player->Settle());
    // This comes first because Find also gives null when the popup is not open; only with the
    // popup known to be there do the two missing buttons mean anything.
    ASSERT_TRUE(player->Find("continue_button"));
    EXPECT_FALSE(player->Find("replay_button"));
    EXPECT_FALSE(player->Find("export_button"));
}

}  // namespace
}  // namespace tessera::testing
