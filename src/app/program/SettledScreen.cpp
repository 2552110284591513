/*
 * Runs a headless platform frame by frame and counts quiet frames in a row until the screen is at
 * rest. A frame is quiet when it drew nothing, or a looping tween is there to account for the
 * drawing, and IsBusy() finds no work left in the scene.
 */
#include "app/program/SettledScreen.h"

#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/SubtreeSnapshot.h"
#include "levels/LoadManager.h"
#include "ui/UIAnimation.h"
#include "ui/UIAnimationLoopType.h"

namespace tessera {

namespace {
// Frames in a row that must pass quietly: a routine that waits a frame between two changes
// must not be taken for rest.
constexpr int kQuietFrames = 3;
}  // namespace

bool SettledScreen::IsBusy(const Scene& scene) {
    for (const UIAnimation* tween : scene.FindObjectsOfType<UIAnimation>()) {
        if (tween->IsPlaying() && tween->loopType == UIAnimationLoopType::None) {
            return true;
        }
    }
    for (const LoadManager* loads : scene.FindObjectsOfType<LoadManager>()) {
        if (loads->PendingLoadCount() > 0 || loads->ActiveLoadCount() > 0) {
            return true;
        }
    }
    for (const SubtreeSnapshot* snapshot : scene.FindObjectsOfType<SubtreeSnapshot>()) {
        if (snapshot->IsRendering()) {
            return true;
        }
    }
    return false;
}

bool SettledScreen::HasLoopingTween(const Scene& scene) {
    for (const UIAnimation* tween : scene.FindObjectsOfType<UIAnimation>()) {
        if (tween->IsPlaying() && tween->loopType != UIAnimationLoopType::None) {
            return true;
        }
    }
    return false;
}

bool SettledScreen::RunUntilSettled(HeadlessPlatform& platform, int maxFrames) {
    int quiet = 0;
    for (int frame = 0; frame < maxFrames && !Application::IsQuitRequested(); ++frame) {
        const int drawnBefore = platform.DrawnFrames();
        platform.RunFrame();
        const Scene& scene = platform.GetScene();
        const bool still = platform.DrawnFrames() == drawnBefore || HasLoopingTween(scene);
        // One busy frame starts the count again: quiet, quiet, busy, quiet, quiet, quiet settles
        // on the sixth frame.
        quiet = still && !IsBusy(scene) ? quiet + 1 : 0;
        if (quiet >= kQuietFrames) {
            return true;
        }
    }
    // Reached when the frames ran out or a quit was requested; a caller tells the two apart with
    // Application::IsQuitRequested().
    return false;
}

}  // namespace tessera
