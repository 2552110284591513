#pragma once

namespace tessera {

class HeadlessPlatform;
class Scene;

// Tells when the game's screen has come to rest, so a headless run can take its picture: no
// tween running toward an end, no level data loading, no picture being rendered over frames,
// and a frame that had nothing new to draw. Tweens that loop for ever never end; once they are all
// that still moves, the screen counts as settled too.
class SettledScreen {
public:
    // Runs frames until the screen has settled, at most maxFrames; false when it did not.
    static bool RunUntilSettled(HeadlessPlatform& platform, int maxFrames);

    // Something is still on its way: a finite tween plays, a level is loading or a picture is
    // being rendered.
    static bool IsBusy(const Scene& scene);
    static bool HasLoopingTween(const Scene& scene);
};

}  // namespace tessera
