/*
 * Checks how a progress value becomes the width of a bar inside a track 500 wide. The width grows
 * linearly from 60 at progress 0 to 500 at progress 1. SetProgress applies at the end of a frame,
 * while SetProgressAnimated sets its start width during the call and tweens from there.
 */
#include "ui/ProgressBar.h"

#include <gtest/gtest.h>

#include "UiKitFixture.h"

namespace tessera::testing {
namespace {

class ProgressBarTest : public UiKitFixture {
protected:
    ProgressBarTest() {
        RectTransform* track = Box(canvasObject, "track", 300, 300, 500, 40);
        barObject = track->GetGameObject();
        bar = Box(barObject, "bar", 0, 0, 100, 40);
        progress = barObject->AddComponent<ProgressBar>();
        progress->barFillArea = track;
        progress->bar = bar;
        platform.RunFrame();
    }
    float BarWidth() const { return bar->SizeDelta().x; }

    GameObject* barObject = nullptr;
    RectTransform* bar = nullptr;
    ProgressBar* progress = nullptr;
};

TEST_F(ProgressBarTest, WidthRunsFromTheMinimumToTheFullTrackUnclamped) {
    const struct {
        float progress;
        // Expected widths follow 60 + 440 * progress: 0.5 gives 280. Values outside 0 to 1 are
        // carried on along the same line, so 1.5 gives 720 and -0.25 gives 60 - 110 = -50.
        float width;
    } cases[] = {{0, 60}, {1, 500}, {0.5f, 280}, {1.5f, 720}, {-0.25f, -50}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(progress->WidthFor(c.progress), c.width) << c.progress;
    }
}

TEST_F(ProgressBarTest, SetProgressAppliesAtTheEndOfTheFrameKeepingTheHeight) {
    progress->SetProgress(0);
    EXPECT_EQ(BarWidth(), 100);
    platform.RunFrame();
    EXPECT_EQ(BarWidth(), 60);
    EXPECT_EQ(bar->SizeDelta().y, 40);
    progress->SetProgress(1);
    platform.RunFrame();
    EXPECT_EQ(BarWidth(), 500);
}

TEST_F(ProgressBarTest, AnInactiveBarAppliesTheProgressWhenItIsActiveAgain) {
    barObject->SetActive(false);
    progress->SetProgress(0.5f);
    platform.RunFrames(2);
    // The value set while inactive is kept, not lost: the width stays at its initial 100 through
    // two frames and changes in the first frame after activation.
    EXPECT_EQ(BarWidth(), 100);
    barObject->SetActive(true);
    platform.RunFrame();
    EXPECT_FLOAT_EQ(BarWidth(), 280);
}

TEST_F(ProgressBarTest, AnimatedProgressStartsAtOnceFromTheStartAndFillsAfterTheDelay) {
    // The arguments are start, end, duration and delay. After the delay of 0.5 s, another 0.5 s is
    // half the duration, hence 280.
    progress->SetProgressAnimated(0, 1, 1, 0.5f);
    EXPECT_EQ(BarWidth(), 60);
    platform.RunFor(0.5f);
    EXPECT_EQ(BarWidth(), 60);
    platform.RunFor(0.5f);
    EXPECT_FLOAT_EQ(BarWidth(), 280);
    progress->SetProgressAnimated(1, 0, 1, 0);
    EXPECT_EQ(BarWidth(), 500);
    // The first animation is only halfway here. The new one must replace it, or two tweens would
    // set the same width.
    EXPECT_EQ(TweenCount(bar->GetGameObject()), 1);
    platform.RunFor(1);
    EXPECT_FLOAT_EQ(BarWidth(), 60);
}

}  // namespace
}  // namespace tessera::testing
