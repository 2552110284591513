/*
 * Draws synthetic colouring pages, writes them as image files, and checks that the levels built
 * from them have the regions the drawing shows. The art carries ink coverage for each pixel along
 * with sample points inside its areas. A page passes through a writer, RasterImageLoader and
 * LevelBuilder, and RegionRaster then turns the level back into a grid where the sample points are
 * looked up. Two further tests cover the suggested palette by itself and the pictures that must
 * not be taken for colouring pages.
 */
#include "builder/ColoringPage.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stb_image_write.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ColoringPages.h"
#include "ImageFiles.h"
#include "builder/DistanceTransform.h"
#include "builder/Lab.h"
#include "builder/LevelBuilder.h"
#include "builder/RasterImageLoader.h"
#include "builder/RegionRaster.h"
#include "create/OwnPictureBuild.h"
#include "create/OwnPictureDetail.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

using testing::ColoringPageArt;
using testing::ColoringPageStyle;
using testing::TempDir;

// Blends from white paper at ink 0 to inkGrey at ink 1. Half coverage with an inkGrey of 110 gives
// 255 - 72.5 = 182.5, rounded to 183.
std::uint8_t Grey(float ink, int inkGrey) {
    return static_cast<std::uint8_t>(std::lround(255.0f - ink * static_cast<float>(255 - inkGrey)));
}

// The page as `channels` 8-bit channels: grey, grey and alpha, RGB or RGBA. With alpha the paper
// is transparent and the ink's coverage is its alpha, as a drawing program exports strokes.
void WriteEightBit(const std::filesystem::path& file, const ColoringPageArt& art, int channels,
                   int inkGrey) {
    std::vector<std::uint8_t> pixels;
    // The even counts, 2 and 4, are the layouts with an alpha channel.
    const bool alpha = channels % 2 == 0;
    for (const float ink : art.ink) {
        // With alpha, even the bare paper carries the ink's grey and differs only in being
        // transparent. A loader that ignored alpha would see one solid sheet of ink.
        const std::uint8_t grey = alpha ? static_cast<std::uint8_t>(inkGrey) : Grey(ink, inkGrey);
        for (int c = 0; c < (alpha ? channels - 1 : channels); ++c) {
            pixels.push_back(grey);
        }
        if (alpha) {
            pixels.push_back(static_cast<std::uint8_t>(std::lround(ink * 255.0f)));
        }
    }
    stbi_write_png(file.string().c_str(), art.width, art.height, channels, pixels.data(),
                   art.width * channels);
}

// Goes through libpng because stb_image_write produces PNG files with 8 bits a channel only.
void WriteSixteenBitGrey(const std::filesystem::path& file, const ColoringPageArt& art,
                         int inkGrey) {
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves this function only,
    // not the calling test.
    ASSERT_TRUE(out);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, art.width, art.height, 16, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(art.width) * 2);
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            const float ink = art.ink[static_cast<std::size_t>(y) * art.width + x];
            // Multiplying by 257 spreads an 8-bit grey over the 16-bit range: 255 becomes 65535
            // and 110 becomes 28270, so full ink is the same shade as in the 8-bit files.
            const auto value = static_cast<std::uint16_t>(
                std::lround(65535.0f - ink * static_cast<float>(65535 - inkGrey * 257)));
            // PNG stores 16-bit samples with the high byte first, so the bytes are split by hand,
            // whatever the machine's own order.
            row[2 * x] = static_cast<std::uint8_t>(value >> 8);
            row[2 * x + 1] = static_cast<std::uint8_t>(value);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

void WriteJpeg(const std::filesystem::path& file, const ColoringPageArt& art, int inkGrey) {
    testing::TestImage image{art.width, art.height, {}};
    for (const float ink : art.ink) {
        const std::uint8_t grey = Grey(ink, inkGrey);
        image.rgb.insert(image.rgb.end(), {grey, grey, grey});
    }
    testing::WriteJpeg(file, image);
}

struct Page {
    const char* name;
    ColoringPageStyle style;
    int inkGrey;
    // A std::function, so that both the plain writer functions and the capturing lambda from
    // EightBit fit.
    std::function<void(const std::filesystem::path&, const ColoringPageArt&, int)> write;
};

// GoogleTest finds this overload by argument type and prints the page's name in messages instead
// of the raw bytes of the struct.
void PrintTo(const Page& page, std::ostream* out) {
    *out << page.name;
}

