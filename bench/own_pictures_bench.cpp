// The whole game at 1080 x 1920 with GL rendering, started on a data folder that holds a thousand
// of the player's own pictures (copies of a small library picture), from the platform made to the
// settled home screen, and quit from there. Start-up must not grow faster than the number of
// pictures, so the figure is taken on two cores, where a player with many pictures waits most;
// the program limits itself to two cores (and llvmpipe to two threads) unless started with
// --all-cores.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/program/GameScene.h"
#include "app/program/SettledScreen.h"
#include "create/OwnPictureStore.h"
#include "engine/platform/HeadlessPlatform.h"
#include "support/FigureReporter.h"
#include "support/FrameSamples.h"
#include "support/SmallMachine.h"

namespace tessera {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPictures = 1000;
constexpr int kMostFrames = 60 * 60;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A data folder whose own pictures are all the same small picture, listed in the index.
std::filesystem::path WriteDataFolder(int pictures) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("tessera-own-pictures-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    OwnPictureStore store = OwnPictureStore::InDataFolder(data);
    std::ifstream in(std::string(TESSERA_ASSETS_DIR) + "/Pictures/pencil01_bytes.bytes",
                     std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::vector<OwnPictureStore::Entry> entries;
    for (int i = 0; i < pictures; ++i) {
        OwnPictureStore::Entry entry{"p" + std::to_string(i), "pencil", 512, 512, 5};
        const FileWriteResult written = store.WriteLevel(entry.id, bytes);
        if (!written.Written()) {
            std::fprintf(stderr, "own_pictures_bench: %s\n", written.failure.c_str());
        }
        entries.push_back(entry);
    }
    store.WriteIndex(entries);
    return data;
}

void BM_StartWithOwnPictures(benchmark::State& state) {
    const std::filesystem::path data = WriteDataFolder(kPictures);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto platform = std::make_unique<HeadlessPlatform>(
            HeadlessPlatform::Options{.resourcesRoot = TESSERA_ASSETS_DIR,
                                      .persistentDataPath = data,
                                      .render = true,
                                      .screenWidth = 1080,
                                      .screenHeight = 1920,
                                      .antiAliasing = 1});
        GameScene::Build(platform->GetScene());
        if (!SettledScreen::RunUntilSettled(*platform, kMostFrames)) {
            state.SkipWithError("the home screen did not settle");
            break;
        }
        const Clock::time_point settled = Clock::now();
        platform.reset();
        const Clock::time_point quit = Clock::now();
        state.SetIterationTime(Milliseconds(start, quit) / 1000.0);
        bench::RecordFrame("start", Milliseconds(start, settled));
        bench::RecordFrame("quit", Milliseconds(settled, quit));
    }
    std::filesystem::remove_all(data);
}

BENCHMARK(BM_StartWithOwnPictures)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tessera

int main(int argc, char** argv) {
    tessera::bench::InitializeOnSmallMachine(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    using tessera::bench::FigureReporter;
    const std::string cores = " (" + std::to_string(tessera::bench::AllowedCores()) + " cores)";
    FigureReporter::Figure("own_pictures_start_ms_1000", tessera::bench::MedianFrame("start"),
                           "ms" + cores);
    FigureReporter::Figure("own_pictures_quit_ms_1000", tessera::bench::MedianFrame("quit"),
                           "ms" + cores);
    return 0;
}
