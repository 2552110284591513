#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "builder/ArtAnalyser.h"
#include "builder/DistanceTransform.h"
#include "builder/Lab.h"
#include "builder/LevelBuilder.h"
#include "builder/PhotoSegmenter.h"
#include "builder/QualityGate.h"
#include "builder/RasterImageLoader.h"
#include "builder/RegionRaster.h"
#include "create/OwnPictureDetail.h"

namespace tessera {
namespace {

using RegionSize = OwnPictureDetail::RegionSize;

// A window of a public-domain photo of scikit-image's data set (Debian's python3-skimage) at
// the Create tab's working size, in the photo's own top-down coordinates: a quarter of the photo
// keeps the builds quick under the sanitizers while the regions keep their real size.
struct PhotoCrop {
    const char* name;
    const char* file;
    int left;
    int top;
};

constexpr int kCropSide = 512;

constexpr PhotoCrop kCrops[] = {{"Astronaut", "astronaut.png", 300, 0},
                                {"Cat", "chelsea.png", 256, 84},
                                {"Coffee", "coffee.png", 256, 84},
                                {"Motorcycle", "motorcycle_left.png", 300, 100}};

std::ostream& operator<<(std::ostream& out, const PhotoCrop& crop) {
    return out << crop.name;
}

bool LoadCrop(const PhotoCrop& crop, RgbImage& out) {
    const std::filesystem::path file = std::filesystem::path(TESSERA_PHOTO_FIXTURES) / crop.file;
    RgbImage photo;
    std::string error;
    if (!std::filesystem::exists(file) ||
        !RasterImageLoader::Load(file.string(), OwnPictureDetail::kLongSide, photo, error)) {
        return false;
    }
    out = RgbImage(kCropSide, kCropSide);
    for (int y = 0; y < kCropSide; ++y) {
        for (int x = 0; x < kCropSide; ++x) {
            // The image's row 0 is its bottom row.
            out.At(x, kCropSide - 1 - y) =
                photo.At(crop.left + x, photo.Height() - 1 - (crop.top + y));
        }
    }
    return true;
}

Level Build(const RgbImage& photo, int colors, RegionSize size) {
    return LevelBuilder::Build(photo, OwnPictureDetail{colors, size}.ToBuildOptions()).level;
}

int CountColorable(const Level& level) {
    int count = 0;
    for (const LevelRegion& region : level.regions) {
        count += region.colorIndex >= 0 ? 1 : 0;
    }
    return count;
}

double LargestShare(const Level& level) {
    const Grid<std::int32_t> owners = RegionRaster::Draw(level);
    std::vector<long> areas(level.regions.size(), 0);
    for (const std::int32_t owner : owners.Cells()) {
        if (owner >= 0 && level.regions[owner].colorIndex >= 0) {
            ++areas[owner];
        }
    }
    long largest = 0;
    for (const long area : areas) {
        largest = std::max(largest, area);
    }
    return static_cast<double>(largest) / static_cast<double>(owners.Size());
}

class OwnPicturePhotoTest : public ::testing::TestWithParam<PhotoCrop> {
protected:
    void SetUp() override {
        if (!LoadCrop(GetParam(), photo_)) {
            GTEST_SKIP() << "the fixture photos are not installed (python3-skimage, scripts/setup)";
        }
    }

