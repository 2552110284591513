// Every frame of a session played as a person plays it, through the shipped game on the headless
// platform with GL rendering in the desktop window's size: the start, a scroll down the library
// and back, the largest picture opened, fifty taps, ten colour switches, a zoom in and out, a pan
// right after a fill, a hint, a small picture finished to its level-complete card, the way back
// to the library, the works tab, a picture made on the Create tab from an image the bench draws,
// and that picture opened again from the works tab. Each frame is timed from its start to the end
// of the GPU's drawing. The figures are the 99th percentile and the longest frame of a session,
// each the median over the rounds; before them, each thing the session did with its frames, and
// the five slowest frames of the median round with what the session was doing in each. Taken on
// two cores unless started with --all-cores.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Player.h"
#include "app/program/GameScene.h"
#include "create/OwnPictures.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/PngCodec.h"
#include "engine/runtime/FileWriter.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "levels/LevelFileData.h"
#include "screens/CreateScreen.h"
#include "screens/GameScreen.h"
#include "support/FigureReporter.h"
#include "support/SmallMachine.h"

namespace tessera {
namespace {

using testing::Player;

// Plays the game through a Player on a HeadlessPlatform and turns the time of each reported frame
// into figures. For each round BM_PlaySession builds a Session, whose frame handler appends to the
// list AllFrames keeps, tagging each time with the round and the label last given to Doing. The
// steps in Play depend on their order, since each starts on the screen the step before it left. A
// failed Require ends the process, so Report sees only sessions played to their end. Report runs
// after the benchmark library has finished and groups the same list by round and by label.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr const char* kLargestPicture = "glass07";
constexpr const char* kLargestPictureCategory = "Patterns";
constexpr const char* kSmallPicture = "pencil01";
constexpr const char* kSmallPictureCategory = "Objects";
constexpr const char* kOwnImage = "session.png";
constexpr int kTaps = 50;
constexpr int kColourSwitches = 10;
constexpr int kLibraryScrolls = 3;
constexpr int kDragSteps = 12;
constexpr float kZoomNotches = 4;
constexpr double kMostWorkerSeconds = 60;
constexpr int kSlowestShown = 5;
// About 16.67 ms; ReportActivities counts a frame as late only when it takes longer than this, so
// 16.6 ms is on time and 17 ms is late.
constexpr double kFrameBudgetMs = 1000.0 / 60;

struct Frame {
    double milliseconds = 0;
    // The label current when the frame was timed. Frames with equal text are merged in
    // ReportActivities, so two steps that should be told apart need different labels.
    std::string doing;
    // Counted from 1, as BM_PlaySession increments before it builds the session.
    int round = 0;
};

// Being noreturn lets Level end in a call to it without returning a value.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "the session cannot go on: %s\n", what.c_str());
    std::exit(1);
}

void Require(bool done, const std::string& what) {
    if (!done) {
        Fail(what);
    }
}

// A fresh folder for the saves and the player's pictures, removed after the game that writes in it.
class SessionFolder {
public:
    // The process id keeps two benches running at once apart. Rounds of one process share the
    // path, so the folder is emptied here as well and each round starts without saves or pictures
    // from the one before.
    SessionFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("tessera_session_bench_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        // Creates the parent folder too. DrawOwnImage writes straight into this folder, so it has
        // to exist before the body of Session's constructor runs.
        std::filesystem::create_directories(Pictures());
    }
    // A copy would delete the folder in its destructor while the first owner still uses it.
    SessionFolder(const SessionFolder&) = delete;
    SessionFolder& operator=(const SessionFolder&) = delete;
    ~SessionFolder() { std::filesystem::remove_all(path_); }

