// The player's own image made into a picture in the whole game scene at 1080 x 1920 with GL
// rendering: from the file chosen and "Make picture" pressed to the end of the first frame of
// the colouring screen that shows it, for 1024-pixel line art at the tab's first settings (a page
// of flat fills under black strokes and a colouring page of black strokes on white) and a
// 2048-pixel photo (a CC-BY-SA photograph of Debian's lomiri-wallpapers-20.04, scaled and saved as
// JPEG) at Small regions and 24 colours. While the worker builds, every frame is timed: the
// longest is the stall the player could feel; the frame that takes the finished picture and opens
// its colouring screen is reported on its own. The figures that count are on two cores, so the
// program limits itself to two cores (and llvmpipe to two threads) unless started with
// --all-cores.
#include <benchmark/benchmark.h>
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../tests/create/ColoringPages.h"
#include "app/program/GameScene.h"
#include "builder/Lab.h"
#include "builder/LevelBuilder.h"
#include "builder/RasterImageLoader.h"
#include "builder/RegionRaster.h"
#include "create/OwnPictureDetail.h"
#include "create/OwnPictureJob.h"
#include "create/OwnPictures.h"
#include "engine/platform/HeadlessPlatform.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "screens/CreateScreen.h"
#include "support/FigureReporter.h"
#include "support/FrameSamples.h"
#include "support/SmallMachine.h"
#include "ui/ScreenManager.h"

namespace tessera {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kLineArtSide = 1024;
constexpr int kPhotoSide = 2048;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A colouring page as a 1024-pixel PNG: flat fills under thick black strokes, anti-aliased by
// 4 x 4 supersampling.
std::filesystem::path WriteLineArt(const std::filesystem::path& folder) {
    struct Disc {
        double x, y, r;
        std::uint8_t fill[3];
    };
    const Disc discs[] = {{0.5, 0.5, 0.42, {252, 234, 43}},   {0.36, 0.4, 0.09, {255, 255, 255}},
                          {0.64, 0.4, 0.09, {255, 255, 255}}, {0.5, 0.66, 0.14, {234, 90, 71}},
                          {0.2, 0.18, 0.1, {97, 178, 228}},   {0.82, 0.82, 0.12, {177, 204, 51}}};
    constexpr double kStroke = 0.022;
    auto sample = [&](double u, double v, double rgb[3]) {
        rgb[0] = rgb[1] = rgb[2] = 255;
        for (const Disc& disc : discs) {
            const double d = std::hypot(u - disc.x, v - disc.y);
            if (d <= disc.r + kStroke / 2) {
                const bool stroke = d >= disc.r - kStroke / 2;
                for (int c = 0; c < 3; ++c) {
                    rgb[c] = stroke ? 0 : disc.fill[c];
                }
            }
        }
    };
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kLineArtSide) * kLineArtSide * 3);
    for (int y = 0; y < kLineArtSide; ++y) {
        for (int x = 0; x < kLineArtSide; ++x) {
            double sum[3] = {0, 0, 0};
            for (int s = 0; s < 16; ++s) {
                double rgb[3];
                sample((x + (s % 4 + 0.5) / 4) / kLineArtSide,
                       (y + (s / 4 + 0.5) / 4) / kLineArtSide, rgb);
                for (int c = 0; c < 3; ++c) {
                    sum[c] += rgb[c] / 16;
                }
            }
            for (int c = 0; c < 3; ++c) {
                pixels[(static_cast<std::size_t>(y) * kLineArtSide + x) * 3 + c] =
                    static_cast<std::uint8_t>(std::lround(sum[c]));
            }
        }
    }
    const std::filesystem::path file = folder / "colouring_page.png";
    stbi_write_png(file.c_str(), kLineArtSide, kLineArtSide, 3, pixels.data(), kLineArtSide * 3);
    return file;
}

std::filesystem::path WriteColoringPage(const std::filesystem::path& folder,
                                        const testing::ColoringPageArt& art,
                                        const std::string& name) {
    std::vector<std::uint8_t> grey;
    grey.reserve(art.ink.size());
    for (const float ink : art.ink) {
        grey.push_back(static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - ink))));
    }
    const std::filesystem::path file = folder / (name + ".png");
    stbi_write_png(file.c_str(), art.width, art.height, 1, grey.data(), art.width);
    return file;
}