    RgbImage photo_;
};

// What a player expects of a photo at every region size: smaller sizes give more regions, no region
// takes a large part of the picture, every region can be tapped and every colour told apart, and
// every colour the photo was quantised to has regions to paint.
TEST_P(OwnPicturePhotoTest, RegionsFollowTheSizeAndEveryColourHasRegions) {
    constexpr int kColors = OwnPictureDetail::kMaxColors;
    std::vector<int> counts;
    for (const RegionSize size : {RegionSize::Small, RegionSize::Medium, RegionSize::Large}) {
        SCOPED_TRACE(static_cast<int>(size));
        const Level level = Build(photo_, kColors, size);
        counts.push_back(CountColorable(level));
        EXPECT_LE(LargestShare(level), PhotoSegmenter::kMaxRegionShare);
        for (const std::string& problem : QualityGate::Problems(QualityGate::Measure(level))) {
            ADD_FAILURE() << problem;
        }
        if (size == RegionSize::Medium) {
            const BuildOptions options = OwnPictureDetail{kColors, size}.ToBuildOptions();
            const ArtAnalyser::Analysis analysis =
                ArtAnalyser::Analyse(photo_, options, options.minRegionArea);
            EXPECT_EQ(level.colors.size(), analysis.fills.size());
        }
    }
    // Where a photo is all fine detail, regions as small as the tap allows bound Small.
    EXPECT_GT(counts[0], counts[1]);
    EXPECT_GT(counts[1], counts[2] * 3 / 2);
}

INSTANTIATE_TEST_SUITE_P(FixturePhotos, OwnPicturePhotoTest, ::testing::ValuesIn(kCrops),
                         [](const auto& info) { return std::string(info.param.name); });

// Mean CIEDE2000 between the filled picture and the photo over the pixels its regions cover.
double FilledDifference(const Level& level, const RgbImage& photo) {
    const Grid<std::int32_t> owners = RegionRaster::Draw(level);
    double sum = 0;
    long covered = 0;
    for (std::size_t i = 0; i < owners.Size(); ++i) {
        const int color = owners[i] >= 0 ? level.regions[owners[i]].colorIndex : -1;
        if (color >= 0) {
            sum += Lab::FromRgb(level.colors[color]).DeltaE2000(Lab::FromRgb(photo[i]));
            ++covered;
        }
    }
    return covered == 0 ? 1000.0 : sum / static_cast<double>(covered);
}

// Filled in, the photos look like themselves: the regions' borders lie where the photo's colour
// changes and each colour is the one its pixels look closest to, at 24 colours and Medium.
TEST(OwnPicturePhotoFidelityTest, TheFilledPicturesStayCloseToThePhotos) {
    constexpr double kMaxMeanDifference = 7.0;
    double sum = 0;
    for (const PhotoCrop& crop : kCrops) {
        RgbImage photo;
        if (!LoadCrop(crop, photo)) {
            GTEST_SKIP() << "the fixture photos are not installed (python3-skimage, scripts/setup)";
        }
        const double difference =
            FilledDifference(Build(photo, OwnPictureDetail::kMaxColors, RegionSize::Medium), photo);
        RecordProperty(crop.name, std::to_string(difference));
        sum += difference;
    }
    EXPECT_LE(sum / std::size(kCrops), kMaxMeanDifference);
}

// A player can fill every part of a photo: what no region covers is the thin lines between
// regions, and where several meet; a piece of a region that the gaps between colours cut off
// belongs to a neighbour rather than becoming a black patch. In all, less than an 8 × 8 square
// lies farther from every region than half a line's width.
TEST_P(OwnPicturePhotoTest, NoPatchIsLeftThatCannotBeFilled) {
    constexpr float kMaxLineHalfWidth = 2.5f;
    constexpr long kMaxPatchPixels = 64;
    for (const RegionSize size : {RegionSize::Medium, RegionSize::Large}) {
        SCOPED_TRACE(static_cast<int>(size));
        const Level level = Build(photo_, OwnPictureDetail::kMaxColors, size);
        const Grid<std::int32_t> owners = RegionRaster::Draw(level);
        Grid<std::uint8_t> filled(owners.Width(), owners.Height(), 0);
        for (std::size_t i = 0; i < owners.Size(); ++i) {
            filled[i] = owners[i] >= 0 && level.regions[owners[i]].colorIndex >= 0 ? 1 : 0;
        }
        const Grid<float> distances = DistanceTransform::Compute(filled);
        const auto patch = std::count_if(distances.Cells().begin(), distances.Cells().end(),
                                         [&](float d) { return d > kMaxLineHalfWidth; });
        EXPECT_LE(patch, kMaxPatchPixels);
    }
}

// The colour of the region at a point of the crop, top-down, or -1 on a line.
int ColorAt(const Level& level, const Grid<std::int32_t>& owners, int x, int y) {
    const std::int32_t owner = owners.At(x, level.height - 1 - y);
    return owner < 0 ? -1 : level.regions[owner].colorIndex;
}

// Even at the fewest colours the face is not painted the colour of the wall behind it.
TEST(OwnPicturePhotoFaceTest, TheFaceKeepsAColourOfItsOwnAgainstTheWall) {
    RgbImage photo;
    if (!LoadCrop(PhotoCrop{"Astronaut", "astronaut.png", 300, 0}, photo)) {
        GTEST_SKIP() << "the fixture photos are not installed (python3-skimage, scripts/setup)";
    }
    const Level level = Build(photo, OwnPictureDetail::kMinColors, RegionSize::Medium);
    const Grid<std::int32_t> owners = RegionRaster::Draw(level);
    const int cheek = ColorAt(level, owners, 86, 240);
    const int forehead = ColorAt(level, owners, 140, 160);
    const int wall = ColorAt(level, owners, 366, 106);
    ASSERT_GE(wall, 0);
    EXPECT_GE(cheek, 0);
    EXPECT_GE(forehead, 0);
    EXPECT_NE(cheek, wall);
    EXPECT_NE(forehead, wall);
}

}  // namespace
}  // namespace tessera
