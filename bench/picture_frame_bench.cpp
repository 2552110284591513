// Frame times of the picture viewer showing the largest shipped picture at 1080 x 1920 with GL
// rendering, while a finger pans the picture and while it zooms. The figures that count are on
// two cores, the smallest machine the game runs on, so the program limits itself to two cores
// (and llvmpipe to two threads) unless it is started with --all-cores. The viewer draws the
// screen single-sampled and anti-aliases the picture in its cached layer; --uncached draws the
// picture directly onto a multisampled screen instead, as a frame looks without the layer.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/RectTransform.h"
#include "picture/PictureScrollArea.h"
#include "support/FigureReporter.h"
#include "support/FrameSamples.h"
#include "support/SmallMachine.h"
#include "viewer/LevelSource.h"
#include "viewer/PictureViewer.h"
#include "viewer/ViewerScene.h"

namespace tessera {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr const char* kLargestPicture = "glass07";
// Deep enough that the picture covers the whole viewport.
constexpr float kPanZoom = 2.0f;
constexpr float kPanStepPixels = 4.0f;
constexpr int kPanStepsPerStroke = 60;
constexpr int kTouchPointer = 1;
constexpr int kSecondTouchPointer = 2;
constexpr int kPinchStepsPerStroke = 36;
constexpr float kPinchStepPixels = 2.0f;
constexpr int kSettleFrames = 3;
constexpr int kUncachedAntiAliasing = 4;

bool& Uncached() {
    static bool uncached = false;
    return uncached;
}

// The viewer's screen with the largest picture, a third of its regions coloured and the first
// colour selected, as a picture in play looks.
class ViewerWorld {
public:
    static ViewerWorld& Get() {
        static ViewerWorld world;
        return world;
    }

    HeadlessPlatform& Platform() { return platform_; }
    viewer::PictureViewer& Viewer() { return *viewer_; }
    PictureScrollArea& Area() { return *viewer_->Area(); }
    Vector2 Centre() const { return {kWidth / 2.0f, kHeight / 2.0f}; }