// Fixes the channel count to give WriteEightBit the signature that Page expects. The count is
// captured by value because the lambda outlives this call.
auto EightBit(int channels) {
    return [channels](const std::filesystem::path& file, const ColoringPageArt& art, int ink) {
        WriteEightBit(file, art, channels, ink);
    };
}

class ColoringPageTest : public ::testing::TestWithParam<Page> {};

// Every enclosed area is a region of its own to colour, the one behind the gap included; the
// strokes are the lines between them, and the suggested colours are told apart and not white.
TEST_P(ColoringPageTest, EachEnclosedAreaBecomesARegionWithItsOwnSuggestedColour) {
    const Page& page = GetParam();
    const ColoringPageArt art = testing::DrawColoringPage(page.style);
    TempDir dir;
    // The name stays page.png for the JPEG page too, so loading has to go by the file's content,
    // not its extension.
    const std::filesystem::path file = dir / "page.png";
    page.write(file, art, page.inkGrey);
    RgbImage image;
    std::string error;
    ASSERT_TRUE(RasterImageLoader::Load(file.string(), OwnPictureDetail::kLongSide, image, error))
        << error;
    ASSERT_TRUE(ColoringPage::IsColoringPage(image));

    const OwnPictureDetail detail{6, OwnPictureDetail::RegionSize::Medium};
    const LevelBuilder::Result built = LevelBuilder::Build(image, detail.ToBuildOptions());
    const Level& level = built.level;
    const Grid<std::int32_t> regions = RegionRaster::Draw(level);
    std::set<std::int32_t> found;
    for (const auto& [x, y] : art.areas) {
        // Art rows run from the top down and the region grid from the bottom up, hence the flipped
        // y. Coordinates are otherwise used as they are, which relies on the level having the same
        // size as the art.
        const std::int32_t region = regions.At(x, art.height - 1 - y);
        // A negative entry is a line, not a region, and must stop the test before it is used as an
        // index.
        ASSERT_GE(region, 0) << "no region at " << x << ", " << y;
        EXPECT_GE(level.regions[region].colorIndex, 0) << "blank at " << x << ", " << y;
        found.insert(region);
    }
    // Two sample points in one region leave the set smaller than the list, which is how a leak
    // through a gap in a stroke shows up.
    EXPECT_EQ(found.size(), art.areas.size()) << "areas spilled into each other";
    int colorable = 0;
    for (const LevelRegion& region : level.regions) {
        colorable += region.colorIndex >= 0 ? 1 : 0;
    }
    // The set above only proves that the sampled areas are separate. This count also catches extra
    // colourable regions, such as a stroke or a stray scrap of paper that became one.
    EXPECT_EQ(colorable, static_cast<int>(art.areas.size()));
    // Six is the colour count asked for in detail: four areas would get four colours, and nine
    // would share six.
    EXPECT_EQ(level.colors.size(), std::min<std::size_t>(art.areas.size(), 6))
        << "one suggestion an area";
    const Lab white = Lab::FromRgb({255, 255, 255});
    for (std::size_t a = 0; a < level.colors.size(); ++a) {
        EXPECT_GE(Lab::FromRgb(level.colors[a]).DeltaE2000(white), 8.0f);
        for (std::size_t b = a + 1; b < level.colors.size(); ++b) {
            EXPECT_GE(Lab::FromRgb(level.colors[a]).DeltaE2000(Lab::FromRgb(level.colors[b])),
                      8.0f);
        }
    }
    // Repeats the build from the file itself, so loading and building also have to succeed
    // together under the same detail.
    EXPECT_TRUE(OwnPictureBuild::Run(file, detail).Succeeded()) << "the Create tab makes it";
}

// The last argument turns each page's name into the end of its test name, so the names must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Pages, ColoringPageTest,
    ::testing::Values(Page{"binary_grey", {4, false, 6}, 0, EightBit(1)},
                      Page{"antialiased_rgb", {4, true, 8}, 0, EightBit(3)},
                      Page{"thick_outlines", {12, true, 10}, 0, EightBit(3)},
                      Page{"grey_pen", {3, true, 8}, 110, EightBit(3)},
                      Page{"sixteen_bit_grey", {4, true, 8}, 0, WriteSixteenBitGrey},
                      Page{"strokes_on_transparent_grey", {4, true, 4}, 0, EightBit(2)},
                      Page{"strokes_on_transparent_rgba", {4, true, 8}, 30, EightBit(4)},
                      Page{"jpeg", {4, true, 8}, 0, WriteJpeg}),
    [](const ::testing::TestParamInfo<Page>& info) { return std::string(info.param.name); });

