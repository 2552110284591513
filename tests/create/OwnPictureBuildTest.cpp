/*
 * Makes the same poster twice, once through the command line and once through the store and
 * worker, and compares the two level files byte for byte. A second test hands the command line
 * argument sets it must refuse. Each test has a temporary folder of its own, holding both the
 * source image and the output.
 */
#include "create/OwnPictureBuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ImageFiles.h"
#include "create/OwnPictureWorker.h"
#include "engine/runtime/FileReader.h"
#include "level_builder/LevelBuilderCli.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

using testing::TempDir;

// Flat fills a little off-grid, so that the region size and the colour count both matter.
testing::TestImage Poster() {
    testing::TestImage image{400, 300, {}};
    for (int y = 0; y < image.height; ++y) {
        // The order of the choices decides overlaps: at (140, 65) the pixel lies 85 from the
        // disc's centre and inside the band, and the disc wins. The dot touches neither.
        for (int x = 0; x < image.width; ++x) {
            const bool disc = std::hypot(x - 140.0, y - 150.0) < 90;
            const bool band = y > 40 && y < 70;
            const bool dot = std::hypot(x - 320.0, y - 220.0) < 9;
            const std::uint8_t r = disc ? 230 : band ? 40 : dot ? 200 : 90;
            const std::uint8_t g = disc ? 180 : band ? 120 : dot ? 30 : 160;
            const std::uint8_t b = disc ? 40 : band ? 210 : dot ? 60 : 90;
            image.rgb.insert(image.rgb.end(), {r, g, b});
        }
    }
    return image;
}

// An unreadable file marks the test as failed but still returns an empty string, so the caller
// carries on.
std::string Read(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> bytes =
        FileReader::ReadAll(file, FileReader::kMaxDataBytes, error);
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or("");
}

// One choice in two spellings, which must agree: `regions` for the command line, `size` for the
// worker.
struct Setting {
    const char* regions;
    OwnPictureDetail::RegionSize size;
    int colors;
};

TEST(OwnPictureBuildTest, TheCommandLineMakesTheSameLevelBytesAsTheCreateTab) {
    TempDir dir;
    const std::filesystem::path image = dir / "poster.png";
    testing::WritePng(image, Poster());
    for (const Setting& setting : {Setting{"small", OwnPictureDetail::RegionSize::Small, 6},
                                   Setting{"large", OwnPictureDetail::RegionSize::Large, 24}}) {
        SCOPED_TRACE(setting.regions);
        std::ostringstream out;
        std::ostringstream err;
        // Both rounds write under the same folder and id, so each must be compared before the next
        // begins.
        ASSERT_EQ(LevelBuilderCli::Run({"build", image.string(), "--regions", setting.regions,
                                        "--colors", std::to_string(setting.colors), "--out",
                                        (dir / "cli").string(), "--id", "poster"},
                                       out, err),
                  0)
            << err.str();

        // The last argument names the picture in the store, hence "small_bytes.bytes" below. Run
        // is called directly here, so the result can be read on the next line.
        OwnPictureStore store(dir / "tab");
        OwnPictureWorker worker(image, {setting.colors, setting.size}, store, setting.regions);
        worker.Run();
        ASSERT_TRUE(worker.GetResult().Succeeded()) << worker.GetResult().error;

        const std::string tab = Read(dir / "tab" / (std::string(setting.regions) + "_bytes.bytes"));
        // Two empty files would compare equal and prove nothing.
        ASSERT_FALSE(tab.empty());
        EXPECT_EQ(Read(dir / "cli" / "Pictures" / "poster_bytes.bytes"), tab);
    }
}

TEST(OwnPictureBuildTest, TheCommandLineRefusesWhatTheTabCannotAsk) {
    TempDir dir;
    const std::filesystem::path image = dir / "poster.png";
    testing::WritePng(image, Poster());
    // The first three hold a value out of range; the others join a valid region size with a
    // further option.
    const std::vector<std::vector<std::string>> misuses = {
        {"--regions", "tiny"},
        {"--regions", "small", "--colors", "4"},
        {"--regions", "small", "--colors", "25"},
        {"--regions", "medium", "--min-area", "50"},
        {"--regions", "medium", "--palette", "photo"},
        {"--regions", "large", "--size", "512"},
    };
    for (const std::vector<std::string>& options : misuses) {
        std::vector<std::string> args = {"build", image.string(), "--out", dir.Path().string()};
        args.insert(args.end(), options.begin(), options.end());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(LevelBuilderCli::Run(args, out, err), 2) << options.back();
        EXPECT_NE(err.str().find("usage:"), std::string::npos) << err.str();
    }
    // Refusal must come before any output: a successful build makes this folder under `--out`.
    EXPECT_FALSE(std::filesystem::exists(dir / "Pictures"));
}

}  // namespace
}  // namespace tessera