    // One frame, finished on the GPU: reading a pixel of the shown image waits for all of it.
    double TimedFrame() {
        const auto start = Clock::now();
        platform_.RunFrame();
        Renderer& renderer = *platform_.GetRenderer();
        unsigned char pixel[4];
        renderer.Screen().BindForReading();
        glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    void Settle() {
        platform_.RunUntil([&] { return !Area().IsAnimating(); });
        platform_.RunFrames(kSettleFrames);
    }

    void ZoomToCover() {
        viewer_->Focus(PictureCentre(), kPanZoom);
        Settle();
    }

    Vector2 PictureCentre() const {
        const LevelFileData& file = *level_->LevelFileData();
        return {file.width / 2.0f, file.height / 2.0f};
    }

private:
    ViewerWorld()
        : platform_({.resourcesRoot = TESSERA_ASSETS_DIR,
                     .render = true,
                     .screenWidth = kWidth,
                     .screenHeight = kHeight,
                     .antiAliasing = Uncached() ? kUncachedAntiAliasing
                                                : viewer::ViewerScene::kScreenAntiAliasing}) {
        level_ = viewer::LevelSource::Open(kLargestPicture);
        if (!level_ || !platform_.Renders()) {
            std::fprintf(stderr, "cannot show %s with GL rendering\n", kLargestPicture);
            std::exit(1);
        }
        const auto regions = level_->LevelFileData()->regions.size();
        for (std::size_t i = 0; i < regions; i += 3) {
            level_->LevelSaveData().coloredRegions.insert(static_cast<int>(i));
        }
        viewer_ = viewer::ViewerScene::Build(platform_.GetScene(), *level_);
        if (Uncached()) {
            viewer_->Area()->Content()->GetGameObject()->GetComponent<CachedLayer>()->SetEnabled(
                false);
        }
        viewer_->SelectColor(0);
        Settle();
    }

    HeadlessPlatform platform_;
    std::unique_ptr<LevelData> level_;
    viewer::PictureViewer* viewer_ = nullptr;
};

void Record(benchmark::State& state, const std::string& name, double ms) {
    bench::RecordFrame(name, ms);
    state.SetIterationTime(ms / 1000.0);
}

// Strokes of a finger across the covered viewport, left and right in turn, a few pixels a
// frame. Only the frames of moving content are timed; the press, release and the frames after
// a stroke run untimed.
void BM_Pan(benchmark::State& state) {
    ViewerWorld& world = ViewerWorld::Get();
    world.ZoomToCover();
    HeadlessPlatform& platform = world.Platform();
    int step = kPanStepsPerStroke;
    float direction = -1.0f;
    Vector2 finger = world.Centre();
    for (auto _ : state) {
        if (step == kPanStepsPerStroke) {
            platform.PointerUp(kTouchPointer, finger);
            world.Settle();
            direction = -direction;
            finger =
                world.Centre() - Vector2{direction * kPanStepsPerStroke * kPanStepPixels / 2, 0};
            platform.PointerDown(kTouchPointer, finger);
            platform.RunFrame();
            // Past the drag threshold, so that every timed step moves the picture.
            finger.x += direction * 12.0f;
            platform.PointerMove(kTouchPointer, finger);
            platform.RunFrame();
            step = 0;
        }
        finger.x += direction * kPanStepPixels;
        platform.PointerMove(kTouchPointer, finger);
        Record(state, "pan", world.TimedFrame());
        ++step;
    }
    platform.PointerUp(kTouchPointer, finger);
    world.Settle();
}

// The half-second animated zoom, in and out in turn; every frame of the animation is timed.
void BM_ZoomAnimation(benchmark::State& state) {
    ViewerWorld& world = ViewerWorld::Get();
    PictureScrollArea& area = world.Area();
    world.Settle();
    for (auto _ : state) {
        if (!area.IsAnimating()) {
            world.Settle();
            const bool zoomIn = area.CurrentZoom() < (area.MinZoom() + area.MaxZoom()) / 2;
            world.Viewer().Focus(world.PictureCentre() + Vector2{200, 300},
                                 zoomIn ? area.MaxZoom() : area.MinZoom());
        }
        Record(state, "zoom", world.TimedFrame());
    }
    world.Settle();
}

// Two fingers spreading and closing over the picture, a stroke each way in turn.
void BM_Pinch(benchmark::State& state) {
    ViewerWorld& world = ViewerWorld::Get();
    world.Viewer().Focus(world.PictureCentre(), 1.0f);
    world.Settle();
    HeadlessPlatform& platform = world.Platform();
    int step = kPinchStepsPerStroke;
    float direction = -1.0f;
    Vector2 first;
    Vector2 second;
    for (auto _ : state) {
        if (step == kPinchStepsPerStroke) {
            platform.PointerUp(kTouchPointer, first);
            platform.PointerUp(kSecondTouchPointer, second);
            world.Settle();
            direction = -direction;
            const float gap =
                direction > 0 ? 100.0f : 100.0f + 2 * kPinchStepsPerStroke * kPinchStepPixels;
            first = world.Centre() - Vector2{gap / 2, 0};
            second = world.Centre() + Vector2{gap / 2, 0};
            platform.PointerDown(kTouchPointer, first);
            platform.RunFrame();
            platform.PointerDown(kSecondTouchPointer, second);
            platform.RunFrame();
            step = 0;
        }
        first.x -= direction * kPinchStepPixels;
        second.x += direction * kPinchStepPixels;
        platform.PointerMove(kTouchPointer, first);
        platform.PointerMove(kSecondTouchPointer, second);
        Record(state, "pinch", world.TimedFrame());
        ++step;
    }
    platform.PointerUp(kTouchPointer, first);
    platform.PointerUp(kSecondTouchPointer, second);
    world.Settle();
}

BENCHMARK(BM_Pan)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ZoomAnimation)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Pinch)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace tessera

int main(int argc, char** argv) {
    std::vector<char*> arguments;
    bool allCores = false;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--all-cores") {
            allCores = true;
        } else if (std::string_view(argv[i]) == "--uncached") {
            tessera::Uncached() = true;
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
    using tessera::bench::FigureReporter;
    const std::string cores = "ms (" + std::to_string(tessera::bench::AllowedCores()) + " cores)";
    FigureReporter::Figure("picture_frame_ms_pan", tessera::bench::MedianFrame("pan"), cores);
    FigureReporter::Figure("picture_frame_ms_zoom", tessera::bench::MedianFrame("zoom"), cores);
    FigureReporter::Figure("picture_frame_ms_pinch", tessera::bench::MedianFrame("pinch"), cores);
    FigureReporter::Figure("picture_frame_cores", tessera::bench::AllowedCores(), "cores");
    return 0;
}