struct Drawing {
    const char* name;
    ColoringPageArt (*draw)(const ColoringPageStyle&);
};

void PrintTo(const Drawing& drawing, std::ostream* out) {
    *out << drawing.name;
}

class ColoringPageDrawingTest : public ::testing::TestWithParam<Drawing> {};

// A colouring page a player would try, at the fewest colours and at a dozen, at every region
// size: each area a region of its own, and areas facing each other across a stroke suggested
// colours the eye tells apart.
TEST_P(ColoringPageDrawingTest, NeighbouringAreasAreSuggestedDifferentColours) {
    const ColoringPageArt art = GetParam().draw({});
    TempDir dir;
    const std::filesystem::path file = dir / "page.png";
    WriteEightBit(file, art, 1, 0);
    RgbImage image;
    std::string error;
    ASSERT_TRUE(RasterImageLoader::Load(file.string(), OwnPictureDetail::kLongSide, image, error))
        << error;
    // The picture is loaded once and built six times, for two colour counts at three region sizes.
    for (const int colors : {OwnPictureDetail::kMinColors, 12}) {
        for (const auto size :
             {OwnPictureDetail::RegionSize::Small, OwnPictureDetail::RegionSize::Medium,
              OwnPictureDetail::RegionSize::Large}) {
            SCOPED_TRACE(::testing::Message()
                         << colors << " colours, size " << static_cast<int>(size));
            const Level level =
                LevelBuilder::Build(image, OwnPictureDetail{colors, size}.ToBuildOptions()).level;
            const Grid<std::int32_t> regions = RegionRaster::Draw(level);
            // Filled in the order of art.areas, because art.neighbours refers to areas by their
            // position in that list.
            std::vector<int> colorOf;
            for (const auto& [x, y] : art.areas) {
                const std::int32_t region = regions.At(x, art.height - 1 - y);
                ASSERT_GE(region, 0) << "no region at " << x << ", " << y;
                colorOf.push_back(level.regions[region].colorIndex);
                // Stops the test on a blank area, since the index is used on level.colors further
                // down.
                ASSERT_GE(colorOf.back(), 0) << "blank at " << x << ", " << y;
            }
            for (const auto& [a, b] : art.neighbours) {
                const Lab first = Lab::FromRgb(level.colors[colorOf[a]]);
                const Lab second = Lab::FromRgb(level.colors[colorOf[b]]);
                // Only areas that face each other are compared. Others may share a colour, which
                // they must when there are more areas than colours.
                EXPECT_GE(first.DeltaE2000(second), 8.0f) << "areas " << a << " and " << b;
            }
        }
    }
}

