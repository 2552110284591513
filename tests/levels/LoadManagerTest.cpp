/*
 * Drives the level loader frame by frame and checks which callbacks arrive, in what order and what
 * stays loaded. LoadLevel either answers 0 for a level that is already loaded, or returns a
 * request id and reports through the callback in a later frame. Work is done on other threads, so
 * the tests let real time pass while frames run, and the shared calls list records each answer as
 * tag, level id and result. Loads that run together may finish in any order, so such tests search
 * that list.
 */
#include "levels/LoadManager.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "levels/LevelFixture.h"

namespace tessera {
namespace {

using testing::LevelBytesWriter;

class LoadManagerTest : public testing::LevelFixture {
protected:
    // The scene object owns the component; this is a plain pointer that has to be replaced when
    // the object is destroyed.
    LoadManager* manager = platform.GetScene().CreateObject("load")->AddComponent<LoadManager>();
    std::vector<std::string> calls;
    LevelBytesWriter bytes = TwoSquares();

    // The returned callback keeps a pointer to the fixture and its own copy of the tag, so it may
    // outlive this call but not the test.
    LevelLoadCallback Record(const std::string& tag) {
        return [this, tag](LevelData* level, bool success) {
            calls.push_back(tag + ":" + level->Id() + ":" + (success ? "ok" : "failed"));
        };
    }

    // Reads and parses run on other threads, so real time must pass between frames.
    bool RunUntil(const std::function<bool()>& condition) {
        return platform.RunUntil(
            [&] {
                // The sleep sits inside the condition so that it happens each time the platform
                // checks whether to go on.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                return condition();
            },
            20000);
    }

    std::vector<std::unique_ptr<LevelData>> MakeLevels(int count) {
        std::vector<std::unique_ptr<LevelData>> levels;
        for (int i = 0; i < count; ++i) {
            levels.push_back(MakeLevel("level" + std::to_string(i), &bytes));
        }
        return levels;
    }

