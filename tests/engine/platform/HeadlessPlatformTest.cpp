#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"

namespace tessera {
namespace {

constexpr int kSlowUpdateMs = 30;

// A component whose update holds up its frame, as a long piece of work on the main thread does.
class SlowUpdate : public Component {
protected:
    void OnUpdate() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(kSlowUpdateMs));
    }
};

// The frame-time notice counts each frame once, all of it: a slow update of the scene lands in
// the frame it held up, and frames after it are timed again from their own start.
TEST(HeadlessPlatformTest, EachFrameIsTimedOnceWithTheWorkItHeld) {
    HeadlessPlatform platform{{}};
    std::vector<double> frames;
    platform.OnFrameTimed += [&frames](double milliseconds) { frames.push_back(milliseconds); };
    platform.RunFrame();
    GameObject* slow = platform.GetScene().CreateObject("slow");
    slow->AddComponent<SlowUpdate>();
    platform.RunFrame();
    slow->Destroy();
    platform.RunFrames(2);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_GE(frames[1], kSlowUpdateMs);
    EXPECT_LT(frames[3], frames[1]);
}

}  // namespace
}  // namespace tessera