// Where strokes meet at a narrow angle, or overlap, and where a shape is too small to be a region,
// the picture's lines keep to the drawn ink: no paper becomes a blot of line a player cannot fill.
// A small shape of its own is a region as long as the region size allows, then left out.
TEST_P(ColoringPageDrawingTest, LinesKeepToTheInk) {
    const ColoringPageArt art = GetParam().draw({});
    TempDir dir;
    const std::filesystem::path file = dir / "page.png";
    WriteEightBit(file, art, 1, 0);
    RgbImage image;
    std::string error;
    ASSERT_TRUE(RasterImageLoader::Load(file.string(), OwnPictureDetail::kLongSide, image, error))
        << error;
    Grid<std::uint8_t> ink(art.width, art.height, 0);
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            // Flipped while it is filled, so that ink and everything computed from it line up with
            // the region grid index by index. Pixels more than half covered count as ink.
            ink.At(x, art.height - 1 - y) =
                art.ink[static_cast<std::size_t>(y) * art.width + x] > 0.5f;
        }
    }
    // Gives each pixel its distance to the nearest inked one, with the inked pixels themselves at
    // zero.
    const Grid<float> toInk = DistanceTransform::Compute(ink);
    for (const auto size :
         {OwnPictureDetail::RegionSize::Small, OwnPictureDetail::RegionSize::Medium,
          OwnPictureDetail::RegionSize::Large}) {
        SCOPED_TRACE(static_cast<int>(size));
        const Level level =
            LevelBuilder::Build(image, OwnPictureDetail{12, size}.ToBuildOptions()).level;
        const Grid<std::int32_t> regions = RegionRaster::Draw(level);
        long blots = 0;
        for (std::size_t i = 0; i < regions.Size(); ++i) {
            // A blot is a pixel that belongs to no region yet lies more than 2.5 pixels from the
            // ink. The allowance lets lines run slightly wider than the drawn strokes.
            blots += regions[i] < 0 && toInk[i] > 2.5f ? 1 : 0;
        }
        EXPECT_EQ(blots, 0);
        // Below each small shape, past its stroke, lies the area around it.
        for (const auto& [x, y] : art.specks) {
            const std::int32_t inside = regions.At(x, art.height - 1 - y);
            // Since the grid is flipped, subtracting 26 moves that many pixels down the page, out
            // of the small shape and across its stroke.
            const std::int32_t around = regions.At(x, art.height - 1 - y - 26);
            ASSERT_GE(inside, 0);
            EXPECT_GE(level.regions[inside].colorIndex, 0);
            // Checks both directions: at Large the small shape must have merged into the area
            // around it, and at Small and Medium it must still be a region of its own.
            EXPECT_EQ(inside == around, size == OwnPictureDetail::RegionSize::Large)
                << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, ColoringPageDrawingTest,
                         ::testing::Values(Drawing{"house", testing::DrawHouse},
                                           Drawing{"flower", testing::DrawFlower}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColoringPageSuggestionsTest, AreToldApartAndNeitherWhiteNorBlack) {
    const Lab white = Lab::FromRgb({255, 255, 255});
    const Lab black = Lab::FromRgb({0, 0, 0});
    for (const int colors : {OwnPictureDetail::kMinColors, 12, OwnPictureDetail::kMaxColors}) {
        SCOPED_TRACE(colors);
        const std::vector<Rgb> palette = ColoringPage::Palette(colors);
        // Fatal, so that a palette of the wrong length is reported as such before its colours are
        // compared.
        ASSERT_EQ(palette.size(), static_cast<std::size_t>(colors));
        for (std::size_t a = 0; a < palette.size(); ++a) {
            const Lab lab = Lab::FromRgb(palette[a]);
            EXPECT_GE(lab.DeltaE2000(white), 10.0f);
            // The distance asked for from black is three times that from white, so dark
            // suggestions are ruled out far sooner than pale ones.
            EXPECT_GE(lab.DeltaE2000(black), 30.0f);
            // Starting at a + 1 compares each pair once and never a colour with itself, whose
            // distance would be zero.
            for (std::size_t b = a + 1; b < palette.size(); ++b) {
                EXPECT_GE(lab.DeltaE2000(Lab::FromRgb(palette[b])), 8.0f) << a << " and " << b;
            }
        }
    }
}

// Flat colour art and photographs keep their own colours: only ink on paper is a colouring page.
TEST(ColoringPageSuggestionsTest, OnlyInkOnPaperIsAColoringPage) {
    const testing::TestImage photo = testing::SyntheticPhoto(400, 300);
    RgbImage image(photo.width, photo.height);
    for (std::size_t i = 0; i < image.Size(); ++i) {
        // The photo holds interleaved bytes, three to a pixel, so pixel i starts at byte 3 * i.
        image[i] = Rgb{photo.rgb[3 * i], photo.rgb[3 * i + 1], photo.rgb[3 * i + 2]};
    }
    EXPECT_FALSE(ColoringPage::IsColoringPage(image));
    RgbImage poster(400, 300, Rgb{240, 200, 40});
    for (int x = 0; x < 400; ++x) {
        // Paints a black band ten pixels high across the full width. The poster then has something
        // like a stroke, but on yellow instead of white paper, which must not be enough.
        for (int y = 140; y < 150; ++y) {
            poster.At(x, y) = Rgb{0, 0, 0};
        }
    }
    EXPECT_FALSE(ColoringPage::IsColoringPage(poster));
    // The opposite case: clean white paper with no stroke on it at all.
    RgbImage blank(400, 300, Rgb{255, 255, 255});
    EXPECT_FALSE(ColoringPage::IsColoringPage(blank)) << "no ink";
}

}  // namespace
}  // namespace tessera
