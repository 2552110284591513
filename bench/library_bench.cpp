// The library as the player meets it, with GL rendering at 1080 x 1920: the time from starting
// the game's process to the first frame of the library showing every tile in view with its
// picture (and to the first frame showing the tiles at all, with their loading marks), and the
// frame times of flings down through "All" and back up while tiles load and come into view.
// The figures that count are on two cores, so the program limits itself to two cores (and
// llvmpipe to two threads) unless started with --all-cores. Each start is a fresh process on a
// fresh data folder: the program starts itself again with --startup-child, which builds the game
// and reports, on its standard output, the moments the two frames were finished.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/program/GameScene.h"
#include "app/program/SettledScreen.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SubtreeSnapshot.h"
#include "screens/LevelListItem.h"
#include "screens/LibraryScreen.h"
#include "support/FigureReporter.h"
#include "support/FrameSamples.h"
#include "support/SmallMachine.h"
#include "ui/ScreenManager.h"

namespace tessera {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// As the game runs: shapes and pictures are anti-aliased in their own images.
constexpr int kScreenAntiAliasing = 1;
constexpr int kMostStartupFrames = 60 * 60;
constexpr int kStartups = 5;
constexpr int kTouchPointer = 1;
// A quick upward stroke of the finger: a few frames of long steps, then the list coasts.
constexpr int kFlingSteps = 4;
constexpr float kFlingStepPixels = 110;
// Below this the list is all but still and the next fling starts.
constexpr float kRestingSpeed = 40;
constexpr int kMostFlingFrames = 600;
constexpr int kSettleFrames = 3;
constexpr const char* kStartupChildFlag = "--startup-child";
constexpr std::chrono::milliseconds kIdleFrame{16};

std::string& ProgramPath() {
    static std::string path;
    return path;
}

std::int64_t Nanoseconds(Clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

// Reading a pixel of the shown image waits until the GPU has finished the frame.
void FinishGpu() {
    unsigned char pixel[4];
    Renderer& renderer = *Renderer::Current();
    renderer.Screen().BindForReading();
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::filesystem::path FreshDataFolder(const std::string& tag) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tessera_library_bench_" + tag + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

// The tiles the library shows now.
std::vector<const LevelListItem*> TilesInView(const LibraryScreen& library) {
    std::vector<const LevelListItem*> tiles;
    const auto* list = library.LevelListHandler();
    if (!list) {
        return tiles;
    }
    for (const auto& placeholder : list->Placeholders()) {
        const GameObject* object = placeholder->GetGameObject();
        if (object->ActiveSelf() && object->Children().size() == 1) {
            tiles.push_back(object->Children().front()->GetComponent<LevelListItem>());
        }
    }
    return tiles;
}

bool EveryPictureDrawn(const std::vector<const LevelListItem*>& tiles) {
    return !tiles.empty() && std::all_of(tiles.begin(), tiles.end(), [](const LevelListItem* tile) {
        const SubtreeSnapshot* snapshot = tile->pictureSnapshot.Get();
        return !tile->IsLoading() && snapshot && snapshot->IsRendered();
    });
}

// The game process of one start: prints "marks NS" and "pictures NS", the steady-clock moments
// at which the first frame with the library's tiles and the first with all their pictures were
// finished on the GPU.
int RunStartupChild(const std::filesystem::path& data) {
    HeadlessPlatform platform({.resourcesRoot = TESSERA_ASSETS_DIR,
                               .persistentDataPath = data,
                               .render = true,
                               .screenWidth = kWidth,
                               .screenHeight = kHeight,
                               .antiAliasing = kScreenAntiAliasing});
    if (!platform.Renders()) {
        return 1;
    }
    GameScene::Build(platform.GetScene());
    LibraryScreen* library = nullptr;
    bool marksShown = false;
    for (int frame = 0; frame < kMostStartupFrames; ++frame) {
        const int drawn = platform.DrawnFrames();
        platform.RunFrame();
        FinishGpu();
        // As the game's window does: a frame that drew nothing waits instead of spinning, which
        // leaves the cores to the loads.
        if (platform.DrawnFrames() == drawn) {
            std::this_thread::sleep_for(kIdleFrame);
        }
        const auto now = Clock::now();
        if (!library) {
            library = platform.GetScene().FindObjectOfType<LibraryScreen>();
        }
        const auto tiles = library ? TilesInView(*library) : std::vector<const LevelListItem*>{};
        if (!marksShown && !tiles.empty() && platform.DrawnFrames() > 0) {
            std::printf("marks %lld\n", static_cast<long long>(Nanoseconds(now)));
            marksShown = true;
        }
        if (EveryPictureDrawn(tiles)) {
            std::printf("pictures %lld\n", static_cast<long long>(Nanoseconds(now)));
            std::fflush(stdout);
            return 0;
        }
    }
    return 1;
}

struct Startup {
    double marksMs = 0;
    double picturesMs = 0;
};

// Starts a fresh game process and reads its two moments; false when it did not get there.
bool MeasureStartup(Startup& startup) {
    const std::filesystem::path data = FreshDataFolder("startup");
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return false;
    }
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        const std::string dataArgument = data.string();
        execl(ProgramPath().c_str(), ProgramPath().c_str(), kStartupChildFlag, dataArgument.c_str(),
              static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;) {
        output.append(buffer, static_cast<std::size_t>(count));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::remove_all(data);
    long long marks = 0;
    long long pictures = 0;
    if (std::sscanf(output.c_str(), "marks %lld\npictures %lld", &marks, &pictures) != 2) {
        std::fprintf(stderr, "the game process did not reach the library: %s\n", output.c_str());
        return false;
    }
    const auto since = [&](long long ns) {
        return static_cast<double>(ns - Nanoseconds(start)) / 1e6;
    };
    startup = {since(marks), since(pictures)};
    return true;
}

void BM_StartupToLibrary(benchmark::State& state) {
    for (auto _ : state) {
        Startup startup;
        if (!MeasureStartup(startup)) {
            state.SkipWithError("the game did not show the library");
            return;
        }
        bench::RecordFrame("startup_marks", startup.marksMs);
        bench::RecordFrame("startup_pictures", startup.picturesMs);
        state.SetIterationTime(startup.picturesMs / 1000.0);
    }
}

// The game's library, settled with every picture in view drawn, for the flings.
class LibraryWorld {
public:
    static LibraryWorld& Get() {
        static LibraryWorld world;
        return world;
    }

    HeadlessPlatform& Platform() { return platform_; }
    ScrollRect& Scroll() { return *library_->levelListScrollView.Get(); }
    bool AtBottom() const { return NormalizedY() <= 0.0f; }
    bool AtTop() const { return NormalizedY() >= 1.0f; }

    double TimedFrame() {
        const auto start = Clock::now();
        platform_.RunFrame();
        FinishGpu();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

private:
    LibraryWorld()
        : platform_({.resourcesRoot = TESSERA_ASSETS_DIR,
                     .persistentDataPath = data_,
                     .render = true,
                     .screenWidth = kWidth,
                     .screenHeight = kHeight,
                     .antiAliasing = kScreenAntiAliasing}) {
        if (!platform_.Renders()) {
            std::fprintf(stderr, "cannot render: no OpenGL on SDL's offscreen driver\n");
            std::exit(1);
        }
        GameScene::Build(platform_.GetScene());
        SettledScreen::RunUntilSettled(platform_, kMostStartupFrames);
        library_ = platform_.GetScene().FindObjectOfType<LibraryScreen>();
        if (!library_ || !EveryPictureDrawn(TilesInView(*library_))) {
            std::fprintf(stderr, "the library did not settle\n");
            std::exit(1);
        }
    }

    float NormalizedY() const { return library_->levelListScrollView->NormalizedPosition().y; }

    std::filesystem::path data_ = FreshDataFolder("scroll");
    HeadlessPlatform platform_;
    LibraryScreen* library_ = nullptr;
};

// One fling: the stroke's frames and the coasting frames until the list is nearly still, each
// timed. Upward strokes move the list toward its end.
void Fling(benchmark::State& state, LibraryWorld& world, float direction) {
    HeadlessPlatform& platform = world.Platform();
    Vector2 finger{kWidth / 2.0f, kHeight / 2.0f - direction * kFlingSteps * kFlingStepPixels / 2};
    platform.PointerDown(kTouchPointer, finger);
    platform.RunFrame();
    double total = 0;
    const auto record = [&](double ms) {
        bench::RecordFrame("scroll", ms);
        total += ms;
    };
    for (int step = 0; step < kFlingSteps; ++step) {
        finger.y += direction * kFlingStepPixels;
        platform.PointerMove(kTouchPointer, finger);
        record(world.TimedFrame());
    }
    platform.PointerUp(kTouchPointer, finger);
    for (int frame = 0; frame < kMostFlingFrames; ++frame) {
        record(world.TimedFrame());
        if (std::fabs(world.Scroll().Velocity().y) < kRestingSpeed) {
            break;
        }
    }
    state.SetIterationTime(total / 1000.0);
}

// Flings down to the end of "All", then back up to its top; every frame is a sample.
void BM_FlingThroughAll(benchmark::State& state) {
    LibraryWorld& world = LibraryWorld::Get();
    float direction = 1.0f;
    for (auto _ : state) {
        if ((direction > 0 && world.AtBottom()) || (direction < 0 && world.AtTop())) {
            direction = -direction;
            world.Platform().RunFrames(kSettleFrames);
        }
        Fling(state, world, direction);
    }
}

double Percentile(const std::string& name, double fraction) {
    std::vector<double> values = bench::FrameSamples()[name];
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(
        std::min<double>(std::ceil(fraction * static_cast<double>(values.size())) - 1,
                         static_cast<double>(values.size() - 1)));
    return values[index];
}

}  // namespace
}  // namespace tessera

BENCHMARK(tessera::BM_StartupToLibrary)
    ->UseManualTime()
    ->Iterations(tessera::kStartups)
    ->Unit(benchmark::kMillisecond);
// Enough flings to run down the whole of "All" and most of the way back.
BENCHMARK(tessera::BM_FlingThroughAll)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

// library_bench [--all-cores] [benchmark flags]
int main(int argc, char** argv) {
    using namespace tessera;
    ProgramPath() = std::filesystem::canonical("/proc/self/exe").string();
    if (argc == 3 && std::string_view(argv[1]) == kStartupChildFlag) {
        return RunStartupChild(argv[2]);
    }
    tessera::bench::InitializeOnSmallMachine(argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::FigureReporter::Figure("startup_to_library_ms", bench::MedianFrame("startup_pictures"),
                                  "ms");
    bench::FigureReporter::Figure("startup_to_loading_marks_ms",
                                  bench::MedianFrame("startup_marks"), "ms");
    bench::FigureReporter::Figure("library_scroll_frame_ms", bench::MedianFrame("scroll"), "ms");
    bench::FigureReporter::Figure("library_scroll_frame_p95_ms",
                                  tessera::Percentile("scroll", 0.95), "ms");
    return 0;
}
