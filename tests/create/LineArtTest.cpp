#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "builder/Lab.h"
#include "builder/LevelBuilder.h"
#include "builder/LineArtFinder.h"
#include "builder/RasterImageLoader.h"
#include "builder/RegionRaster.h"
#include "create/OwnPictureDetail.h"
#include "level_builder/SvgRasterizer.h"

namespace tessera {
namespace {

// Line art as an emoji draws it: flat fills under thick black strokes, on a 72-unit page.
const char* const kDrawnFace =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 72 72'>"
    "<circle cx='36' cy='36' r='23' fill='#fcea2b' stroke='#000' stroke-width='2'/>"
    "<path d='M26 45 Q36 53 46 45' fill='none' stroke='#000' stroke-width='2'/>"
    "<ellipse cx='28' cy='31' rx='4' ry='5' fill='#fff' stroke='#000' stroke-width='2'/>"
    "<ellipse cx='44' cy='31' rx='4' ry='5' fill='#fff' stroke='#000' stroke-width='2'/>"
    "<rect x='10' y='58' width='52' height='8' rx='2' fill='#61b2e4' stroke='#000' "
    "stroke-width='2'/></svg>";

struct LineArt {
    std::string name;
    // "drawn" or an openmoji code point.
    std::string art;
    // The strokes' colour; scans and compressed images turn black strokes dark grey.
    std::string stroke;
    // Handed over as a lossy JPEG rather than a PNG, with its ringing around every stroke.
    bool jpeg = false;
};

void PrintTo(const LineArt& art, std::ostream* out) {
    *out << art.name;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string ReadSvg(const LineArt& art) {
    std::string svg = kDrawnFace;
    if (art.art != "drawn") {
        std::ifstream file(std::filesystem::path(TESSERA_OPENMOJI_DIR) / (art.art + ".svg"));
        std::ostringstream text;
        text << file.rdbuf();
        svg = text.str();
    }
    svg = ReplaceAll(ReplaceAll(svg, "#000000", art.stroke), "'#000'", "'" + art.stroke + "'");
    return ReplaceAll(svg, "\"#000\"", "\"" + art.stroke + "\"");
}

// The art as the player would hand it over: a 1024-pixel PNG or JPEG file's bytes.
std::vector<std::uint8_t> AsFile(const RgbImage& art, bool jpeg) {
    std::vector<std::uint8_t> rgb;
    for (int row = art.Height() - 1; row >= 0; --row) {
        for (int x = 0; x < art.Width(); ++x) {
            const Rgb c = art.At(x, row);
            rgb.insert(rgb.end(), {c.r, c.g, c.b});
        }
    }
    std::vector<std::uint8_t> file;
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    constexpr int kJpegQuality = 60;
    if (jpeg) {
        stbi_write_jpg_to_func(append, &file, art.Width(), art.Height(), 3, rgb.data(),
                               kJpegQuality);
    } else {
        stbi_write_png_to_func(append, &file, art.Width(), art.Height(), 3, rgb.data(),
                               art.Width() * 3);
    }
    return file;
}

Lab StrokeLab(const std::string& hex) {
    const unsigned value = std::stoul(hex.substr(1), nullptr, 16);
    return Lab::FromRgb(Rgb{static_cast<std::uint8_t>(value >> 16),
                            static_cast<std::uint8_t>(value >> 8),
                            static_cast<std::uint8_t>(value)});
}

class LineArtTest : public ::testing::TestWithParam<LineArt> {};

// The strokes must stay lines whatever path the colours take: the drawn fills of the art, or
// k-means as for a photo.
TEST_P(LineArtTest, ThickDarkStrokesOfAPngBecomeLinesNotBlackRegions) {
    const std::string svg = ReadSvg(GetParam());
    if (svg.find(GetParam().stroke) == std::string::npos) {
        GTEST_SKIP() << "the openmoji art is not installed";
    }
    RgbImage drawn;
    std::string error;
    ASSERT_TRUE(SvgRasterizer::Rasterize(svg, 1024, drawn, error)) << error;
    RgbImage art;
    ASSERT_TRUE(RasterImageLoader::Decode(AsFile(drawn, GetParam().jpeg), 1024, art, error))
        << error;
    const Lab stroke = StrokeLab(GetParam().stroke);

    for (const BuildOptions::Palette palette :
         {BuildOptions::Palette::Auto, BuildOptions::Palette::Photo}) {
        BuildOptions options = OwnPictureDetail{}.ToBuildOptions();
        options.palette = palette;
        const Level level = LevelBuilder::Build(art, options).level;
        const Grid<std::int32_t> cover = RegionRaster::Draw(level);
        long strokes = 0;
        long strokesInDarkRegions = 0;
        for (std::size_t i = 0; i < art.Size(); ++i) {
            if (Lab::FromRgb(drawn[i]).DistanceSquared(stroke) > 9) {
                continue;
            }
            ++strokes;
            const std::int32_t region = cover[i];
            if (region >= 0 && level.regions[region].colorIndex >= 0 &&
                LineArtFinder::IsStrokeColor(level.colors[level.regions[region].colorIndex])) {
                ++strokesInDarkRegions;
            }
        }
        ASSERT_GT(strokes, 1000);
        EXPECT_LT(strokesInDarkRegions, strokes / 50)
            << "palette " << static_cast<int>(palette) << ": " << strokesInDarkRegions << " of "
            << strokes << " stroke pixels are in regions to colour dark";
    }
}

INSTANTIATE_TEST_SUITE_P(Art, LineArtTest,
                         ::testing::Values(LineArt{"DrawnBlack", "drawn", "#000000"},
                                           LineArt{"DrawnGrey", "drawn", "#3d3d3d"},
                                           LineArt{"CatGrey", "1F431", "#474747"},
                                           LineArt{"GrinBlack", "1F600", "#000000"},
                                           LineArt{"GrinGrey", "1F600", "#3d3d3d"},
                                           LineArt{"GrinGreyJpeg", "1F600", "#3d3d3d", true}),
                         [](const auto& info) { return info.param.name; });

// The photograph the benchmark makes a picture of: bark in shade, thin dark streaks among light
// ones, that the player colours rather than sees drawn as lines.
TEST(LineArtFinderTest, APhotographsDarkAreasStayToColour) {
    RgbImage photo;
    std::string error;
    if (!RasterImageLoader::Load(TESSERA_PHOTO, 1024, photo, error)) {
        GTEST_SKIP() << "the photograph is not installed: " << error;
    }
    EXPECT_FALSE(LineArtFinder::LooksDrawn(photo));
    const Level level = LevelBuilder::Build(photo, OwnPictureDetail{}.ToBuildOptions()).level;
    const Grid<std::int32_t> cover = RegionRaster::Draw(level);
    std::size_t dark = 0;
    std::size_t darkAsLines = 0;
    std::size_t lines = 0;
    for (std::size_t i = 0; i < cover.Size(); ++i) {
        lines += cover[i] < 0 ? 1 : 0;
        if (LineArtFinder::IsStrokeColor(photo[i])) {
            ++dark;
            darkAsLines += cover[i] < 0 ? 1 : 0;
        }
    }
    ASSERT_GT(dark, cover.Size() / 10);
    // Every region has its outline; shadows drawn as lines would be far more of the dark pixels.
    const double darkShare = static_cast<double>(darkAsLines) / static_cast<double>(dark);
    const double lineShare = static_cast<double>(lines) / static_cast<double>(cover.Size());
    EXPECT_LT(darkShare, std::max(0.1, 1.5 * lineShare))
        << darkAsLines << " of " << dark << " dark pixels the photograph's shadows are drawn as "
        << "lines, against " << lines << " of " << cover.Size() << " pixels in all";
}

TEST(LineArtFinderTest, KeepsDarkAreasWiderThanAStroke) {
    // A 20-pixel stroke and an 80-pixel dark block of the same colour on a 200-pixel picture.
    ClassMap classes(200, 200, 0);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            if ((x >= 20 && x < 40) || (x >= 100 && x < 180 && y >= 60 && y < 140)) {
                classes.At(x, y) = 1;
            }
        }
    }
    const std::vector<Rgb> fills = {{240, 200, 40}, {10, 10, 12}};
    LineArtFinder::Apply(fills, 30, classes);
    EXPECT_EQ(classes.At(30, 100), kLineClass);
    EXPECT_EQ(classes.At(140, 100), 1);
    EXPECT_EQ(classes.At(101, 100), 1) << "the block's edge belongs to the block";
    EXPECT_EQ(classes.At(70, 100), 0);
}

}  // namespace
}  // namespace tessera
