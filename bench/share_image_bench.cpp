// Time from asking the screenshot manager for the share image of the largest shipped picture to
// the callback holding it, on the game's share canvas at 1080 x 1920 with GL rendering: the
// picture drawn off screen at its own resolution and read back. The last image is written
// beside the program as share_image.png, to be looked at. The figure that counts is on two cores,
// so the program limits itself to two cores (and llvmpipe to two threads) unless started with
// --all-cores.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/views/ShareCanvasView.h"
#include "engine/platform/HeadlessPlatform.h"
#include "levels/LevelBytesParser.h"
#include "levels/LevelData.h"
#include "share/ScreenshotManager.h"
#include "support/FigureReporter.h"
#include "support/FrameSamples.h"
#include "support/SmallMachine.h"

namespace tessera {
namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path kAssets = TESSERA_ASSETS_DIR;
constexpr const char* kLargestPicture = "Pictures/glass07";
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

std::unique_ptr<LevelFileData> ParseFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    auto data = std::make_unique<LevelFileData>();
    std::string error;
    if (!LevelBytesParser::Parse(bytes, *data, error)) {
        std::fprintf(stderr, "cannot read %s: %s\n", file.c_str(), error.c_str());
        std::exit(1);
    }
    return data;
}

// The share canvas of the game with the largest picture, a third of its regions coloured.
class ShareWorld {
public:
    static ShareWorld& Get() {
        static ShareWorld world;
        return world;
    }

    // One request, timed to its callback; false when no image came.
    bool TimedRequest(double& milliseconds) {
        std::unique_ptr<Texture2D> image;
        Clock::time_point delivered;
        const auto start = Clock::now();
        screenshots_->GetShareableTexture(&level_, [&](std::unique_ptr<Texture2D> texture) {
            image = std::move(texture);
            delivered = Clock::now();
        });
        platform_.RunFrame();
        milliseconds = std::chrono::duration<double, std::milli>(delivered - start).count();
        const bool made = image && image->Width() > 0;
        lastImage_ = std::move(image);
        return made;
    }

    // The last image as the player would share it, for a look.
    void WriteLastImage(const std::filesystem::path& file) const {
        if (!lastImage_) {
            return;
        }
        const std::vector<std::uint8_t> png = lastImage_->EncodeToPNG();
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }

private:
    ShareWorld()
        : platform_({.resourcesRoot = kAssets,
                     .render = true,
                     .screenWidth = kWidth,
                     .screenHeight = kHeight,
                     .antiAliasing = 1}) {
        if (!platform_.Renders()) {
            std::fprintf(stderr, "cannot render with GL\n");
            std::exit(1);
        }
        Scene& scene = platform_.GetScene();
        screenshots_ = scene.CreateObject("screenshots")->AddComponent<ScreenshotManager>();
        ShareCanvasView::Build(scene, *screenshots_);
        level_.levelFile = kLargestPicture;
        level_.SetLevelFileData(
            ParseFile(kAssets / (std::string(kLargestPicture) + "_bytes.bytes")));
        std::set<int>& colored = level_.LevelSaveData().coloredRegions;
        colored.clear();
        for (std::size_t i = 0; i < level_.LevelFileData()->regions.size(); i += 3) {
            colored.insert(static_cast<int>(i));
        }
        platform_.RunFrames(2);
    }

    HeadlessPlatform platform_;
    ScreenshotManager* screenshots_ = nullptr;
    LevelData level_;
    std::unique_ptr<Texture2D> lastImage_;
};

void BM_ShareImage(benchmark::State& state) {
    ShareWorld& world = ShareWorld::Get();
    for (auto _ : state) {
        double ms = 0;
        if (!world.TimedRequest(ms)) {
            state.SkipWithError("a request got no image");
            break;
        }
        bench::RecordFrame("share", ms);
        state.SetIterationTime(ms / 1000.0);
    }
}

BENCHMARK(BM_ShareImage)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace tessera

int main(int argc, char** argv) {
    tessera::bench::InitializeOnSmallMachine(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tessera::ShareWorld::Get().WriteLastImage(std::filesystem::path(argv[0]).parent_path() /
                                              "share_image.png");
    tessera::bench::FigureReporter::Figure(
        "share_image_ms", tessera::bench::MedianFrame("share"),
        "ms (glass07, " + std::to_string(tessera::bench::AllowedCores()) + " cores)");
    return 0;
}
