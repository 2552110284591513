// Time and size of a replay exported as an animated GIF, from the level's bytes to the renamed
// file, for a picture of typical size and for the largest shipped one, every region coloured in
// a shuffled order. The export runs on a worker of its own; this is its time there. Limited to
// the small machine's two cores unless started with --all-cores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "levels/LevelBytesParser.h"
#include "replay/ReplayExportWorker.h"
#include "support/FigureReporter.h"
#include "support/SmallMachine.h"

namespace tessera {
namespace {

// Times a ReplayExportWorker from the start of its thread until it reports that it has finished.
// Load reads a picture's bytes and makes a repeatable colouring order, BM_ExportReplay hands both
// to a new worker in each iteration, and main prints the time of each case that the reporter
// collected.
const std::filesystem::path kAssets = TESSERA_ASSETS_DIR;

struct Picture {
    std::vector<std::uint8_t> bytes;
    // Ids of the regions in the order the replay colours them.
    std::vector<int> order;
};

Picture Load(const std::string& id) {
    std::ifstream in(kAssets / "Pictures" / (id + "_bytes.bytes"), std::ios::binary);
    Picture picture{{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, {}};
    LevelFileData file;
    std::string error;
    // Parsed here only to learn the region ids; the worker is given the raw bytes.
    if (!LevelBytesParser::Parse(picture.bytes, file, error)) {
        std::fprintf(stderr, "cannot read %s: %s\n", id.c_str(), error.c_str());
        std::exit(1);
    }
    for (const RegionData& region : file.regions) {
        // Regions with a negative colour index are never coloured, so they have no place in the
        // order.
        if (region.colorIndex >= 0) {
            picture.order.push_back(region.id);
        }
    }
    // The fixed seed gives the same order in each run of one build, so times can be compared.
    std::shuffle(picture.order.begin(), picture.order.end(), std::mt19937(7));
    return picture;
}

void BM_ExportReplay(benchmark::State& state, const std::string& id) {
    const Picture picture = Load(id);
    const std::filesystem::path target =
        std::filesystem::temp_directory_path() / ("replay_export_bench_" + id + ".gif");
    for (auto _ : state) {
        // Built before the clock starts, so copying the bytes and the order is not part of the
        // time.
        auto worker = std::make_shared<ReplayExportWorker>(picture.bytes, picture.order, target);
        const auto start = std::chrono::steady_clock::now();
        worker->StartThread();
        // Polling every 200 microseconds can add about that much to a result, little beside an
        // export measured in milliseconds.
        while (!worker->IsFinished()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // The cases use manual time, so this value is what the library reports and also what it
        // counts towards the two seconds.
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!worker->ErrorMessage().empty()) {
            state.SkipWithError(worker->ErrorMessage().c_str());
            // The library requires leaving the loop by hand after an error is reported.
            break;
        }
    }
    state.counters["regions"] = static_cast<double>(picture.order.size());
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(target)) / 1024.0;
    std::filesystem::remove(target);
}

// The case names typical and largest are the ones main looks up in the reporter.
BENCHMARK_CAPTURE(BM_ExportReplay, typical, std::string("mandala05"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ExportReplay, largest, std::string("glass07"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace tessera

int main(int argc, char** argv) {
    tessera::bench::InitializeOnSmallMachine(argc, argv);
    tessera::bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const std::string cores = std::to_string(tessera::bench::AllowedCores()) + " cores";
    for (const char* name : {"BM_ExportReplay/typical", "BM_ExportReplay/largest"}) {
        // A case left out by a benchmark filter has no result and is passed over.
        if (reporter.Has(name)) {
            // Seconds become milliseconds, so 0.25 prints as 250, with the core count in the unit.
            tessera::bench::FigureReporter::Figure(std::string("replay_export_ms ") + name,
                                                   reporter.Get(name).secondsPerIteration * 1000.0,
                                                   "ms (" + cores + ")");
        }
    }
    return 0;
}
