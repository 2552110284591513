/*
 * Checks when coroutines started on a component resume, and what ends them. Host writes a line to
 * its steps at each stage, many with the frame number, and the tests compare those lines after
 * running a known number of frames. Each frame lasts a fixed 0.1 seconds, so timed waits end on a
 * predictable frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"

namespace tessera {
namespace {

class Host : public Component {
public:
    // The coroutines reach this through the component, so none may resume once the component is
    // gone.
    std::vector<std::string> steps;

    Routine Counting(int frames) {
        for (int i = 0; i < frames; ++i) {
            steps.push_back("frame " + std::to_string(Time::FrameCount()));
            co_await NextFrame{};
        }
        steps.push_back("counted");
    }

    Routine Waiting(float seconds) {
        steps.push_back("wait");
        co_await WaitForSeconds{seconds};
        steps.push_back("waited at " + std::to_string(Time::FrameCount()));
    }

    Routine Outer() {
        steps.push_back("outer begins");
        co_await Waiting(0.5f);
        steps.push_back("outer after first");
        co_await Counting(1);
        steps.push_back("outer ends");
    }

    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        steps.push_back("end of frame " + std::to_string(Time::FrameCount()));
    }
};

class RoutineTest : public ::testing::Test {
protected:
    HeadlessPlatform platform{{.frameTime = 0.1f}};
    // The scene owns the component, so this pointer dangles once its object has been destroyed and
    // a frame has run.
    Host* host = platform.GetScene().CreateObject("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenOncePerFrame) {
    host->StartRoutine(host->Counting(2));
    EXPECT_EQ(host->steps, std::vector<std::string>{"frame 0"});
    // Frame 1 runs the second pass of the loop, frame 2 leaves the loop and ends the routine, and
    // frame 3 finds nothing to resume.
    platform.RunFrames(3);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"frame 0", "frame 1", "counted"}));
    EXPECT_EQ(platform.GetScene().RoutineCount(), 0u);
}

TEST_F(RoutineTest, TimedWaitsCountFrameTime) {
    host->StartRoutine(host->Waiting(0.25f));
    // Two frames add up to 0.2 seconds, short of 0.25; the third brings 0.3 and resumes the
    // routine.
    platform.RunFrames(2);
    EXPECT_EQ(host->steps.size(), 1u);
    platform.RunFrame();
    EXPECT_EQ(host->steps.back(), "waited at 3");
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirCaller) {
    host->StartRoutine(host->Outer());
    EXPECT_EQ(host->steps, (std::vector<std::string>{"outer begins", "wait"}));
    // The 0.5 seconds are over in frame 5. The caller goes on in that same frame and enters the
    // next nested routine, which stops at its own wait until frame 6.
    platform.RunFrames(5);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"outer begins", "wait", "waited at 5",
                                                     "outer after first", "frame 5"}));
    platform.RunFrame();
    EXPECT_EQ(host->steps.back(), "outer ends");
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeInTheSameFrame) {
    platform.RunFrame();
    host->StartRoutine(host->EndOfFrame());
    // The routine was started between frames 1 and 2, so the end it waits for is that of frame 2.
    platform.RunFrame();
    EXPECT_EQ(host->steps, std::vector<std::string>{"end of frame 2"});
}

TEST_F(RoutineTest, StoppingAndDestroyingEndRoutines) {
    RoutineId id = host->StartRoutine(host->Counting(10));
    host->StartRoutine(host->Outer());
    host->StopRoutine(id);
    platform.RunFrame();
    // The routine left is Outer, still in its timed wait; the nested routine it waits on is not
    // counted separately.
    EXPECT_EQ(platform.GetScene().RoutineCount(), 1u);
    host->GetGameObject()->Destroy();
    platform.RunFrame();
    EXPECT_EQ(platform.GetScene().RoutineCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsAndInactiveObjectsCannotStart) {
    host->StartRoutine(host->Counting(10));
    host->GetGameObject()->SetActive(false);
    platform.RunFrame();
    EXPECT_EQ(platform.GetScene().RoutineCount(), 0u);
    // An id of 0 means that no routine was started.
    EXPECT_EQ(host->StartRoutine(host->Counting(1)), 0u);
}

}  // namespace
}  // namespace tessera
