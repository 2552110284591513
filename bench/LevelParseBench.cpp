#include <benchmark/benchmark.h>

#include <cstring>
#include <thread>
#include <vector>

#include "levels/LevelBytesParser.h"
#include "support/FigureReporter.h"
#include "support/PairedRatio.h"

namespace {

// A picture of 2,500 regions with 100 vertices and 98 triangles each: 250,000 vertices.
std::vector<std::uint8_t> SyntheticLevel() {
    std::vector<std::uint8_t> bytes;
    auto put = [&bytes](std::int32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        }
    };
    auto putFloat = [&put](float value) {
        std::int32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        put(bits);
    };
    constexpr int kRegions = 2500;
    constexpr int kVertices = 100;
    put(2048);
    put(2048);
    put(24);
    for (int c = 0; c < 24; ++c) {
        put(c * 10);
        put(255 - c * 10);
        put(128);
    }
    put(kRegions);
    for (int r = 0; r < kRegions; ++r) {
        for (int field : {r % 24, (r % 50) * 40, (r / 50) * 40, 40, 40, 20, 20, 12}) {
            put(field);
        }
        put(kVertices);
        for (int v = 0; v < kVertices; ++v) {
            putFloat(static_cast<float>(v % 10) * 4.0f);
            putFloat(static_cast<float>(v / 10) * 4.0f);
        }
        put((kVertices - 2) * 3);
        for (int t = 0; t < kVertices - 2; ++t) {
            put(0);
            put(t + 1);
            put(t + 2);
        }
    }
    return bytes;
}

const std::vector<std::uint8_t>& Level() {
    static const std::vector<std::uint8_t> bytes = SyntheticLevel();
    return bytes;
}

// Both sides read the same warm bytes and write a warm buffer of the same size: the parse writes
// into the mesh block it takes back from the pool each time, the copy into one kept target.
void BM_LevelParse(benchmark::State& state) {
    const auto& bytes = Level();
    for (auto _ : state) {
        tessera::LevelFileData data;
        std::string error;
        benchmark::DoNotOptimize(tessera::LevelBytesParser::Parse(bytes, data, error));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_Memcpy(benchmark::State& state) {
    const auto& bytes = Level();
    std::vector<std::uint8_t> target(bytes.size());
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The ratio figure: parse and copy of the same bytes, in turns, the median of many rounds.
double ParseAgainstMemcpy() {
    constexpr int kRounds = 101;
    constexpr int kRunsPerSide = 8;
    const auto& bytes = Level();
    std::vector<std::uint8_t> target(bytes.size());
    return tessera::bench::PairedRatio(
        kRounds, kRunsPerSide,
        [&] {
            std::memcpy(target.data(), bytes.data(), bytes.size());
            benchmark::ClobberMemory();
        },
        [&] {
            tessera::LevelFileData data;
            std::string error;
            benchmark::DoNotOptimize(tessera::LevelBytesParser::Parse(bytes, data, error));
            benchmark::ClobberMemory();
        });
}

// Many short repetitions whose median is the figure, so one busy spell of the machine moves it
// little.
constexpr int kRepetitions = 31;
constexpr double kSecondsPerRepetition = 0.05;

BENCHMARK(BM_LevelParse)
    ->MinTime(kSecondsPerRepetition)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Memcpy)
    ->MinTime(kSecondsPerRepetition)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // The two rates' repetitions take turns in random order, so the machine's load at any moment
    // falls on both alike instead of on whichever ran then.
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    tessera::bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double parse = reporter.Get("BM_LevelParse").bytesPerSecond;
    const double copy = reporter.Get("BM_Memcpy").bytesPerSecond;
    tessera::bench::FigureReporter::Figure("level_parse_mb_per_s", parse / 1e6, "MB/s");
    tessera::bench::FigureReporter::Figure("memcpy_mb_per_s", copy / 1e6, "MB/s");
    tessera::bench::FigureReporter::Figure(
        "level_parse_vs_memcpy", ParseAgainstMemcpy(),
        "(" + std::to_string(std::thread::hardware_concurrency()) + " cores)");
    return 0;
}
