#include "create/OwnPicturePreview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ColoringPages.h"
#include "ImageFiles.h"
#include "create/OwnPictureWorker.h"
#include "engine/runtime/FileReader.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

using testing::TempDir;

// A change of detail previews the image again without reading the file again: the decoded image
// travels from one preview to the next. Without a decoded image, an unreadable file fails.
TEST(OwnPicturePreviewTest, TheNextPreviewOfTheFileReusesTheDecodedImage) {
    TempDir dir;
    const std::filesystem::path image = dir / "photo.png";
    testing::WritePng(image, testing::SyntheticPhoto(900, 600));
    OwnPicturePreview first(image, {});
    first.Run();
    ASSERT_TRUE(first.Error().empty()) << first.Error();
    ASSERT_TRUE(first.DecodedImage());
    EXPECT_EQ(first.Width(), OwnPicturePreview::kLongSide);
    EXPECT_EQ(first.Height(), OwnPicturePreview::kLongSide * 2 / 3);

    std::filesystem::remove(image);
    OwnPictureDetail fewer;
    fewer.colors = OwnPictureDetail::kMinColors;
    OwnPicturePreview second(image, fewer, first.DecodedImage());
    second.Run();
    EXPECT_TRUE(second.Error().empty()) << second.Error();
    EXPECT_EQ(second.Pixels().size(), first.Pixels().size());
    EXPECT_NE(second.Pixels(), first.Pixels()) << "the new detail is what the preview shows";

    OwnPicturePreview unread(image, fewer);
    unread.Run();
    EXPECT_FALSE(unread.Error().empty());
    EXPECT_FALSE(unread.DecodedImage());
}

// A change of detail can stop a preview before its thread has begun: it still ends, as a
// stopped build, and a picture made from it is cancelled with nothing written.
TEST(OwnPicturePreviewTest, APreviewStoppedBeforeItBeganEndsStopped) {
    TempDir dir;
    const std::filesystem::path image = dir / "photo.png";
    testing::WritePng(image, testing::SyntheticPhoto(300, 200));
    auto preview = std::make_shared<OwnPicturePreview>(image, OwnPictureDetail{});
    preview->Stop();
    preview->StartThread();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!preview->IsDone() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(preview->IsDone());
    EXPECT_TRUE(preview->Built().stopped);
    OwnPictureWorker worker(preview, OwnPictureStore(dir / "my_pictures"), "p1");
    worker.Run();
    EXPECT_TRUE(worker.GetResult().cancelled);
    EXPECT_FALSE(std::filesystem::exists(dir / "my_pictures" / "p1_bytes.bytes"));
}

testing::TestImage Inked(const testing::ColoringPageArt& art) {
    testing::TestImage image{art.width, art.height, {}};
    for (const float ink : art.ink) {
        const auto grey = static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - ink)));
        image.rgb.insert(image.rgb.end(), {grey, grey, grey});
    }
    return image;
}

struct Source {
    const char* name;
    // Where the image is, given a folder to write it into.
    std::function<std::filesystem::path(const std::filesystem::path&)> place;
};

void PrintTo(const Source& source, std::ostream* out) {
    *out << source.name;
}

class OwnPicturePreviewSourceTest : public ::testing::TestWithParam<Source> {};

// Through a change of the colour count and then of the region size, each preview is the picture
// its detail makes, drawn whole at the preview's size, and making the picture from it saves that
// very build: what the player saw is what they get.
TEST_P(OwnPicturePreviewSourceTest, ThePictureMadeIsTheOneThePreviewShows) {
    TempDir dir;
    const std::filesystem::path image = GetParam().place(dir.Path());
    const OwnPictureStore store(dir / "my_pictures");
    const std::vector<OwnPictureDetail> details = {{12, OwnPictureDetail::RegionSize::Small},
                                                   {6, OwnPictureDetail::RegionSize::Small},
                                                   {6, OwnPictureDetail::RegionSize::Large}};
    std::shared_ptr<const OwnPicturePreview::Decoded> decoded;
    std::vector<Color32> before;
    std::vector<std::uint8_t> madeBefore;
    for (std::size_t d = 0; d < details.size(); ++d) {
        SCOPED_TRACE(d);
        auto preview = std::make_shared<OwnPicturePreview>(image, details[d], decoded);
        preview->Run();
        ASSERT_TRUE(preview->Error().empty()) << preview->Error();
        decoded = preview->DecodedImage();
        const OwnPictureBuild::Result made = OwnPictureBuild::Run(image, details[d]);
        const OwnPicturePreview::Drawing drawn = OwnPicturePreview::Draw(made.level);
        EXPECT_EQ(preview->Width(), OwnPicturePreview::kLongSide);
        EXPECT_EQ(preview->Height(), drawn.height);
        EXPECT_EQ(preview->Pixels(), drawn.pixels) << "the regions and colours of this detail";
        if (d == 1) {
            EXPECT_NE(preview->Pixels(), before) << "fewer colours show";
        }
        EXPECT_EQ(preview->Pixels() != before, made.bytes != madeBefore)
            << "the preview changes when the picture does";
        before = preview->Pixels();
        madeBefore = made.bytes;

        const std::string id = "p" + std::to_string(d);
        OwnPictureWorker worker(preview, store, id);
        worker.Run();
        ASSERT_TRUE(worker.GetResult().Succeeded()) << worker.GetResult().error;
        std::string error;
        const std::optional<std::string> saved = FileReader::ReadAll(
            store.Folder() / (id + "_bytes.bytes"), FileReader::kMaxDataBytes, error);
        ASSERT_TRUE(saved) << error;
        EXPECT_EQ(std::vector<std::uint8_t>(saved->begin(), saved->end()), made.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, OwnPicturePreviewSourceTest,
    ::testing::Values(Source{"photo",
                             [](const std::filesystem::path&) {
                                 return std::filesystem::path(TESSERA_PHOTO_FIXTURES) /
                                        "chelsea.png";
                             }},
                      Source{"line_drawing",
                             [](const std::filesystem::path& dir) {
                                 testing::WritePng(dir / "house.png", Inked(testing::DrawHouse()));
                                 return dir / "house.png";
                             }}),
    [](const ::testing::TestParamInfo<Source>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera
