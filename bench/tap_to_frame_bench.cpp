// Time from a tap on a blank region of the selected colour to the end of the frame that shows it
// filled, GPU work included, on the largest shipped picture at 1080 x 1920 with GL rendering: at
// the zoom that fits the picture and at three times that. The tap goes the game's way: the
// scroll area's click, the picture area's pixel, the game manager colouring the region, and the
// picture area told which region to show coloured. The same for choosing the next colour of the
// palette, from the picture area told the choice to the end of the frame that shows the new
// colour's blank regions highlighted. And the slowest frame of a drag right after a tap, when the
// view first needs more of the picture than the image kept at rest. The figures that count are
// on two cores, so the program limits itself to two cores (and llvmpipe to two threads) unless
// started with --all-cores.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "levels/GameManager.h"
#include "levels/LevelBytesParser.h"
#include "levels/LevelData.h"
#include "picture/PictureArea.h"
#include "picture/PictureScrollArea.h"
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
// The game's screen: a top bar and the palette around the picture, which the cached layer
// anti-aliases on a single-sampled screen.
constexpr float kTopBarHeight = 160;
constexpr float kPaletteHeight = 300;
constexpr float kEdgePadding = 32;
constexpr int kScreenAntiAliasing = 1;
constexpr float kDeepZoom = 3;
constexpr int kTouchPointer = 1;
constexpr int kSettleFrames = 3;
// A drag far enough past the event system's threshold to move the view by a few steps.
constexpr float kPanStep = 40;
constexpr int kPanSteps = 4;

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

RectTransform* Element(GameObject* parent, const std::string& name) {
    auto* rect = parent->CreateChild(name)->AddComponent<RectTransform>();
    rect->StretchToParent();
    return rect;
}

// The colouring screen with the largest picture in play: a third of its regions coloured and a
// colour selected. Taps colour blank regions of the selected colour; when the view holds none,
// the next colour is selected, and when no colour has one left, the progress starts over.
class TapWorld {
public:
    static TapWorld& Get() {
        static TapWorld world;
        return world;
    }

    PictureScrollArea& Scroll() { return *scroll_; }

    // Settles the view with the picture's pixel in the middle of the view at the zoom.
    void Focus(Vector2 picturePixel, float zoom) {
        const Vector2 half{file_->width / 2.0f, file_->height / 2.0f};
        const float fit = area_->PictureContainer()->LocalScale().x;
        scroll_->ZoomTo(-(picturePixel.x - half.x) * fit * zoom,
                        -(picturePixel.y - half.y) * fit * zoom, zoom);
        Settle();
    }

    // One tap, of which the frame of the release is timed; false when no region was coloured.
    bool TimedTap(double& milliseconds) {
        const RegionData* region = NextRegion();
        if (!region) {
            return false;
        }
        const Vector2 screen = ScreenPoint(*region);
        platform_.PointerDown(kTouchPointer, screen);
        platform_.RunFrame();
        const int coloredBefore = colored_;
        platform_.PointerUp(kTouchPointer, screen);
        const auto start = Clock::now();
        platform_.RunFrame();
        const Color32 shown = ReadScreenPixel(screen);
        milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const Color32 fill = Color32::From(file_->colors[region->colorIndex]);
        return colored_ == coloredBefore + 1 && shown.r == fill.r && shown.g == fill.g &&
               shown.b == fill.b;
    }

    // One choice of the next colour, of which the frame that shows it is timed; false when the
    // screen was not drawn again.
    bool TimedSelect(double& milliseconds) {
        const std::uint64_t drawingsBefore = platform_.GetRenderer()->Screen().Drawings();
        selected_ = (selected_ + 1) % static_cast<int>(file_->colors.size());
        area_->SetSelectedRegion(selected_);
        const auto start = Clock::now();
        platform_.RunFrame();
        ReadScreenPixel({kWidth / 2.0f, kHeight / 2.0f});
        milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        return platform_.GetRenderer()->Screen().Drawings() > drawingsBefore;
    }

