/*
 * Times whole picture builds, from art to finished level bytes, for two generated stained-glass
 * pictures and one synthetic photo. The three benchmarks differ only in the art, side and facet
 * count they hand to a shared build loop. The photo passes through a temporary PNG, written by the
 * first run that needs it and deleted by main once the benchmarks are over. Main then turns the
 * reporter's collected times into named figures in seconds.
 */
#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "builder/SplitMix.h"
#include "level_builder/PictureBuild.h"
#include "support/FigureReporter.h"

namespace {

constexpr int kSvgSide = 1024;
constexpr int kPhotoSide = 2048;
// A rose window of 300 panes: a drawn picture of middling detail.
constexpr const char* kSvgArt = "generator:stained-glass?seed=7&panes=300&scheme=1";
// Nine large panes of colour cut into stained glass: about 2,000 regions, the most the facet
// generator makes at this size.
constexpr const char* kFacetArt = "generator:stained-glass?seed=3&panes=9&scheme=1";
constexpr int kFacetSide = 1536;
constexpr int kFacetPanes = 2400;

// Soft overlapping blobs of colour over a sky-like gradient, with grain: the smooth shading,
// soft edges and noise of a photograph, made here so the benchmark needs no image files.
std::vector<unsigned char> SynthesisePhoto(int side) {
    // The fixed seed and the fixed order of draws, first the blobs and then one grain per pixel
    // row by row, give the same photo on each run.
    tessera::SplitMix random(2048);
    struct Blob {
        double x, y, radius, r, g, b;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 40; ++i) {
        // Braces evaluate the draws from left to right, which a call in parentheses would not
        // promise.
        blobs.push_back(Blob{random.Unit() * side, random.Unit() * side,
                             side * random.Range(0.04, 0.18), random.Range(20, 235),
                             random.Range(20, 235), random.Range(20, 235)});
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * side * 3);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            double r = 90 + 100.0 * y / side;
            double g = 140 + 60.0 * y / side;
            double b = 220 - 40.0 * x / side;
            for (const Blob& blob : blobs) {
                const double d = std::hypot(x - blob.x, y - blob.y) / blob.radius;
                // A logistic edge: the weight is about 1 at the centre, 0.5 at d = 1 and about
                // 0.0025 at d = 1.5, so a blob fades out around its radius. Blending in list order
                // lays later blobs over earlier ones.
                const double w = 1.0 / (1.0 + std::exp((d - 1.0) * 12.0));
                r += (blob.r - r) * w;
                g += (blob.g - g) * w;
                b += (blob.b - b) * w;
            }
            // One value shared by the three channels, so the grain shifts brightness rather than
            // hue.
            const double grain = random.Range(-9, 9);
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * side + x) * 3];
            p[0] = static_cast<unsigned char>(std::clamp(r + grain, 0.0, 255.0));
            p[1] = static_cast<unsigned char>(std::clamp(g + grain, 0.0, 255.0));
            p[2] = static_cast<unsigned char>(std::clamp(b + grain, 0.0, 255.0));
        }
    }
    return pixels;
}

std::string PhotoPath() {
    return (std::filesystem::temp_directory_path() / "tessera_level_build_bench_photo.png")
        .string();
}

void WritePhoto() {
    const std::vector<unsigned char> pixels = SynthesisePhoto(kPhotoSide);
    stbi_write_png(PhotoPath().c_str(), kPhotoSide, kPhotoSide, 3, pixels.data(), kPhotoSide * 3);
}

void BuildOnce(benchmark::State& state, const std::string& art, int side, int facets = 0) {
    tessera::PictureBuild::Request request;
    request.art = art;
    request.options.longSide = side;
    request.options.facets = facets;
    request.check = false;
    for (auto _ : state) {
        const tessera::PictureBuild::Outcome outcome = tessera::PictureBuild::Run(request);
        // A failed build ends the run with its message, so its time doesn't pass for a real build.
        if (!outcome.error.empty()) {
            state.SkipWithError(outcome.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(outcome.bytes.data());
    }
}

void BM_BuildSvg(benchmark::State& state) {
    BuildOnce(state, kSvgArt, kSvgSide);
}

void BM_BuildPhoto(benchmark::State& state) {
    // This function runs once per repetition, so later repetitions find the file already there.
    // Writing it before the timed loop keeps synthesis and PNG encoding out of the figure.
    if (!std::filesystem::exists(PhotoPath())) {
        WritePhoto();
    }
    BuildOnce(state, PhotoPath(), kPhotoSide);
}

void BM_BuildLowpoly(benchmark::State& state) {
    BuildOnce(state, kFacetArt, kFacetSide, kFacetPanes);
}

// Each repetition times a single build, so the aggregates rest on five builds.
BENCHMARK(BM_BuildSvg)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildPhoto)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildLowpoly)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    tessera::bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, figure] :
         {std::pair{"BM_BuildSvg", "level_build_seconds_per_picture_svg"},
          std::pair{"BM_BuildPhoto", "level_build_seconds_per_picture_photo"},
          std::pair{"BM_BuildLowpoly", "level_build_seconds_lowpoly"}}) {
        // A benchmark left out by --benchmark_filter has no result to print.
        if (reporter.Has(name)) {
            tessera::bench::FigureReporter::Figure(figure, reporter.Get(name).secondsPerIteration,
                                                   "s");
        }
    }
    // Removing a file that isn't there is no error, so this also holds when the photo benchmark
    // didn't run.
    std::filesystem::remove(PhotoPath());
    return 0;
}
