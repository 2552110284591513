// Peak resident memory of the game playing the largest shipped picture at 1080 x 1920 with GL
// rendering: the whole scene is built as the program builds it, the picture is started from the
// home screen, zoomed in by a hint, panned, zoomed out, coloured to the end and finished, and a
// failed spend opens the not-enough-currency popup. Taken on two cores, the smallest machine the
// game runs on, unless started with --all-cores. With --screenshots DIR the screen is written at
// each step, so the play can be looked at. The resident memory after each step goes to the error
// stream, to show where it went.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program/GameScene.h"
#include "app/program/PictureOpener.h"
#include "app/program/SettledScreen.h"
#include "currency/CurrencyManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "picture/PictureArea.h"
#include "screens/ColorList.h"
#include "screens/ColorListItem.h"
#include "screens/GameScreen.h"
#include "support/FigureReporter.h"
#include "support/SmallMachine.h"

namespace tessera {
namespace {

constexpr const char* kLargestPicture = "glass07";
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kScreenAntiAliasing = 1;
constexpr int kMostSettleFrames = 60 * 60;
// Regions coloured between two drawn frames: enough frames to draw every stage of the picture
// without drawing thousands.
constexpr int kRegionsPerFrame = 25;
// Taps that go all the way through the pointer, the scroll area and the picture area.
constexpr int kPointerTaps = 12;
constexpr int kTouchPointer = 1;
constexpr int kUnaffordableCoins = 1000000;

std::optional<std::filesystem::path>& ScreenshotFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// A line of /proc/self/status such as "VmRSS:  1234 kB", in megabytes.
double StatusMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024.0;
        }
    }
    return 0;
}

// Where the memory went: resident now and the peak so far, after each step of the play.
void ReportStep(const std::string& step) {
    std::fprintf(stderr, "  %-20s resident %6.1f MB   peak %6.1f MB\n", step.c_str(),
                 StatusMegabytes("VmRSS"), StatusMegabytes("VmHWM"));
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Kilobytes on Linux.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A fresh folder for the saves, removed at the end, after the game that writes into it.
class DataFolder {
public:
    DataFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("tessera_play_bench_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder() { std::filesystem::remove_all(path_); }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class Play {
public:
    Play()
        : platform_({.resourcesRoot = TESSERA_ASSETS_DIR,
                     .persistentDataPath = data_.Path(),
                     .render = true,
                     .screenWidth = kWidth,
                     .screenHeight = kHeight,
                     .antiAliasing = kScreenAntiAliasing}) {
        if (!platform_.Renders()) {
            std::fprintf(stderr, "cannot render: no OpenGL on SDL's offscreen driver\n");
            std::exit(1);
        }
    }
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    void Run() {
        ReportStep("gl_context");
        roots_ = GameScene::Build(platform_.GetScene());
        ReportStep("scene_built");
        Settle("library");
        StartPicture();
        Settle("colouring");
        game_ = platform_.GetScene().FindObjectOfType<GameScreen>();
        area_ = game_->pictureArea.Get();
        game_->OnHintButtonClicked();
        Settle("zoomed");
        const Vector2 centre{kWidth / 2.0f, kHeight / 2.0f};
        platform_.Drag(centre, centre + Vector2{240, -180}, 12, kTouchPointer);
        Settle("panned");
        platform_.Scroll(centre, {0, -20});
        Settle("zoomed_out");
        ColourEverything();
        Settle("complete");
        CurrencyManager::Instance()->TrySpend("coins", kUnaffordableCoins);
        Settle("not_enough_currency");
    }

private:
    void StartPicture() {
        GameManager& game = *GameManager::Instance();
        std::string error;
        LevelData* level = PictureOpener::Find(game, kLargestPicture, error);
        if (!level) {
            std::fprintf(stderr, "cannot open %s: %s\n", kLargestPicture, error.c_str());
            std::exit(1);
        }
        game.StartLevel(level);
        level_ = level;
    }

    void Settle(const std::string& step) {
        SettledScreen::RunUntilSettled(platform_, kMostSettleFrames);
        ReportStep(step);
        if (const auto& folder = ScreenshotFolder()) {
            std::filesystem::create_directories(*folder);
            platform_.SaveScreenshot(*folder / (step + ".png"));
        }
    }

    // Every region, a colour at a time; the first few by real taps on the screen.
    void ColourEverything() {
        ColorList& palette = *game_->colorList.Get();
        const LevelFileData& file = *level_->LevelFileData();
        int taps = 0;
        for (int color = 0; color < palette.ItemCount(); ++color) {
            palette.Item(color)->GetButton()->OnClick();
            for (const RegionData& region : file.regions) {
                if (region.colorIndex != color) {
                    continue;
                }
                if (taps < kPointerTaps) {
                    platform_.Tap(ScreenPoint(region), kTouchPointer);
                } else {
                    area_->OnPixelClicked(region.numberX, region.numberY);
                }
                if (++taps % kRegionsPerFrame == 0) {
                    platform_.RunFrame();
                }
            }
        }
    }

    // Where the region's number sits on the screen now.
    Vector2 ScreenPoint(const RegionData& region) const {
        const RectTransform& container = *area_->PictureContainer();
        const Vector2 local =
            Vector2{static_cast<float>(region.numberX), static_cast<float>(region.numberY)} -
            container.Size() / 2;
        return RectTransformUtility::WorldToScreenPoint(roots_.canvas->WorldCamera(),
                                                        container.LocalToWorld().Apply(local));
    }

    DataFolder data_;
    HeadlessPlatform platform_;
    SceneRoots roots_;
    LevelData* level_ = nullptr;
    GameScreen* game_ = nullptr;
    PictureArea* area_ = nullptr;
};

void BM_PlayLargestPicture(benchmark::State& state) {
    for (auto _ : state) {
        Play play;
        play.Run();
    }
}

BENCHMARK(BM_PlayLargestPicture)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tessera

int main(int argc, char** argv) {
    std::vector<char*> arguments;
    bool allCores = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--all-cores") {
            allCores = true;
        } else if (argument == "--screenshots" && i + 1 < argc) {
            tessera::ScreenshotFolder() = argv[++i];
        } else {
            arguments.push_back(argv[i]);
        }
    }
    if (!allCores) {
        tessera::bench::LimitToCores(tessera::bench::kSmallMachineCores);
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tessera::bench::FigureReporter::Figure("play_peak_rss_mb", tessera::PeakResidentMegabytes(),
                                           "MB");
    return 0;
}