    std::filesystem::path Data() const { return path_ / "data"; }
    std::filesystem::path Pictures() const { return path_ / "pictures"; }
    std::filesystem::path Shots() const { return path_ / "shots"; }

private:
    std::filesystem::path path_;
};

// Soft colour fields with two discs, enough for the Create tab to find a few regions.
void DrawOwnImage(const std::filesystem::path& file) {
    constexpr int kImageWidth = 320;
    constexpr int kImageHeight = 240;
    std::vector<Color32> pixels;
    pixels.reserve(kImageWidth * kImageHeight);
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            // Coordinates run from 0 to just under 1 on both axes, so a radius of 0.18 spans 57.6
            // pixels across but 43.2 down, and the discs come out as ellipses.
            const double u = static_cast<double>(x) / kImageWidth;
            const double v = static_cast<double>(y) / kImageHeight;
            const bool disc =
                std::hypot(u - 0.3, v - 0.35) < 0.18 || std::hypot(u - 0.7, v - 0.65) < 0.14;
            // Outside the discs the colour drifts with the position: the pixel at 160, 120 has u =
            // v = 0.5 and becomes 135, 150, 170. As u and v stay below 1, red and green stay under
            // 211 and blue above 80, so each cast fits a byte.
            pixels.push_back({static_cast<std::uint8_t>(disc ? 220 : 60 + 150 * u),
                              static_cast<std::uint8_t>(disc ? 60 : 90 + 120 * v),
                              static_cast<std::uint8_t>(disc ? 50 : 200 - 120 * u * v), 255});
        }
    }
    const std::vector<std::uint8_t> png =
        PngCodec::Encode(kImageWidth, kImageHeight, pixels, false);
    // An image that could not be written stops the run here, rather than later in MakeOwnPicture,
    // where its entry would be missing from the list.
    Require(FileWriter::Replace(file, png).Written(), "cannot write " + file.string());
}

// One round of play. The members depend on their order: folder_ is built before platform_, which
// takes its data path from it, and is destroyed after it, so the files go only when the platform
// is gone.
class Session {
public:
    Session(int round, std::vector<Frame>& frames)
        : round_(round),
          frames_(frames),
          platform_({.resourcesRoot = TESSERA_ASSETS_DIR,
                     .persistentDataPath = folder_.Data(),
                     .render = true,
                     .screenWidth = kWidth,
                     .screenHeight = kHeight,
                     .antiAliasing = 1}) {
        Require(platform_.Renders(), "no OpenGL on SDL's offscreen driver");
        // Drawn before Play builds any screen, because MakeOwnPicture later taps the entry named
        // after this file.
        DrawOwnImage(folder_.Pictures() / kOwnImage);
        ::setenv("XDG_PICTURES_DIR", folder_.Pictures().c_str(), 1);
        // Copies the current label into each frame, so Doing has to be called before the action it
        // describes. The frames go to a list that outlives the session, which is why they can
        // still be reported after the round is torn down.
        platform_.OnFrameTimed += [this](double milliseconds) {
            frames_.push_back({milliseconds, doing_, round_});
        };
    }
    // The frame handler holds this, so a session has to stay at the address where it was built;
    // deleting the copy also rules out a move.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Play() {
        // Set before the scene is built, so that frames of the start already carry a label.
        Doing("start");
        GameScene::Build(platform_.GetScene());
        // Made only once the scene has been built, and needed by every step after it.
        player_ = std::make_unique<Player>(platform_, folder_.Shots());
        Require(player_->Settle(), "the library does not settle");
        ScrollLibrary();
        OpenLargestPicture();
        TapRegions();
        SwitchColours();
        ZoomInAndOut();
        PanAfterFill();
        Doing("hint");
        Require(player_->TapNamed("hint_button"), "no hint button");
        // The label comes before the press, so that frames run by the way back are not counted
        // under the hint.
        Doing("back to the library from the largest picture");
        player_->PressBack();
        FinishSmallPicture();
        Doing("works tab");
        Require(player_->ShowSubScreen("works"), "no works tab");
        MakeOwnPicture();
        OpenOwnPicture();
    }

