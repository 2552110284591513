// One frame of the debug console at 1080 x 1920 with GL rendering while its log is full (500
// lines) and takes one more line: the oldest line's element is reused, the list laid out again
// and the screen drawn; and, for comparison, a frame in which nothing changes. The figure that
// counts is on two cores, so the program limits itself to two cores (and llvmpipe to two threads)
// unless started with --all-cores.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "app/views/DebugConsoleView.h"
#include "debug/GameDebugManager.h"
#include "debug/LogView.h"
#include "engine/platform/HeadlessPlatform.h"
#include "support/FigureReporter.h"
#include "support/FrameSamples.h"
#include "support/SmallMachine.h"

namespace tessera {
namespace {

using Clock = std::chrono::steady_clock;

class ConsoleWorld {
public:
    static ConsoleWorld& Get() {
        static ConsoleWorld world;
        return world;
    }

    double TimedFrame() {
        const auto start = Clock::now();
        platform_.RunFrame();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    double TimedLine() {
        const auto start = Clock::now();
        GameDebugManager::Log("MobileAdsManager", "Network error: line " + std::to_string(next_++));
        platform_.RunFrame();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

private:
    ConsoleWorld()
        : platform_({.resourcesRoot = TESSERA_ASSETS_DIR,
                     .render = true,
                     .screenWidth = 1080,
                     .screenHeight = 1920,
                     .antiAliasing = 1}) {
        GameDebugManager* console = DebugConsoleView::Build(platform_.GetScene());
        console->EnableDebugging();
        platform_.RunFrame();
        while (next_ < static_cast<int>(LogView::kMaxLines)) {
            GameDebugManager::Log("MobileAdsManager",
                                  "Waiting for internet connection... " + std::to_string(next_++));
        }
        platform_.RunFrames(3);
    }

    HeadlessPlatform platform_;
    int next_ = 0;
};

void BM_FullLogTakesALine(benchmark::State& state) {
    ConsoleWorld& world = ConsoleWorld::Get();
    for (auto _ : state) {
        const double ms = world.TimedLine();
        bench::RecordFrame("console", ms);
        state.SetIterationTime(ms / 1000.0);
    }
}

// For comparison: a frame of the same full log in which nothing changes.
void BM_FullLogIdleFrame(benchmark::State& state) {
    ConsoleWorld& world = ConsoleWorld::Get();
    for (auto _ : state) {
        const double ms = world.TimedFrame();
        bench::RecordFrame("idle", ms);
        state.SetIterationTime(ms / 1000.0);
    }
}

BENCHMARK(BM_FullLogTakesALine)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FullLogIdleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace tessera

int main(int argc, char** argv) {
    tessera::bench::InitializeOnSmallMachine(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tessera::bench::FigureReporter::Figure(
        "console_full_log_line_frame_ms", tessera::bench::MedianFrame("console"),
        "ms (500 lines, " + std::to_string(tessera::bench::AllowedCores()) + " cores)");
    tessera::bench::FigureReporter::Figure(
        "console_full_log_idle_frame_ms", tessera::bench::MedianFrame("idle"),
        "ms (500 lines, " + std::to_string(tessera::bench::AllowedCores()) + " cores)");
    return 0;
}