const testing::ColoringPageStyle kColoringPageStyles[] = {
    {4, true, 8}, {4, false, 6}, {12, true, 10}, {2, true, 6}, {3, true, 4}};

// Over the colouring pages and every region size: the enclosed areas that came out as colourable
// regions of their own, against all there were.
double ColoringPageAreasFound(const std::filesystem::path& folder) {
    int areas = 0;
    int found = 0;
    int page = 0;
    for (const testing::ColoringPageStyle& style : kColoringPageStyles) {
        const testing::ColoringPageArt art = testing::DrawColoringPage(style);
        const std::filesystem::path file =
            WriteColoringPage(folder, art, "page" + std::to_string(page++));
        RgbImage image;
        std::string error;
        if (!RasterImageLoader::Load(file.string(), OwnPictureDetail::kLongSide, image, error)) {
            return 0;
        }
        for (const auto size :
             {OwnPictureDetail::RegionSize::Small, OwnPictureDetail::RegionSize::Medium,
              OwnPictureDetail::RegionSize::Large}) {
            const Level level =
                LevelBuilder::Build(image, OwnPictureDetail{12, size}.ToBuildOptions()).level;
            const Grid<std::int32_t> regions = RegionRaster::Draw(level);
            std::set<std::int32_t> distinct;
            for (const auto& [x, y] : art.areas) {
                const std::int32_t region = regions.At(x, art.height - 1 - y);
                if (region >= 0 && level.regions[region].colorIndex >= 0) {
                    distinct.insert(region);
                }
            }
            areas += static_cast<int>(art.areas.size());
            found += static_cast<int>(distinct.size());
        }
    }
    return areas == 0 ? 0 : 100.0 * found / areas;
}

// The photograph scaled so its longer side is 2048 pixels, as a phone's camera roll holds it.
std::filesystem::path WritePhoto(const std::filesystem::path& folder) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* source = stbi_load(TESSERA_PHOTO, &width, &height, &channels, 3);
    if (!source) {
        return {};
    }
    const double scale = static_cast<double>(kPhotoSide) / std::max(width, height);
    const int outWidth = static_cast<int>(std::lround(width * scale));
    const int outHeight = static_cast<int>(std::lround(height * scale));
    std::vector<std::uint8_t> scaled(static_cast<std::size_t>(outWidth) * outHeight * 3);
    stbir_resize_uint8(source, width, height, 0, scaled.data(), outWidth, outHeight, 0, 3);
    stbi_image_free(source);
    const std::filesystem::path file = folder / "photo.jpg";
    stbi_write_jpg(file.c_str(), outWidth, outHeight, 3, scaled.data(), 90);
    return file;
}

class CreateWorld {
public:
    static CreateWorld& Get() {
        static CreateWorld world;
        return world;
    }

    const std::filesystem::path& Folder() const { return folder_; }

    struct Timing {
        double toFrameMs = 0;
        // The longest frame that ended with the worker still building.
        double longestBuildingFrameMs = 0;
        // The frame in which the finished picture is listed and its colouring screen opened.
        double handOverFrameMs = 0;
        // The longest of the colouring screen's next frames: what drawing it costs here.
        double colouringFrameMs = 0;
    };

