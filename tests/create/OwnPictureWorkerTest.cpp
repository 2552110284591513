/*
 * Takes image files through the worker to the level files of a picture, or to the reason there are
 * none. A test puts an image in a temporary folder, builds a worker from its path, a detail, a
 * store and an id, and calls Run directly. The build therefore happens on the test's own thread,
 * and the result is read once Run has returned. Bad input must end in an error message, a stop
 * must end as cancelled, and a good image must give files that the game's own reader and parser
 * accept.
 */
#include "create/OwnPictureWorker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageFiles.h"
#include "builder/RasterImageLoader.h"
#include "engine/runtime/FileReader.h"
#include "levels/LevelBytesParser.h"
#include "levels/LevelFileData.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

using testing::TempDir;

// One case of the bad-file test. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits or underscores. The error is a piece of text that the worker's
// message must contain, not the whole message.
struct BadFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

std::vector<std::uint8_t> Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// Halving keeps the start of the file, so the format can still be recognised and the failure comes
// from data that runs out. The parameter is a copy, so the caller's bytes stay whole.
std::vector<std::uint8_t> FirstHalf(std::vector<std::uint8_t> bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// The file cut short where its end marker follows at once, as a download cut off and
// "repaired" by a tool, so that no decoder runs out of bytes before it sees the end.
std::vector<std::uint8_t> CutBeforeEnd(std::vector<std::uint8_t> bytes,
                                       const std::vector<std::uint8_t>& end) {
    bytes.resize(bytes.size() / 2);
    bytes.insert(bytes.end(), end.begin(), end.end());
    return bytes;
}

const std::vector<std::uint8_t> kJpegEnd = {0xff, 0xd9};
// A whole IEND chunk, which carries no data and so is the same in every PNG. Only the image data
// before it is damaged.
const std::vector<std::uint8_t> kPngEnd = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};

// A JPEG whose frame header claims `width` x `height` while its data holds a smaller image.
std::vector<std::uint8_t> JpegClaiming(std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> jpeg = testing::JpegBytes(testing::SyntheticPhoto(320, 240));
    // The bound keeps the furthest write, at i + 8, inside the array. Adding to i rather than
    // subtracting from the size avoids unsigned wrap-around on a short array.
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        // Marks a baseline (0xc0) or progressive (0xc2) frame header. Two bytes of length and one
        // of precision follow the marker, so the height sits at offsets 5 and 6 and the width at 7
        // and 8, high byte first. A width of 6000 is 0x1770, stored as 0x17 and 0x70.
        if (jpeg[i] == 0xff && (jpeg[i + 1] == 0xc0 || jpeg[i + 1] == 0xc2)) {
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            break;
        }
    }
    return jpeg;
}

// GoogleTest finds this function by the argument's namespace when it prints a parameter; without
// it a failure would show the struct's raw bytes.
void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class OwnPictureWorkerBadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(OwnPictureWorkerBadFileTest, FailsWithAReasonAndWritesNothing) {
    TempDir dir;
    // All cases share this .png name, JPEG data included, so the extension says nothing about the
    // content.
    const std::filesystem::path image = dir / "picked.png";
    testing::WriteBytes(image, GetParam().bytes);
    OwnPictureStore store(dir / "my_pictures");
    OwnPictureWorker worker(image, {}, store, "p1");
    worker.Run();
    EXPECT_FALSE(worker.GetResult().Succeeded());
    EXPECT_NE(worker.GetResult().error.find(GetParam().error), std::string::npos)
        << worker.GetResult().error;
    EXPECT_FALSE(std::filesystem::exists(dir / "my_pictures" / "p1.txt"));
}

// The sizes decide which check a case reaches. 9000 x 9000 is 81 million pixels, over the limit of
// 64 megapixels, so its message names the size. 6000 x 5000 is 30 million, within the limit, so
// that JPEG must fail on its missing data instead.
INSTANTIATE_TEST_SUITE_P(
    Files, OwnPictureWorkerBadFileTest,
    ::testing::Values(
        BadFile{"NotAnImage", Text("just some words"), "not a PNG or JPEG image"},
        BadFile{"Empty", {}, "not a readable image"},
        BadFile{"ZeroByZero", testing::PngHeaderOnly(0, 0), "not a readable image"},
        BadFile{"HugeDimensions", testing::PngHeaderOnly(9000, 9000),
                "9000 x 9000 pixels; at most 64 megapixels"},
        BadFile{"TruncatedPixels", testing::PngHeaderOnly(640, 480), "not a readable image"},
        BadFile{"TruncatedJpeg", FirstHalf(testing::JpegBytes(testing::SyntheticPhoto(320, 240))),
                "not a readable image: the file ends before the image does"},
        BadFile{"JpegClaimingMorePixelsThanItHolds", JpegClaiming(6000, 5000),
                "not a readable image: the file ends before the image does"},
        BadFile{"TruncatedJpegWithItsEnd",
                CutBeforeEnd(testing::JpegBytes(testing::SyntheticPhoto(320, 240)), kJpegEnd),
                "not a readable image: the file ends before the image does"},
        BadFile{"TruncatedPng", FirstHalf(testing::PngBytes(testing::SyntheticPhoto(320, 240))),
                "not a readable image"},
        BadFile{"TruncatedPngWithItsEnd",
                CutBeforeEnd(testing::PngBytes(testing::SyntheticPhoto(320, 240)), kPngEnd),
                "not a readable image"},
        BadFile{"JpegHeaderOnly",
                {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0},
                "not a readable image"}),
    [](const auto& info) { return info.param.name; });