private:
    void Doing(std::string what) { doing_ = std::move(what); }

    // With a height of 960 each drag covers 320 pixels, from y 320 to 640 in the first loop and
    // from 640 to 320 in the second. Settling after each one lets the list come to rest, so drags
    // do not pile up on one another.
    void ScrollLibrary() {
        Doing("scroll the library");
        const Vector2 middle{kWidth / 2.0f, kHeight / 2.0f};
        const Vector2 travel{0, kHeight / 3.0f};
        for (int i = 0; i < kLibraryScrolls; ++i) {
            platform_.Drag(middle - travel / 2, middle + travel / 2, kDragSteps);
            player_->Settle();
        }
        for (int i = 0; i < kLibraryScrolls; ++i) {
            platform_.Drag(middle + travel / 2, middle - travel / 2, kDragSteps);
            player_->Settle();
        }
    }

    // Looks through all levels of the GameManager for the id. An unknown id ends the process, so
    // callers can use the result without a null check.
    LevelData* Level(const std::string& id) {
        for (LevelData* level : GameManager::Instance()->AllLevels()) {
            if (level->Id() == id) {
                return level;
            }
        }
        Fail("no picture " + id);
    }

    // Leaves the colouring screen open and file_ set. TapRegions, SwitchColours, ZoomInAndOut and
    // PanAfterFill read file_, so this has to run before them.
    void OpenLargestPicture() {
        Doing("open " + std::string(kLargestPicture));
        // Its price is not what is measured.
        GameManager::Instance()->UnlockLevel(Level(kLargestPicture));
        Require(player_->ShowCategory(kLargestPictureCategory), "no category");
        Require(player_->TapTile(kLargestPicture), "no tile of the largest picture");
        Require(player_->CurrentScreenId() == "game", "the largest picture did not open");
        file_ = Level(kLargestPicture)->LevelFileData();
        Require(file_ != nullptr, "the largest picture has no regions");
    }

    // The largest regions, a colour at a time, so that each tap finds its region at the fit.
    void TapRegions() {
        std::vector<const RegionData*> regions;
        for (const RegionData& region : file_->regions) {
            // A negative colour index marks a region that is not for colouring, so no tap could
            // fill it.
            if (region.colorIndex >= 0) {
                regions.push_back(&region);
            }
        }
        // Area of the bounding box, not of the region itself: bounds from 10 to 30 across and 5 to
        // 25 down give 20 * 20 = 400.
        const auto area = [](const RegionData* region) {
            return (region->bounds.maxX - region->bounds.minX) *
                   (region->bounds.maxY - region->bounds.minY);
        };
        std::stable_sort(regions.begin(), regions.end(),
                         [&](auto* a, auto* b) { return area(a) > area(b); });
        // Keeps the 50 largest, or all of them when the picture has fewer; the minimum stops
        // resize from adding null pointers.
        regions.resize(std::min<std::size_t>(regions.size(), kTaps));
        // Being stable, this second sort keeps larger regions first within each colour. Grouping
        // by colour means a swatch is chosen once per colour instead of before almost every tap.
        std::stable_sort(regions.begin(), regions.end(),
                         [](auto* a, auto* b) { return a->colorIndex < b->colorIndex; });
        // No region left in the list has colour -1, so the first one always chooses its swatch.
        int selected = -1;
        for (const RegionData* region : regions) {
            if (region->colorIndex != selected) {
                Doing("choose the colour of the next taps");
                Require(player_->SelectColour(region->colorIndex), "no swatch");
                selected = region->colorIndex;
            }
            Doing("tap a region");
            Require(player_->ColourRegion(*region), "a tap did not colour its region");
        }
    }

    void SwitchColours() {
        Doing("colour switch");
        const int colours = static_cast<int>(file_->colors.size());
        // Starts at colour 1 and wraps round the palette: with 4 colours the order is 1, 2, 3, 0,
        // 1, 2, 3, 0, 1, 2.
        for (int i = 1; i <= kColourSwitches; ++i) {
            Require(player_->SelectColour(i % colours), "no swatch");
        }
    }

    // Worked out anew at each call, because zooming and panning move the picture on the screen; a
    // point kept from before a zoom could be off the middle.
    Vector2 PictureMiddle() const { return player_->ScreenPointOfPixel(Middle()); }
    Vector2 Middle() const { return {file_->width / 2.0f, file_->height / 2.0f}; }

    void ZoomInAndOut() {
        Doing("zoom in");
        platform_.Scroll(PictureMiddle(), {0, kZoomNotches});
        player_->Settle();
        Doing("zoom out");
        // The same number of notches the other way, sent only after the zoom in has settled, so
        // the two movements are measured apart.
        platform_.Scroll(PictureMiddle(), {0, -kZoomNotches});
        player_->Settle();
    }

    // Zoomed in, a region filled, and the picture dragged to the right at once.
    void PanAfterFill() {
        Doing("zoom in");
        platform_.Scroll(PictureMiddle(), {0, kZoomNotches});
        player_->Settle();
        // Chosen after the zoom has settled, as the search compares screen positions that the zoom
        // changes.
        const RegionData* blank = BlankRegionInView();
        Require(blank != nullptr, "no blank region in view");
        Doing("fill before a pan");
        Require(player_->ColourRegion(*blank), "the fill before the pan failed");
        Doing("pan right after a fill");
        // There is deliberately no Settle between the fill and this drag: a wait here would let
        // the work of the fill finish before the pan, and the overlap would no longer be measured.
        // The drag goes 180 pixels right in 12 steps of 15.
        const Vector2 from = PictureMiddle();
        platform_.Drag(from, from + Vector2{kWidth / 3.0f, 0}, kDragSteps);
        player_->Settle();
    }

    // The blank region whose number lies nearest the middle of the view.
    const RegionData* BlankRegionInView() const {
        LevelData* level = GameManager::Instance()->ActiveLevelData();
        const Vector2 view{kWidth / 2.0f, kHeight / 2.0f};
        const RegionData* nearest = nullptr;
        float best = 0;
        for (const RegionData& region : file_->regions) {
            if (region.colorIndex < 0 ||
                level->LevelSaveData().coloredRegions.contains(region.id)) {
                continue;
            }
            const Vector2 at = player_->ScreenPointOfPixel(
                {static_cast<float>(region.numberX), static_cast<float>(region.numberY)});
            // The squared distance is enough for comparing and saves a root: a number at 280, 500
            // is 10 and 20 away from the middle at 270, 480 and scores 500.
            const float distance = (at - view).x * (at - view).x + (at - view).y * (at - view).y;
            // The null test lets the first candidate in whatever its distance, as best holds
            // nothing meaningful until then.
            if (!nearest || distance < best) {
                nearest = &region;
                best = distance;
            }
        }
        return nearest;
    }

    // Starts from the library, to which Play has just gone back, and returns there through the
    // card's own button, so that the works tab can be reached next.
    void FinishSmallPicture() {
        Doing("open " + std::string(kSmallPicture));
        Require(player_->ShowCategory(kSmallPictureCategory), "no category");
        Require(player_->TapTile(kSmallPicture), "no tile of the small picture");
        Doing("colour " + std::string(kSmallPicture) + " to its level-complete card");
        Require(player_->ColourEveryRegion(), "the small picture was not finished");
        Doing("back to the library from the level-complete card");
        Require(player_->TapNamed("library_button"), "no library button");
    }

    CreateScreen& Create() { return *platform_.GetScene().FindObjectOfType<CreateScreen>(); }

    // The worker runs on the wall clock: frames are spaced out a little while it works.
    template <class Condition>
    void WaitFor(Condition condition, const std::string& what) {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(kMostWorkerSeconds);
        while (!condition()) {
            // Checked after the condition, so a wait already fulfilled runs no frame and cannot
            // time out. The limit is 60 seconds on a steady clock, which changes to the system
            // time do not affect.
            Require(std::chrono::steady_clock::now() < end, what);
            platform_.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    void MakeOwnPicture() {
        Doing("create tab");
        Require(player_->ShowSubScreen("create"), "no create tab");
        Doing("choose an image to make a picture of");
        Require(player_->TapNamed("file_" + std::string(kOwnImage)), "the image is not listed");
        // The worker's result shows up only while frames run, so the wait goes through WaitFor;
        // its frames count under the label for choosing the image.
        WaitFor([this] { return Create().PreviewReady(); }, "no preview");
        player_->Settle();
        Doing("make the picture");
        Require(player_->TapNamed("make"), "no make button");
        WaitFor([this] { return player_->CurrentScreenId() == "game"; },
                "the picture was not made");
        Doing("colouring screen of the picture just made");
        player_->Settle();
        // Exactly one, because the data folder began empty. OpenOwnPicture relies on this when it
        // takes the first entry.
        Require(OwnPictures::Instance()->Levels().size() == 1, "the picture made is not listed");
    }

    void OpenOwnPicture() {
        const std::string id = OwnPictures::Instance()->Levels()[0]->Id();
        Doing("back from the picture just made");
        player_->PressBack();
        // The same text as for the first visit in Play, so the report adds both visits into one
        // line.
        Doing("works tab");
        Require(player_->ShowSubScreen("works"), "no works tab");
        Doing("open the picture made");
        Require(player_->TapTile(id), "no tile of the picture made");
        Require(player_->CurrentScreenId() == "game", "the picture made did not open");
    }

    int round_;
    std::vector<Frame>& frames_;
    SessionFolder folder_;
    HeadlessPlatform platform_;
    std::unique_ptr<Player> player_;
    const LevelFileData* file_ = nullptr;
    std::string doing_;
};

// Holds the number from --rounds, or 3. Main sets it before it registers the benchmark, which
// reads it as the iteration count.
int& Rounds() {
    static int rounds = 3;
    return rounds;
}

std::vector<Frame>& AllFrames() {
    static std::vector<Frame> frames;
    return frames;
}

// Takes its own copy, since nth_element reorders it, and needs at least one value. An even count
// gives the upper of the two middle values: of 4 values, the third smallest.
double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double Percentile99(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // The index is rounded down with no blending between neighbours: for 1000 frames 0.99 * 999 =
    // 989.01 gives index 989, which leaves 10 slower frames above it.
    return values[static_cast<std::size_t>(0.99 * static_cast<double>(values.size() - 1))];
}

void BM_PlaySession(benchmark::State& state) {
    int round = 0;
    for (auto _ : state) {
        // Building and tearing down the session fall inside the library's own timing; the two
        // figures come from the recorded frames instead.
        Session session(++round, AllFrames());
        session.Play();
    }
}

// What the session was doing, with its frames of all rounds: how many, how many over a 60 Hz
// frame, and the longest.
void ReportActivities() {
    struct Activity {
        int frames = 0;
        int late = 0;
        double longest = 0;
    };
    // Ordered by label, so the lines print alphabetically and not in the order of play.
    std::map<std::string, Activity> activities;
    for (const Frame& frame : AllFrames()) {
        Activity& activity = activities[frame.doing];
        ++activity.frames;
        activity.late += frame.milliseconds > kFrameBudgetMs ? 1 : 0;
        activity.longest = std::max(activity.longest, frame.milliseconds);
    }
    std::printf("%-52s %7s %7s %9s\n", "doing", "frames", "late", "longest");
    for (const auto& [doing, activity] : activities) {
        std::printf("%-52s %7d %7d %6.1f ms\n", doing.c_str(), activity.frames, activity.late,
                    activity.longest);
    }
}

// The slowest frames of the round whose longest frame is the median one.
void ReportSlowest(int round) {
    std::vector<Frame> slowest;
    for (const Frame& frame : AllFrames()) {
        if (frame.round == round) {
            slowest.push_back(frame);
        }
    }
    // A round with fewer than five frames shows them all, and the partial sort stays within the
    // list.
    const std::size_t shown = std::min<std::size_t>(slowest.size(), kSlowestShown);
    std::partial_sort(
        slowest.begin(), slowest.begin() + shown, slowest.end(),
        [](const Frame& a, const Frame& b) { return a.milliseconds > b.milliseconds; });
    std::printf("the %zu slowest frames of round %d:\n", shown, round);
    for (std::size_t i = 0; i < shown; ++i) {
        std::printf("  %6.1f ms  %s\n", slowest[i].milliseconds, slowest[i].doing.c_str());
    }
}

void Report() {
    // A round gets an entry only with its first frame, so no list in it is empty when the
    // percentile and the maximum are taken.
    std::map<int, std::vector<double>> byRound;
    for (const Frame& frame : AllFrames()) {
        byRound[frame.round].push_back(frame.milliseconds);
    }
    std::vector<double> p99;
    std::vector<std::pair<double, int>> longest;
    for (const auto& [round, times] : byRound) {
        p99.push_back(Percentile99(times));
        longest.emplace_back(*std::max_element(times.begin(), times.end()), round);
        std::printf("round %d: %zu frames, 99th percentile %.1f ms, longest %.1f ms\n", round,
                    times.size(), p99.back(), longest.back().first);
    }
    // Pairs compare by time first and by round on a tie. Keeping the round beside the time is what
    // lets ReportSlowest list the very round the median longest frame came from; with 3 rounds it
    // is the one at index 1.
    std::nth_element(longest.begin(), longest.begin() + longest.size() / 2, longest.end());
    const auto [medianLongest, medianRound] = longest[longest.size() / 2];
    ReportActivities();
    ReportSlowest(medianRound);
    bench::FigureReporter::Figure("session_frame_p99_ms", Median(p99), "ms");
    bench::FigureReporter::Figure("session_frame_max_ms", medianLongest, "ms");
}

}  // namespace
}  // namespace tessera

int main(int argc, char** argv) {
    std::vector<char*> arguments;
    bool allCores = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--all-cores") {
            allCores = true;
        } else if (argument == "--rounds" && i + 1 < argc) {
            // Text that is not a number reads as 0 and becomes 1 round. A --rounds with nothing
            // after it is passed on to the benchmark library.
            tessera::Rounds() = std::max(1, std::atoi(argv[++i]));
        } else {
            arguments.push_back(argv[i]);
        }
    }
    // Done before the first session is built, so the whole play runs under the limit.
    if (!allCores) {
        tessera::bench::LimitToCores(tessera::bench::kSmallMachineCores);
    }
    // Registered here and not by a static macro, which would run before main and miss the value of
    // --rounds.
    benchmark::RegisterBenchmark("BM_PlaySession", tessera::BM_PlaySession)
        ->Iterations(tessera::Rounds())
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tessera::Report();
    return 0;
}
