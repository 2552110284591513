#pragma once

#include <set>
#include <vector>

#include "engine/runtime/Callback.h"
#include "engine/runtime/WeakHandle.h"
#include "ui/Screen.h"

namespace tessera {

class GameObject;
class LevelData;
class PictureCreator;
class RectTransform;

// Plays back how a finished picture was coloured: the picture starts blank and its regions fill
// in, in the recorded order, over five to ten seconds. Each step repaints only the regions it
// adds, as colouring does during play; at the end it offers to play it again. Going back (its
// button or the back key) stops it and leads home.
class ReplayScreen : public Screen {
public:
    static constexpr const char* ScreenId = "replay";

    // Scene settings: the area the picture is fitted into, and the creator inside it.
    WeakHandle<RectTransform> pictureFrame;
    WeakHandle<PictureCreator> pictureCreator;
    // Shown once the replay has ended.
    WeakHandle<GameObject> playAgainButton;

    // Once the last region is shown.
    Callback<> OnFinished;

    // Shows this screen and starts the replay; false (logged) when the picture has none or its
    // data is not loaded.
    bool Play(LevelData& level);
    // The replay that ended, once more from the blank picture.
    void PlayAgain();
    // To the home screen, where every replay is reached from: its choice popup, or the
    // level-complete view, whose level ended when the replay began.
    void Stop();

    bool IsPlaying() const { return playing_; }
    LevelData* Level() const { return level_; }
    int RegionsShown() const { return static_cast<int>(shown_.size()); }
    int RegionCount() const { return static_cast<int>(order_.size()); }

    void OnHiding() override;
    bool OnBackKey() override;

protected:
    void OnUpdate() override;

private:
    void FitPicture(int width, int height);
    void Reset();

    LevelData* level_ = nullptr;
    std::vector<int> order_;
    // What the picture shows: the first regions of the order.
    std::set<int> shown_;
    float elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace tessera