TEST(OwnPictureWorkerTest, MissingFileFails) {
    TempDir dir;
    // Nothing is ever written under this name, so the worker must report the failed opening and
    // not a fault in the image.
    OwnPictureWorker worker(dir / "gone.jpg", {}, OwnPictureStore(dir / "out"), "p1");
    worker.Run();
    EXPECT_EQ(worker.GetResult().error, "cannot open the file");
}

// A sparse file: its size is checked before a byte of it is read.
TEST(OwnPictureWorkerTest, AFileOverTheSizeCapIsRefusedUnread) {
    TempDir dir;
    const std::filesystem::path image = dir / "huge.png";
    // The file starts with a PNG header of modest dimensions, so neither an unknown format nor the
    // pixel limit explains the refusal. Resizing then extends it to one byte past the cap.
    testing::WriteBytes(image, testing::PngHeaderOnly(640, 480));
    std::filesystem::resize_file(image, RasterImageLoader::kMaxFileBytes + 1);
    OwnPictureWorker worker(image, {}, OwnPictureStore(dir / "out"), "p1");
    worker.Run();
    EXPECT_EQ(worker.GetResult().error, "the file is larger than 256 MB, too large to read");
}

TEST(OwnPictureWorkerTest, APlainImageHasNothingToColour) {
    TempDir dir;
    // 64 x 64 pixels of three bytes each make 12288 bytes, all white. The image decodes without
    // trouble, so the error has to come from a build that finds no regions.
    testing::TestImage white{64, 64, std::vector<std::uint8_t>(64 * 64 * 3, 255)};
    testing::WritePng(dir / "white.png", white);
    OwnPictureWorker worker(dir / "white.png", {}, OwnPictureStore(dir / "out"), "p1");
    worker.Run();
    EXPECT_EQ(worker.GetResult().error, "the image has no areas to colour");
}

// The parameter picks the format of the source image: true for JPEG, false for PNG.
class OwnPictureWorkerFormatTest : public ::testing::TestWithParam<bool> {};

// The files the worker writes are what the game loads: the bytes pass the game's own parser and
// the level file names them under the mounted folder.
TEST_P(OwnPictureWorkerFormatTest, PhotoBecomesALevelTheGameReads) {
    TempDir dir;
    const bool jpeg = GetParam();
    const std::filesystem::path image = dir / (jpeg ? "photo.jpg" : "photo.png");
    const testing::TestImage photo = testing::SyntheticPhoto(600, 400);
    jpeg ? testing::WriteJpeg(image, photo) : testing::WritePng(image, photo);
    OwnPictureDetail detail;
    detail.colors = 8;
    OwnPictureWorker worker(image, detail, OwnPictureStore(dir / "my_pictures"), "p7");
    worker.Run();
    const OwnPictureWorker::Result& result = worker.GetResult();
    ASSERT_TRUE(result.Succeeded()) << result.error;
    // The long side is scaled to 1024, up as well as down: 600 becomes 1024, and 400 * 1024 / 600
    // = 682.67 is rounded to 683.
    EXPECT_EQ(result.width, 1024);
    EXPECT_EQ(result.height, 683);
    // The colours asked for are an upper limit; a picture may end up with fewer.
    EXPECT_LE(result.colors, 8);
    EXPECT_EQ(worker.Stage(), CreateStage::Done);
    EXPECT_FLOAT_EQ(worker.Progress(), 1.0f);

    std::string error;
    // ReadAll returns an optional, so a file that could not be read fails this comparison too.
    EXPECT_EQ(FileReader::ReadAll(dir / "my_pictures" / "p7.txt", 1024, error),
              "my_p7\nmy_pictures/p7");
    const auto bytes = FileReader::ReadAll(dir / "my_pictures" / "p7_bytes.bytes",
                                           FileReader::kMaxDataBytes, error);
    ASSERT_TRUE(bytes);
    LevelFileData level;
    // The file was read into a string of char, while the parser takes unsigned bytes. The argument
    // points into that string, which must outlive the call.
    ASSERT_TRUE(LevelBytesParser::Parse(
        {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, level, error))
        << error;
    EXPECT_EQ(level.width, 1024);
    EXPECT_GT(level.regions.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Formats, OwnPictureWorkerFormatTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Jpeg" : "Png"; });

// A stop asked for while the build runs ends it at the next stage: nothing is written.
TEST(OwnPictureWorkerTest, StopEndsTheBuildWithoutFiles) {
    TempDir dir;
    testing::WritePng(dir / "photo.png", testing::SyntheticPhoto(300, 300));
    auto worker = std::make_shared<OwnPictureWorker>(dir / "photo.png", OwnPictureDetail{},
                                                     OwnPictureStore(dir / "out"), "p1");
    // Stopping before Run, on the same thread, keeps the outcome free of timing. It also requires
    // the request to be remembered, so Run must not clear it when it starts.
    worker->Stop();
    worker->Run();
    EXPECT_TRUE(worker->GetResult().cancelled);
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "p1_bytes.bytes"));
}

}  // namespace
}  // namespace tessera
