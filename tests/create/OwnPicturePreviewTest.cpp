#include "create/OwnPicturePreview.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ImageFiles.h"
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

}  // namespace
}  // namespace tessera