    // Waits until the number of calls equals the number of levels, so calls must be empty
    // beforehand. With no levels the wait ends at once. A failed ASSERT leaves this helper only,
    // and the calling test goes on.
    void LoadAll(const std::vector<std::unique_ptr<LevelData>>& levels) {
        for (const auto& level : levels) {
            manager->LoadLevel(*level, Record("load"));
        }
        ASSERT_TRUE(RunUntil([&] { return calls.size() == levels.size(); }));
    }
};

TEST_F(LoadManagerTest, RequestsForOneLevelShareOneLoad) {
    auto level = MakeLevel("cat", &bytes);
    // Request ids start at 1, which keeps 0 free to mean already loaded.
    EXPECT_EQ(manager->LoadLevel(*level, Record("first")), 1);
    EXPECT_EQ(manager->LoadLevel(*level, Record("second")), 2);
    EXPECT_EQ(manager->ActiveLoadCount(), 1u);
    // Callbacks are not run from inside LoadLevel; they wait for a frame, and then come in the
    // order of the requests.
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(RunUntil([&] { return !calls.empty(); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first:cat:ok", "second:cat:ok"}));
    ASSERT_NE(level->LevelFileData(), nullptr);
    EXPECT_EQ(level->LevelFileData()->regions.size(), 2u);
}

TEST_F(LoadManagerTest, LoadedLevelAnswersZeroAndBecomesMostRecent) {
    auto levels = MakeLevels(2);
    LoadAll(levels);
    calls.clear();
    // An answer of 0 means the callback will not be called, so the caller has to carry on by
    // itself. The frames below give a stray callback the chance to show up.
    EXPECT_EQ(manager->LoadLevel(*levels[0], Record("again")), 0);
    platform.RunFrames(3);
    EXPECT_TRUE(calls.empty());
    // The list runs from least to most recently requested, so asking again moves a level to the
    // back.
    EXPECT_EQ(manager->LoadedLevels().back(), levels[0].get());
}

TEST_F(LoadManagerTest, AtMostFourRunAndOneFinishesPerFrame) {
    auto levels = MakeLevels(5);
    for (const auto& level : levels) {
        manager->LoadLevel(*level, Record("load"));
    }
    EXPECT_EQ(manager->ActiveLoadCount(), 4u);
    EXPECT_EQ(manager->PendingLoadCount(), 1u);
    // Let every running load finish its work before the frames that hand the results out.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::size_t previous = 0;
    while (calls.size() < 5) {
        platform.RunFrame();
        // However many loads are ready, a frame may hand out at most one more result.
        EXPECT_LE(calls.size(), previous + 1);
        // The first finished load frees a place, and the fifth level must take it within the same
        // frame.
        if (calls.size() == 1) {
            EXPECT_EQ(manager->PendingLoadCount(), 0u);
        }
        previous = calls.size();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(manager->ActiveLoadCount(), 0u);
}

TEST_F(LoadManagerTest, CancellingKeepsOtherRequestsAndDropsEmptyLoads) {
    auto levels = MakeLevels(6);
    // Both requests join one load of level 0. Levels 1 to 3 fill the other three places and level
    // 4 has to wait.
    const int kept = manager->LoadLevel(*levels[0], Record("kept"));
    const int dropped = manager->LoadLevel(*levels[0], Record("dropped"));
    for (int i = 1; i < 5; ++i) {
        manager->LoadLevel(*levels[i], Record("other"));
    }
    ASSERT_EQ(manager->PendingLoadCount(), 1u);
    manager->Cancel(levels[0]->Id(), dropped);
    // Given -1 in place of a request id, Cancel drops the waiting load of level 4 without needing
    // the id of its request.
    manager->Cancel(levels[4]->Id(), -1);
    EXPECT_EQ(manager->PendingLoadCount(), 0u);
    // Level 0 keeps its place because one of its two requests remains.
    EXPECT_EQ(manager->ActiveLoadCount(), 4u);
    // An id with no load must be ignored.
    manager->Cancel("nobody", 3);
    // Four answers are due: the kept request and levels 1, 2 and 3.
    ASSERT_TRUE(RunUntil([&] { return calls.size() == 4; }));
    // Loads finish in whatever order their threads do; only the kept request of level 0 answers.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "kept:level0:ok"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "dropped:level0:ok"), calls.end());
    EXPECT_GT(kept, 0);
    EXPECT_EQ(levels[4]->LevelFileData(), nullptr);
}

TEST_F(LoadManagerTest, CancelledRunningLoadNeverCallsBack) {
    auto level = MakeLevel("gone", &bytes);
    const int request = manager->LoadLevel(*level, Record("gone"));
    manager->Cancel(level->Id(), request);
    // Frames run before and after the pause, so a result that arrives late from the other thread
    // would still have a frame in which to call back.
    platform.RunFrames(20);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    platform.RunFrames(20);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(level->LevelFileData(), nullptr);
}

TEST_F(LoadManagerTest, BoundUnloadsTheLeastRecentlyRequested) {
    manager->maxLoadedLevels = 3;
    auto levels = MakeLevels(4);
    for (int i = 0; i < 3; ++i) {
        manager->LoadLevel(*levels[i], Record("load"));
        ASSERT_TRUE(RunUntil([&] { return calls.size() == static_cast<std::size_t>(i + 1); }));
    }
    // Asking for level 1 changes the order from 0, 1, 2 to 0, 2, 1. Three loaded levels just fill
    // the bound, so nothing is unloaded yet.
    EXPECT_EQ(manager->LoadLevel(*levels[1], Record("b")), 0);
    EXPECT_NE(levels[0]->LevelFileData(), nullptr);
    manager->LoadLevel(*levels[3], Record("d"));
    // No frame has run since the request: level 0 is unloaded as soon as level 3 is asked for, not
    // when its data arrives.
    EXPECT_EQ(levels[0]->LevelFileData(), nullptr);
    EXPECT_NE(levels[2]->LevelFileData(), nullptr);
    // Level 3 is listed already, although its load has not been handed out yet.
    EXPECT_EQ(manager->LoadedLevels(),
              (std::vector<LevelData*>{levels[2].get(), levels[1].get(), levels[3].get()}));
}

TEST_F(LoadManagerTest, LowMemoryShrinksTheBound) {
    struct Case {
        int loaded;
        int bound;
        int unloaded;
    };
    // What stays is one less than the new bound, which leaves a place for the next load. With 10
    // loaded the bound becomes 8 and 3 go, leaving 7; with 1 loaded the bound is 1 and that level
    // goes. With none loaded the bound is still 1, not 0.
    for (const Case c : {Case{10, 8, 3}, Case{1, 1, 1}, Case{0, 1, 0}}) {
        calls.clear();
        auto levels = MakeLevels(c.loaded);
        LoadAll(levels);
        log.Clear();
        platform.LowMemory();
        EXPECT_EQ(manager->maxLoadedLevels, c.bound);
        EXPECT_TRUE(log.Contains(
            LogType::Info, "Low memory, setting maxLoadedLevels to " + std::to_string(c.bound) +
                               " (Num loaded levels == " + std::to_string(c.loaded) + ")"));
        int unloaded = 0;
        for (int i = 0; i < c.loaded; ++i) {
            unloaded += levels[i]->LevelFileData() == nullptr ? 1 : 0;
            // LoadAll asks in index order, so the lowest indices are the least recent and must go
            // first.
            EXPECT_EQ(levels[i]->LevelFileData() == nullptr, i < c.unloaded) << i;
        }
        EXPECT_EQ(unloaded, c.unloaded);
        // Each case starts with a manager of its own.
        manager->GetGameObject()->Destroy();
        platform.RunFrame();
        // The old manager held plain pointers to levels that end with this iteration, so it is
        // replaced while they still exist.
        manager = platform.GetScene().CreateObject("load")->AddComponent<LoadManager>();
    }
}

TEST_F(LoadManagerTest, MissingOrBrokenBytesCallBackWithFalse) {
    auto missing = MakeLevel("missing", nullptr);
    LevelBytesWriter truncated;
    // Width, height, colour count and one colour take 24 bytes and the region count ends at 28.
    // One region is announced but a single int follows, hence the 4 bytes left in the message
    // below.
    truncated.Header(2, 2, {{1, 1, 1}}).Int(1).Int(0);
    auto broken = MakeLevel("broken", &truncated);
    manager->LoadLevel(*missing, Record("m"));
    manager->LoadLevel(*broken, Record("b"));
    ASSERT_TRUE(RunUntil([&] { return calls.size() == 2; }));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "m:missing:failed"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b:broken:failed"), calls.end());
    EXPECT_TRUE(
        log.Contains(LogType::Error,
                     "[LevelLoadManager] Error loading level btyes file from resources. Id: "
                     "missing, Resource path: Pictures/missing_bytes"));
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "[LevelLoadManager] Error loading level file with Id broken. Error "
                             "message: The region count 1 needs more bytes than the 4 left at "
                             "position 28\n"));
    EXPECT_EQ(broken->LevelFileData(), nullptr);
}

TEST_F(LoadManagerTest, RequestMadeInsideALoadsCallbackIsAnswered) {
    auto missing = MakeLevel("missing", nullptr);
    auto loaded = MakeLevel("loaded", &bytes);
    // LoadLevel returns 0 or a positive id here, so -1 shows that the second callback has not run
    // yet.
    int again = -1;
    manager->LoadLevel(*missing, [&](LevelData* level, bool success) {
        Record("first")(level, success);
        // Asked from within the callback of the load that just failed, this must start a new load
        // and not join the one being finished, or it would get no answer.
        manager->LoadLevel(*level, Record("again"));
    });
    manager->LoadLevel(*loaded, [&](LevelData* level, bool) {
        again = manager->LoadLevel(*level, Record("never"));
    });
    ASSERT_TRUE(RunUntil([&] { return calls.size() == 2 && again != -1; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first:missing:failed", "again:missing:failed"}));
    // The loaded level answers at once, as any request for a loaded level does.
    EXPECT_EQ(again, 0);
    platform.RunFrames(3);
    EXPECT_EQ(calls.size(), 2u);
    // Neither nested request may leave a load behind.
    EXPECT_EQ(manager->ActiveLoadCount() + manager->PendingLoadCount(), 0u);
}

TEST_F(LoadManagerTest, LevelsThatPointOutsideTheResourcesOrCannotBeDrawnFailWithOneReason) {
    // The loader appends _bytes to the path from the text file, so the refused paths in the log
    // end in it.
    dir.Write("Pictures/absolute.txt", "absolute\n/etc/hostname");
    dir.Write("Pictures/climbing.txt", "climbing\n../../outside");
    LevelBytesWriter unknownColour;
    // The palette holds one colour, so index 1 is the first beyond it. The bytes themselves are
    // complete, and the load fails on their content.
    unknownColour.Header(8, 4, {{255, 0, 0}}).Regions({LevelBytesWriter::Square(1, 0, 0, 4, 4)});
    auto undrawable = MakeLevel("undrawable", &unknownColour);
    std::vector<std::unique_ptr<LevelData>> levels;
    // These levels are set up by hand because MakeLevel would write a path inside Pictures.
    for (const char* id : {"absolute", "climbing"}) {
        levels.push_back(std::make_unique<LevelData>());
        levels.back()->levelFile = std::string("Pictures/") + id;
    }
    levels.push_back(std::move(undrawable));
    LoadAll(levels);
    for (const char* call :
         {"load:absolute:failed", "load:climbing:failed", "load:undrawable:failed"}) {
        EXPECT_NE(std::find(calls.begin(), calls.end(), call), calls.end()) << call;
    }
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "[Resources] The resource path \"/etc/hostname_bytes\" is absolute or "
                             "leaves the resources folder"));
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "[Resources] The resource path \"../../outside_bytes\" is absolute or "
                             "leaves the resources folder"));
    EXPECT_TRUE(
        log.Contains(LogType::Error,
                     "[LevelLoadManager] Error loading level file with Id undrawable. Error "
                     "message: Region 0 has colour index 1, beyond the palette of 1\n"));
    // Index 2 is the undrawable level, added after the two with bad paths; a refused picture must
    // not be attached to it.
    EXPECT_EQ(levels[2]->LevelFileData(), nullptr);
}

}  // namespace
}  // namespace tessera
