/*
 * Replays a recorded colouring order over time. Play takes the order from the recorder and gives
 * the creator the address of shown_; OnUpdate then grows that set and asks for a repaint until it
 * holds the entire order. Reset ends the sharing and clears the state, both before a new replay
 * and when the screen hides.
 */
#include "replay/ReplayScreen.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelData.h"
#include "picture/PictureCreator.h"
#include "replay/ReplayPace.h"
#include "replay/ReplayRecorder.h"
#include "ui/ScreenManager.h"

namespace tessera {

namespace {
void SetShown(const WeakHandle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}
}  // namespace

bool ReplayScreen::Play(LevelData& level) {
    ReplayRecorder* recorder = ReplayRecorder::Instance();
    auto order = recorder ? recorder->Replay(level) : std::nullopt;
    const LevelFileData* file = level.LevelFileData();
    PictureCreator* creator = pictureCreator.Get();
    if (!order || !file || !creator) {
        Log::Error("[ReplayScreen] Play | " + level.Id() +
                   (order ? " is not loaded" : " has no replay"));
        return false;
    }
    // Comes after the checks, so a refused request leaves a replay already on screen as it was,
    // and before the assignments below, which it would wipe.
    Reset();
    level_ = &level;
    order_ = std::move(*order);
    FitPicture(file->width, file->height);
    creator->Setup(level_, nullptr, &shown_);
    playing_ = true;
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Show(ScreenId);
    }
    return true;
}

void ReplayScreen::PlayAgain() {
    if (LevelData* level = level_) {
        Play(*level);
    }
}

void ReplayScreen::Stop() {
    playing_ = false;
    // Leads home only while this screen is the current one, so a late stop does not pull the
    // player off another screen.
    if (ScreenManager* screens = ScreenManager::Instance();
        screens && screens->CurrentScreenId() == ScreenId) {
        screens->Home();
    }
}

bool ReplayScreen::OnBackKey() {
    Stop();
    return true;
}

void ReplayScreen::OnHiding() {
    Reset();
}

void ReplayScreen::Reset() {
    playing_ = false;
    SetShown(playAgainButton, false);
    // The creator must let go of the shown set before it changes owner or meaning.
    if (PictureCreator* creator = pictureCreator.Get()) {
        creator->Clear();
    }
    level_ = nullptr;
    order_.clear();
    shown_.clear();
    elapsed_ = 0;
}

void ReplayScreen::OnUpdate() {
    if (!playing_) {
        return;
    }
    elapsed_ += Time::DeltaTime();
    const int count = RegionCount();
    // The number due follows from the total time elapsed, so a slow frame catches up by adding
    // several regions at once.
    const int due = ReplayPace::RegionsShownAfter(elapsed_, count);
    if (due <= RegionsShown()) {
        return;
    }
    while (RegionsShown() < due) {
        // The size of the set doubles as the index of the next region: with three shown, order_[3]
        // is added. This relies on each region occurring once in the order.
        shown_.insert(order_[shown_.size()]);
    }
    if (PictureCreator* creator = pictureCreator.Get()) {
        creator->RefreshColoring();
    }
    if (RegionsShown() == count) {
        // Cleared before OnFinished is raised, so a handler finds the replay ended and can start
        // it again.
        playing_ = false;
        SetShown(playAgainButton, true);
        OnFinished();
    }
}

void ReplayScreen::FitPicture(int width, int height) {
    RectTransform* frame = pictureFrame.Get();
    RectTransform* picture = pictureCreator ? pictureCreator->RectT() : nullptr;
    if (!frame || !picture || width <= 0 || height <= 0) {
        return;
    }
    const Vector2 room = frame->Size();
    // Like every view of a picture: shrunk to fit, never enlarged.
    const float scale = std::clamp(
        std::min(room.x / static_cast<float>(width), room.y / static_cast<float>(height)), 0.0f,
        1.0f);
    // The size stays in picture units and the scale does the fitting: 1000 by 500 in a frame of
    // 500 by 400 gets min(0.5, 0.8) = 0.5.
    picture->SetSize({static_cast<float>(width), static_cast<float>(height)});
    picture->SetLocalScale({scale, scale});
}

}  // namespace tessera
