
/*
 * Checks how a replay of a coloured picture is timed, divided into frames and written as an
 * animated GIF. The pace and frame tests are plain calculations, while the worker tests run a real
 * export on its own thread into a temporary directory and read the file back to compare pixels.
 * The last tests cover the palette limit and the way the writer holds on to its first error until
 * Finish.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "replay/ReplayExportWorker.h"
#include "replay/ReplayGifWriter.h"
#include "replay/ReplayPace.h"
#include "support/GifAnimation.h"
#include "support/LevelBytesWriter.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

using testing::LevelBytesWriter;

struct PaceCase {
    const char* name;
    int regions;
    float seconds;
};

void PrintTo(const PaceCase& c, std::ostream* out) {
    *out << c.name;
}

class ReplayPaceTest : public ::testing::TestWithParam<PaceCase> {};

// The durations fit a tenth of a second per region, held between 5 and 10 seconds: 75 regions take
// 7.5, 12 would take 1.2 and are raised to 5, 3000 are cut to 10. The last region must not show
// before the end, and asking past the end must not count beyond the total.
TEST_P(ReplayPaceTest, FillsThePictureInFiveToTenSeconds) {
    const PaceCase& c = GetParam();
    EXPECT_FLOAT_EQ(ReplayPace::Duration(c.regions), c.seconds);
    EXPECT_EQ(ReplayPace::RegionsShownAfter(0, c.regions), 0);
    EXPECT_LT(ReplayPace::RegionsShownAfter(c.seconds * 0.99f, c.regions), c.regions);
    EXPECT_EQ(ReplayPace::RegionsShownAfter(c.seconds, c.regions), c.regions);
    EXPECT_EQ(ReplayPace::RegionsShownAfter(c.seconds * 2, c.regions), c.regions);
}

INSTANTIATE_TEST_SUITE_P(Regions, ReplayPaceTest,
                         ::testing::Values(PaceCase{"One", 1, 5}, PaceCase{"Few", 12, 5},
                                           PaceCase{"Some", 75, 7.5f}, PaceCase{"Many", 3000, 10}),
                         [](const ::testing::TestParamInfo<PaceCase>& info) {
                             return std::string(info.param.name);
                         });

// Each entry is the number of regions shown in that frame, beginning with the blank picture, so
// three regions need four frames. Large pictures are limited to kMaxSteps steps plus the blank
// frame, with several regions appearing per step.
TEST(ReplayFramesTest, FramesRunFromBlankToFinishedWithoutGoingBack) {
    EXPECT_EQ(ReplayExportWorker::RegionsPerFrame(1), (std::vector<int>{0, 1}));
    EXPECT_EQ(ReplayExportWorker::RegionsPerFrame(3), (std::vector<int>{0, 1, 2, 3}));
    const std::vector<int> many = ReplayExportWorker::RegionsPerFrame(1000);
    ASSERT_EQ(many.size(), static_cast<std::size_t>(ReplayExportWorker::kMaxSteps + 1));
    EXPECT_EQ(many.front(), 0);
    EXPECT_EQ(many.back(), 1000);
    EXPECT_TRUE(std::is_sorted(many.begin(), many.end()));
}

constexpr Color32 kBlack{0, 0, 0};
constexpr Color32 kWhite{255, 255, 255};

class ReplayExportWorkerTest : public ::testing::Test {
protected:
    // Three squares side by side with background between them, the middle one never coloured.
    static std::vector<std::uint8_t> Picture() {
        // The squares cover x 0 to 4, 6 to 10 and 12 to 16 and fill the height of 4. Their region
        // indices are 0, 1 and 2, which is what the export order refers to.
        LevelBytesWriter file;
        file.Header(16, 4, {{255, 0, 0}, {0, 0, 255}});
        file.Regions({LevelBytesWriter::Square(0, 0, 0, 4, 4),
                      LevelBytesWriter::Square(-1, 6, 0, 4, 4),
                      LevelBytesWriter::Square(1, 12, 0, 4, 4)});
        return file.Bytes();
    }

    std::string Export(std::vector<std::uint8_t> bytes, std::vector<int> order) {
        auto worker =
            std::make_shared<ReplayExportWorker>(std::move(bytes), std::move(order), target);
        worker->StartThread();
        // Waits at least 20 seconds before giving up, so a stuck export fails the check below
        // instead of hanging the run.
        for (int i = 0; i < 20000 && !worker->IsFinished(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(worker->IsFinished());
        return worker->ErrorMessage();
    }

    testing::TempDir dir;
    // The fixture does not create the pictures directory, so a successful export also shows that
    // the worker makes it.
    std::filesystem::path target = dir / "pictures" / "two_replay.gif";
};

TEST_F(ReplayExportWorkerTest, FramesGoFromTheBlankPictureToTheFinishedOne) {
    // Region 2 is coloured first and region 0 second, giving three frames: blank, blue on the
    // right, then red on the left as well. The middle square stays white in all of them.
    ASSERT_EQ(Export(Picture(), {2, 0}), "");
    const testing::GifAnimation gif = testing::ReadGifAnimation(target);
    EXPECT_EQ(gif.width, ReplayExportWorker::kLongSide);
    EXPECT_EQ(gif.height, ReplayExportWorker::kLongSide / 4);
    ASSERT_EQ(gif.frames.size(), 3u);
    EXPECT_EQ(gif.delays.back(), ReplayExportWorker::kHoldCentiseconds);
    // Pixel centres in each square and in the gap left of the middle one.
    const auto at = [&](std::size_t frame, int pictureX) {
        // Multiplying before dividing keeps the integer result precise. Picture x 2, 8 and 14 fall
        // inside the squares and 5 in the gap between the first two.
        const int x = pictureX * gif.width / 16;
        return gif.frames[frame][static_cast<std::size_t>(gif.height / 2) * gif.width + x];
    };
    for (std::size_t frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(at(frame, 5), kBlack) << frame;
        EXPECT_EQ(at(frame, 8), kWhite) << frame;
    }
    EXPECT_EQ(at(0, 2), kWhite);
    EXPECT_EQ(at(0, 14), kWhite);
    EXPECT_EQ(at(1, 2), kWhite);
    EXPECT_EQ(at(1, 14), (Color32{0, 0, 255}));
    EXPECT_EQ(at(2, 2), (Color32{255, 0, 0}));
    EXPECT_EQ(at(2, 14), (Color32{0, 0, 255}));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(target.parent_path())) {
        ++files;
    }
    EXPECT_EQ(files, 1u) << "the temporary file stays behind";
}

// Cutting the data short must produce an error message and leave no file at the target, not even a
// partial one.
TEST_F(ReplayExportWorkerTest, ABrokenPictureWritesNothing) {
    std::vector<std::uint8_t> bytes = Picture();
    bytes.resize(30);
    EXPECT_NE(Export(bytes, {0}), "");
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(ReplayGifWriterTest, APaletteOfMoreThanAGifHoldsMapsOntoTheNearestKeptColour) {
    LevelFileData file;
    for (int i = 0; i < 300; ++i) {
        // Reds repeat after 256 colours, so colour 299 has the same red as colour 43.
        file.colors.push_back({static_cast<float>(i % 256) / 255.0f, 0, 0, 1});
    }
    std::vector<int> slots;
    const std::vector<Color32> palette = ReplayExportWorker::Palette(file, slots);
    ASSERT_EQ(palette.size(), static_cast<std::size_t>(ReplayGifWriter::kMaxColors));
    ASSERT_EQ(slots.size(), 300u);
    // Two slots come before the picture's own colours, so a kept colour i sits in slot i + 2.
    EXPECT_EQ(slots[0], 2);
    // Colour 299 is red 43 of 255, kept as colour 43 in slot 45.
    EXPECT_EQ(slots[299], 45);
}

// The constructor and AddFrame only record a problem; its message comes out of Finish, which then
// returns no data. A 2 x 2 frame needs four indices, so three fail, and from then on even a frame
// of the right size is refused.
TEST(ReplayGifWriterTest, RefusesWhatCannotBeAnAnimation) {
    std::string error;
    ReplayGifWriter empty(0, 4, {Color32{}});
    EXPECT_TRUE(empty.Finish(error).empty());
    EXPECT_EQ(error, "An animation needs a size and colours");

    ReplayGifWriter misfit(2, 2, {Color32{}, Color32{255, 255, 255, 255}});
    EXPECT_TRUE(misfit.AddFrame(std::vector<std::uint8_t>(4, 1), 10));
    EXPECT_FALSE(misfit.AddFrame(std::vector<std::uint8_t>(3, 1), 10));
    EXPECT_FALSE(misfit.AddFrame(std::vector<std::uint8_t>(4, 0), 10)) << "after a failure";
    EXPECT_TRUE(misfit.Finish(error).empty());
    EXPECT_EQ(error, "A frame does not have the animation's size");
}

}  // namespace
}  // namespace tessera