    // One picture made from the file at this detail and shown; false when it did not reach the
    // colouring screen.
    bool TimedRun(const std::filesystem::path& image, const OwnPictureDetail& detail,
                  Timing& timing) {
        CreateScreen& create = *platform_.GetScene().FindObjectOfType<CreateScreen>();
        ScreenManager::Instance()->Show("main");
        Settle();
        const auto start = Clock::now();
        create.ChooseFile(image);
        create.SetRegionSize(detail.regionSize);
        create.ChangeColors(detail.colors - create.Detail().colors);
        create.MakePicture();
        timing = {};
        bool building = true;
        const auto deadline = start + std::chrono::seconds(60);
        while (Clock::now() < deadline) {
            const auto frameStart = Clock::now();
            platform_.RunFrame();
            const auto frameEnd = Clock::now();
            const double frameMs = Milliseconds(frameStart, frameEnd);
            if (building) {
                building = create.job->IsRunning();
                double& slot = building ? timing.longestBuildingFrameMs : timing.handOverFrameMs;
                slot = std::max(slot, frameMs);
            }
            if (Shown()) {
                timing.toFrameMs = Milliseconds(start, frameEnd);
                timing.colouringFrameMs = LongestFrame(kColouringFrames);
                return true;
            }
            // The worker runs on wall-clock time; an idle frame costs nothing here.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

private:
    CreateWorld()
        : folder_(MakeFolder()),
          platform_({.resourcesRoot = TESSERA_ASSETS_DIR,
                     .persistentDataPath = (folder_ / "data").string(),
                     .render = true,
                     .screenWidth = kWidth,
                     .screenHeight = kHeight}) {
        if (!platform_.Renders()) {
            std::fprintf(stderr, "cannot render with GL\n");
            std::exit(1);
        }
        GameScene::Build(platform_.GetScene());
        Settle();
    }

    static std::filesystem::path MakeFolder() {
        std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("tessera-own-image-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "data");
        return folder;
    }

    ~CreateWorld() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    void Settle() { platform_.RunFrames(90); }

    static constexpr int kColouringFrames = 10;

    double LongestFrame(int frames) {
        double longest = 0;
        for (int i = 0; i < frames; ++i) {
            const auto frameStart = Clock::now();
            platform_.RunFrame();
            longest = std::max(longest, Milliseconds(frameStart, Clock::now()));
        }
        return longest;
    }

    // The colouring screen with the new picture loaded: the frame just run drew it.
    bool Shown() const {
        GameManager* game = GameManager::Instance();
        LevelData* level = game ? game->ActiveLevelData() : nullptr;
        return ScreenManager::Instance()->CurrentScreenId() == "game" && level &&
               level->LevelFileData() && OwnPictures::Instance()->EntryFor(level);
    }

    std::filesystem::path folder_;
    HeadlessPlatform platform_;
};

void Runs(benchmark::State& state, const std::string& name, const std::filesystem::path& image,
          const OwnPictureDetail& detail = {}) {
    if (image.empty()) {
        state.SkipWithError("the photograph is not installed (scripts/setup)");
        return;
    }
    for (auto _ : state) {
        CreateWorld::Timing timing;
        if (!CreateWorld::Get().TimedRun(image, detail, timing)) {
            state.SkipWithError("the picture did not reach the colouring screen");
            break;
        }
        bench::RecordFrame(name, timing.toFrameMs);
        bench::RecordFrame("stall", timing.longestBuildingFrameMs);
        bench::RecordFrame("hand_over", timing.handOverFrameMs);
        bench::RecordFrame("colouring", timing.colouringFrameMs);
        state.SetIterationTime(timing.toFrameMs / 1000.0);
    }
}

void BM_LineArtToPlayable(benchmark::State& state) {
    static const std::filesystem::path image = WriteLineArt(CreateWorld::Get().Folder());
    Runs(state, "lineart", image);
}

void BM_ColoringPageToPlayable(benchmark::State& state) {
    static const std::filesystem::path image = WriteColoringPage(
        CreateWorld::Get().Folder(), testing::DrawColoringPage({}), "colouring_page_ink");
    Runs(state, "lineart", image);
}

void BM_PhotoToPlayable(benchmark::State& state) {
    static const std::filesystem::path image = WritePhoto(CreateWorld::Get().Folder());
    // The most a player can ask of a photo: the smallest regions and the most colours.
    Runs(state, "photo", image,
         {OwnPictureDetail::kMaxColors, OwnPictureDetail::RegionSize::Small});
}

// The public-domain photographs of scikit-image's data set (Debian's python3-skimage).
constexpr const char* kFixturePhotos[] = {"astronaut.png", "chelsea.png", "coffee.png",
                                          "motorcycle_left.png"};

// Mean CIEDE2000 between the finished picture and the photo at the builder's working size, over
// the pixels the regions cover (the lines between them are the picture's, not the photo's).
double FilledDifference(const Level& level, const RgbImage& photo) {
    const Grid<std::int32_t> owners = RegionRaster::Draw(level);
    double sum = 0;
    long counted = 0;
    for (std::size_t i = 0; i < owners.Size(); ++i) {
        const int color = owners[i] >= 0 ? level.regions[owners[i]].colorIndex : -1;
        if (color >= 0) {
            sum += Lab::FromRgb(level.colors[color]).DeltaE2000(Lab::FromRgb(photo[i]));
            ++counted;
        }
    }
    return counted == 0 ? 0.0 : sum / static_cast<double>(counted);
}

// How the fixture photos come out at 24 colours and Medium regions, as the Create tab makes them.
void BM_PhotoPictureQuality(benchmark::State& state) {
    const OwnPictureDetail detail{OwnPictureDetail::kMaxColors,
                                  OwnPictureDetail::RegionSize::Medium};
    for (auto _ : state) {
        for (const char* name : kFixturePhotos) {
            const std::filesystem::path file = std::filesystem::path(TESSERA_PHOTO_FIXTURES) / name;
            RgbImage photo;
            std::string error;
            if (!RasterImageLoader::Load(file.string(), OwnPictureDetail::kLongSide, photo,
                                         error)) {
                state.SkipWithError("the fixture photos are not installed (scripts/setup)");
                return;
            }
            const LevelBuilder::Result built = LevelBuilder::Build(photo, detail.ToBuildOptions());
            const auto colourable =
                std::count_if(built.level.regions.begin(), built.level.regions.end(),
                              [](const LevelRegion& region) { return region.colorIndex >= 0; });
            bench::RecordFrame("photo_de2000", FilledDifference(built.level, photo));
            bench::RecordFrame("photo_regions", static_cast<double>(colourable));
        }
    }
}

BENCHMARK(BM_PhotoPictureQuality)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LineArtToPlayable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColoringPageToPlayable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PhotoToPlayable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tessera

int main(int argc, char** argv) {
    tessera::bench::InitializeOnSmallMachine(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    using tessera::bench::FigureReporter;
    const std::string cores = " (" + std::to_string(tessera::bench::AllowedCores()) + " cores)";
    FigureReporter::Figure("own_image_to_playable_ms_lineart",
                           tessera::bench::MedianFrame("lineart"), "ms" + cores);
    FigureReporter::Figure("own_lineart_areas_found",
                           tessera::ColoringPageAreasFound(tessera::CreateWorld::Get().Folder()),
                           "% of enclosed areas that became regions");
    FigureReporter::Figure("own_image_to_playable_ms_photo", tessera::bench::MedianFrame("photo"),
                           "ms" + cores);
    auto longest = [](const std::string& name) {
        const std::vector<double>& samples = tessera::bench::FrameSamples()[name];
        return samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end());
    };
    const std::vector<double>& differences = tessera::bench::FrameSamples()["photo_de2000"];
    FigureReporter::Figure(
        "own_photo_fidelity_de2000",
        differences.empty()
            ? 0.0
            : std::accumulate(differences.begin(), differences.end(), 0.0) / differences.size(),
        "mean dE2000 of the filled photos, 24 colours, Medium");
    FigureReporter::Figure("own_photo_regions_medium", tessera::bench::MedianFrame("photo_regions"),
                           "regions, median of the photos at Medium");
    FigureReporter::Figure("own_image_ui_stall_ms", longest("stall"),
                           "ms, longest frame while building" + cores);
    // Not a stall of the build: the frame that opens the colouring screen, as a tap on a
    // library tile does.
    FigureReporter::Figure("own_image_hand_over_frame_ms", tessera::bench::MedianFrame("hand_over"),
                           "ms, frame that lists the picture and opens it" + cores);
    FigureReporter::Figure("own_image_colouring_frame_ms", tessera::bench::MedianFrame("colouring"),
                           "ms, the longest of the colouring screen's next frames" + cores);
    return 0;
}
