#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelBytesParser.h"
#include "levels/LevelData.h"
#include "picture/ColorNumbersText.h"
#include "picture/PictureCreator.h"
#include "support/FigureReporter.h"
#include "support/PairedRatio.h"

namespace tessera {
namespace {

const std::filesystem::path kAssets = TESSERA_ASSETS_DIR;
constexpr const char* kLargestPicture = "Pictures/glass07";
constexpr int kNumbersRegions = 1500;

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

// A 1,500-region picture: the regions of the largest shipped picture, with about a third of
// its palette's regions coloured, as a picture in play looks.
std::unique_ptr<LevelFileData> NumbersFile() {
    auto data = ParseFile(kAssets / (std::string(kLargestPicture) + "_bytes.bytes"));
    data->regions.resize(kNumbersRegions);
    return data;
}

HeadlessPlatform& Platform() {
    static HeadlessPlatform platform{{.resourcesRoot = kAssets}};
    return platform;
}

// The largest shipped picture in a logic-only scene, laid out as the game lays it out: the
// creator at the picture's size, the numbers over it, the highlight texture on, a colour
// selected and a third of the regions coloured.
class PictureScene {
public:
    explicit PictureScene(std::unique_ptr<LevelFileData> file) {
        level_.levelFile = kLargestPicture;
        level_.SetLevelFileData(std::move(file));
        const LevelFileData& data = *level_.LevelFileData();
        for (std::size_t i = 0; i < data.regions.size(); i += 3) {
            level_.LevelSaveData().coloredRegions.insert(static_cast<int>(i));
        }
        GameObject* canvas = Platform().GetScene().CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        GameObject* container = canvas->CreateChild("picture_container");
        auto* rect = container->AddComponent<RectTransform>();
        rect->SetSizeDelta({static_cast<float>(data.width), static_cast<float>(data.height)});
        creator_ = Stretched(container, "picture_creator")->AddComponent<PictureCreator>();
        auto* numbersObject = Stretched(container, "color_numbers_text");
        RectTransform::Of(numbersObject)->SetPivot({0, 0});
        numbers_ = numbersObject->AddComponent<ColorNumbersText>();
        numbers_->SetLevelData(&level_);
        auto highlight = std::make_shared<Texture2D>(64, 64);
        highlight->SetWrapMode(TextureWrapMode::Repeat);
        creator_->Setup(&level_, highlight);
        creator_->SetSelectedColor(0);
    }

    // Rebuilds every picture image; returns the bytes of mesh data they hold, vertices and
    // triangle indices, which is what the build writes.
    std::size_t RebuildPicture() {
        creator_->SetAllDirty();
        std::size_t bytes = 0;
        for (PictureImage* image : creator_->PictureImages()) {
            const Mesh& mesh = image->GetMesh();
            bytes += mesh.Vertices().size() * sizeof(Vertex) +
                     mesh.Indices().size() * sizeof(mesh.Indices().front());
        }
        return bytes;
    }

    std::size_t RebuildNumbers() {
        numbers_->SetVerticesDirty();
        return numbers_->GetMesh().Vertices().size();
    }

private:
    static GameObject* Stretched(GameObject* parent, const std::string& name) {
        GameObject* object = parent->CreateChild(name);
        object->AddComponent<RectTransform>()->StretchToParent();
        return object;
    }

    LevelData level_;
    PictureCreator* creator_ = nullptr;
    ColorNumbersText* numbers_ = nullptr;
};

PictureScene& LargestPicture() {
    static PictureScene scene(ParseFile(kAssets / (std::string(kLargestPicture) + "_bytes.bytes")));
    return scene;
}

PictureScene& NumbersPicture() {
    static PictureScene scene(NumbersFile());
    return scene;
}

void BM_PictureMesh(benchmark::State& state) {
    PictureScene& scene = LargestPicture();
    std::size_t bytes = scene.RebuildPicture();
    for (auto _ : state) {
        bytes = scene.RebuildPicture();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The ratio figure: the rebuild and a copy of as many bytes, in turns, the median of many
// rounds.
// The copy runs between two warm buffers of that size, as the build writes into meshes it keeps
// from one rebuild to the next.
double MeshAgainstMemcpy() {
    constexpr int kRounds = 101;
    constexpr int kRunsPerSide = 8;
    PictureScene& scene = LargestPicture();
    const std::size_t bytes = scene.RebuildPicture();
    std::vector<std::uint8_t> source(bytes, 1);
    std::vector<std::uint8_t> target(bytes, 0);
    return bench::PairedRatio(
        kRounds, kRunsPerSide,
        [&] {
            std::memcpy(target.data(), source.data(), bytes);
            benchmark::ClobberMemory();
        },
        [&] {
            benchmark::DoNotOptimize(scene.RebuildPicture());
            benchmark::ClobberMemory();
        });
}

void BM_NumbersMesh(benchmark::State& state) {
    PictureScene& scene = NumbersPicture();
    scene.RebuildNumbers();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.RebuildNumbers());
    }
}

// Many short repetitions whose median is the figure, so one busy spell of the machine moves it
// little.
constexpr int kRepetitions = 31;
constexpr double kSecondsPerRepetition = 0.05;

BENCHMARK(BM_PictureMesh)
    ->MinTime(kSecondsPerRepetition)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_NumbersMesh)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(kSecondsPerRepetition)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tessera

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    tessera::bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    using tessera::bench::FigureReporter;
    std::string cores = "(";
    cores += std::to_string(std::thread::hardware_concurrency());
    cores += " cores)";
    const double mesh = reporter.Get("BM_PictureMesh").bytesPerSecond;
    FigureReporter::Figure("picture_mesh_mb_per_s", mesh / 1e6, "MB/s");
    FigureReporter::Figure("picture_mesh_vs_memcpy", tessera::MeshAgainstMemcpy(), cores);
    FigureReporter::Figure("numbers_mesh_us",
                           reporter.Get("BM_NumbersMesh").secondsPerIteration * 1e6, "us " + cores);
    return 0;
}