    // A finger dragging the picture right after a tap coloured a region, of which the slowest
    // frame is timed: the frame that first uncovers what lies beyond the kept image. The drag
    // goes one way on even rounds and back on odd ones, so the view stays where it was.
    bool TimedFirstPan(double& milliseconds) {
        double ignored = 0;
        if (!TimedTap(ignored)) {
            return false;
        }
        Settle();
        const int overviewsBefore = Overviews();
        const float step = (pans_++ % 2 == 0 ? 1.0f : -1.0f) * kPanStep;
        Vector2 finger{kWidth / 2.0f, kHeight / 2.0f};
        platform_.PointerDown(kTouchPointer, finger);
        platform_.RunFrame();
        milliseconds = 0;
        for (int i = 0; i < kPanSteps; ++i) {
            finger.x += step;
            platform_.PointerMove(kTouchPointer, finger);
            const auto start = Clock::now();
            platform_.RunFrame();
            ReadScreenPixel({kWidth / 2.0f, kHeight / 2.0f});
            milliseconds =
                std::max(milliseconds,
                         std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        platform_.PointerUp(kTouchPointer, finger);
        Settle();
        return Overviews() > overviewsBefore;
    }

    int Overviews() const { return layer_->OverviewRenders() + layer_->PartialOverviewRenders(); }

    void Settle() {
        platform_.RunUntil([&] { return !scroll_->IsAnimating(); });
        platform_.RunFrames(kSettleFrames);
    }

private:
    TapWorld()
        : platform_({.resourcesRoot = kAssets,
                     .render = true,
                     .screenWidth = kWidth,
                     .screenHeight = kHeight,
                     .antiAliasing = kScreenAntiAliasing}) {
        if (!platform_.Renders()) {
            std::fprintf(stderr, "cannot render with GL\n");
            std::exit(1);
        }
        Scene& scene = platform_.GetScene();
        game_ = scene.CreateObject("game_manager")->AddComponent<GameManager>();
        level_.levelFile = kLargestPicture;
        level_.SetLevelFileData(
            ParseFile(kAssets / (std::string(kLargestPicture) + "_bytes.bytes")));
        file_ = level_.LevelFileData();
        std::set<int>& colored = level_.LevelSaveData().coloredRegions;
        colored.clear();
        for (std::size_t i = 0; i < file_->regions.size(); i += 3) {
            colored.insert(static_cast<int>(i));
        }
        BuildScreen(scene);
        game_->StartLevel(&level_);
        area_->Setup(selected_);
        Settle();
    }

    void BuildScreen(Scene& scene) {
        scene.CreateObject("event_system")->AddComponent<EventSystem>();
        GameObject* root = scene.CreateObject("canvas");
        root->AddComponent<Canvas>();
        RectTransform* view = Element(root, "picture_view");
        view->SetOffsetMin({0, kPaletteHeight});
        view->SetOffsetMax({0, -kTopBarHeight});
        GameObject* viewObject = view->GetGameObject();
        viewObject->AddComponent<RectMask2D>();
        scroll_ = viewObject->AddComponent<PictureScrollArea>();
        RectTransform* content = Element(viewObject, "content");
        scroll_->SetContent(content);
        auto* background = content->GetGameObject()->AddComponent<Image>();
        background->SetColor(Color::FromBytes(236, 238, 242));
        layer_ = content->GetGameObject()->AddComponent<CachedLayer>();
        layer_->SetOpaque(true);
        area_ = viewObject->AddComponent<PictureArea>();
        area_->pictureScrollArea = scroll_;
        area_->settings.edgePadding = kEdgePadding;
        area_->regionBackground = Resources::Load<Texture>("Textures/region_highlight");
        area_->numberTextColor = Color::FromBytes(96, 102, 116);
        area_->settings.digitSpacing = 8;
        area_->settings.numberPadding = 24;
        area_->Initialize();
        area_->OnPixelClicked = [this](int x, int y) { OnPixelClicked(x, y); };
        for (const char* name : {"top_bar", "palette"}) {
            RectTransform* bar = Element(root, name);
            const bool top = std::string_view(name) == "top_bar";
            bar->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
            bar->SetPivot({0.5f, top ? 1.0f : 0.0f});
            bar->SetSizeDelta({0, top ? kTopBarHeight : kPaletteHeight});
            bar->GetGameObject()->AddComponent<Image>()->SetColor(Color::White());
        }
    }

    void OnPixelClicked(int x, int y) {
        if (const std::optional<RegionColored> colored = game_->ColorRegionAt(x, y, selected_)) {
            ++colored_;
            area_->NotifyRegionColored(colored->regionId);
        }
    }

    // A blank region of the selected colour whose number, where the tap goes, is in view.
    const RegionData* NextRegion() {
        const int colors = static_cast<int>(file_->colors.size());
        for (int pass = 0; pass < 2; ++pass) {
            for (int k = 0; k < colors; ++k) {
                if (const RegionData* region = BlankRegionInView()) {
                    return region;
                }
                selected_ = (selected_ + 1) % colors;
                area_->SetSelectedRegion(selected_);
                platform_.RunFrames(kSettleFrames);
            }
            // Every colour in view is done: the picture starts over.
            level_.LevelSaveData().coloredRegions.clear();
            area_->NotifyRegionColored();
            platform_.RunFrames(kSettleFrames);
        }
        return nullptr;
    }

    const RegionData* BlankRegionInView() {
        const std::set<int>& colored = level_.LevelSaveData().coloredRegions;
        const Rect view = ScreenBounds(*scroll_->RectT());
        for (const RegionData& region : file_->regions) {
            if (region.colorIndex == selected_ && !colored.contains(region.id) &&
                view.Contains(ScreenPoint(region)) &&
                game_->GetRegionAt(region.numberX, region.numberY) == &region) {
                return &region;
            }
        }
        return nullptr;
    }

    Vector2 ScreenPoint(const RegionData& region) const {
        const RectTransform& container = *area_->PictureContainer();
        const Vector2 local = Vector2{region.numberX + 0.5f, region.numberY + 0.5f} -
                              Vector2{file_->width / 2.0f, file_->height / 2.0f};
        return container.LocalToWorld().Apply(local);
    }

    static Rect ScreenBounds(const RectTransform& rect) {
        const Rect local = rect.GetRect();
        const Vector2 min = rect.LocalToWorld().Apply(local.Min());
        const Vector2 max = rect.LocalToWorld().Apply(local.Max());
        return Rect::MinMax(min.x, min.y, max.x, max.y);
    }

    // Reading a pixel of the shown image waits for all of the frame's GPU work.
    Color32 ReadScreenPixel(Vector2 screen) {
        Color32 pixel;
        platform_.GetRenderer()->Screen().BindForReading();
        glReadPixels(static_cast<int>(screen.x), static_cast<int>(screen.y), 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, &pixel);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixel;
    }

    HeadlessPlatform platform_;
    GameManager* game_ = nullptr;
    LevelData level_;
    const LevelFileData* file_ = nullptr;
    PictureScrollArea* scroll_ = nullptr;
    PictureArea* area_ = nullptr;
    CachedLayer* layer_ = nullptr;
    int selected_ = 0;
    int colored_ = 0;
    int pans_ = 0;
};

void Taps(benchmark::State& state, const std::string& name, float zoom) {
    TapWorld& world = TapWorld::Get();
    // A view off the picture's centre, so that deep in the taps reach a part with its own regions.
    world.Focus({700, 900}, zoom);
    for (auto _ : state) {
        double ms = 0;
        if (!world.TimedTap(ms)) {
            state.SkipWithError("a tap did not show its region filled");
            break;
        }
        bench::RecordFrame(name, ms);
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_TapAtFit(benchmark::State& state) {
    Taps(state, "fit", 1);
}

void BM_TapAt3x(benchmark::State& state) {
    Taps(state, "3x", kDeepZoom);
}

// Every colour of the palette in turn, each choice after the last one has settled.
void Selects(benchmark::State& state, const std::string& name, float zoom) {
    TapWorld& world = TapWorld::Get();
    world.Focus({700, 900}, zoom);
    for (auto _ : state) {
        double ms = 0;
        if (!world.TimedSelect(ms)) {
            state.SkipWithError("a colour choice did not draw the screen again");
            break;
        }
        bench::RecordFrame(name, ms);
        state.SetIterationTime(ms / 1000.0);
        world.Settle();
    }
}

void BM_SelectAtFit(benchmark::State& state) {
    Selects(state, "select_fit", 1);
}

void BM_SelectAt3x(benchmark::State& state) {
    Selects(state, "select_3x", kDeepZoom);
}

// Every round colours a region first, so that the first pan always meets a changed picture.
void BM_FirstPanAt3x(benchmark::State& state) {
    TapWorld& world = TapWorld::Get();
    world.Focus({700, 900}, kDeepZoom);
    for (auto _ : state) {
        double ms = 0;
        if (!world.TimedFirstPan(ms)) {
            state.SkipWithError("a pan after a tap did not bring the overview up to date");
            break;
        }
        bench::RecordFrame("first_pan_3x", ms);
        state.SetIterationTime(ms / 1000.0);
    }
}

BENCHMARK(BM_TapAtFit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_TapAt3x)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_SelectAtFit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_SelectAt3x)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_FirstPanAt3x)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace tessera

int main(int argc, char** argv) {
    tessera::bench::InitializeOnSmallMachine(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    using tessera::bench::FigureReporter;
    const std::string cores =
        " zoom, " + std::to_string(tessera::bench::AllowedCores()) + " cores)";
    FigureReporter::Figure("tap_to_frame_ms", tessera::bench::MedianFrame("fit"),
                           "ms (fit" + cores);
    FigureReporter::Figure("tap_to_frame_ms", tessera::bench::MedianFrame("3x"), "ms (3x" + cores);
    FigureReporter::Figure("select_to_frame_ms_fit", tessera::bench::MedianFrame("select_fit"),
                           "ms (fit" + cores);
    FigureReporter::Figure("select_to_frame_ms_3x", tessera::bench::MedianFrame("select_3x"),
                           "ms (3x" + cores);
    FigureReporter::Figure("first_pan_frame_ms_3x", tessera::bench::MedianFrame("first_pan_3x"),
                           "ms (3x" + cores);
    return 0;
}
