#include "screens/LevelListItem.h"

#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SubtreeSnapshot.h"
#include "engine/ui/Text.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "levels/LoadManager.h"
#include "picture/PictureCreator.h"
#include "screens/PictureContentKey.h"
#include "screens/PictureFit.h"

namespace tessera {

namespace {
void SetShown(const WeakHandle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

// Besides the tiles, one more picture needs its data: the one in the choice popup or being
// played, which is always a tile's picture or was one a moment ago.
constexpr int kPicturesBesideTiles = 1;
}  // namespace

void LevelListItem::Initialize(LevelData* const& /*level*/) {}

void LevelListItem::Setup(LevelData* const& level) {
    if (!level) {
        return;
    }
    SetAttached(true);
    UpdateIndicators(*level);
    if (!level->LevelFileParsed()) {
        level->ParseLevelFile();
    }
    // A tile set up again before its load arrived, for another picture or on a refresh, drops
    // the request it was waiting for: only the newest request may show a picture here.
    CancelPendingLoad();
    levelId_ = level->Id();
    LoadManager* loader = LoadManager::Instance();
    if (!loader) {
        return;
    }
    KeepVisibleLevelsLoaded();
    pendingLoadId_ = loader->LoadLevel(
        *level, [self = WeakHandle<LevelListItem>(this)](LevelData* loaded, bool success) {
            if (LevelListItem* item = self.Get()) {
                item->OnLevelLoaded(loaded, success);
            }
        });
    if (pendingLoadId_ != 0) {
        ClearPicture();
        isLoading_ = true;
        SetShown(loadingIndicator, true);
    } else {
        ShowPicture(*level);
        SetShown(loadingIndicator, false);
    }
}

void LevelListItem::Removed() {
    if (isLoading_) {
        CancelPendingLoad();
        ClearPicture();
    }
    SetAttached(false);
}

void LevelListItem::OnDestroy() {
    SetAttached(false);
    ClickableListItem::OnDestroy();
}

void LevelListItem::UpdateIndicators(LevelData& level) {
    const bool locked = level.locked && !level.LevelSaveData().isUnlocked;
    if (!level.LevelFileParsed()) {
        level.ParseLevelFile();
    }
    GameManager* game = GameManager::Instance();
    SetShown(completedIndicator, level.LevelSaveData().isCompleted);
    SetShown(playedIndicator, game && game->IsLevelPlaying(level.Id()));
    SetShown(lockedIndicator, locked);
    SetShown(coinCostContainer, locked);
    if (Text* text = coinCostText.Get()) {
        text->SetText(std::to_string(level.coinsToUnlock));
    }
    for (const auto& [difficulty, mark] : difficultyMarks) {
        SetShown(mark, difficulty == level.difficulty);
    }
}

void LevelListItem::OnLevelLoaded(LevelData* level, bool success) {
    // Only the picture the tile shows now; a late answer for an earlier one is not for it.
    if (!level || level->Id() != levelId_) {
        return;
    }
    isLoading_ = false;
    pendingLoadId_ = 0;
    SetShown(loadingIndicator, false);
    if (success) {
        ShowPicture(*level);
    } else if (SubtreeSnapshot* snapshot = pictureSnapshot.Get()) {
        // What lies around the picture (the tile's card) still shows where the picture could not.
        snapshot->Show(kNoPictureKey);
    }
}

void LevelListItem::ShowPicture(LevelData& level) {
    PictureCreator* creator = pictureCreator.Get();
    const LevelFileData* file = level.LevelFileData();
    if (!creator || !file) {
        return;
    }
    RectTransform* picture = creator->RectT();
    const RectTransform* frame = picture->ParentRect();
    if (file->width <= 0 || file->height <= 0) {
        Log::Warning("[LevelListItem] The picture " + level.Id() + " has no size (" +
                     std::to_string(file->width) + " x " + std::to_string(file->height) + ").");
    }
    const float scale =
        PictureFit::Scale(frame ? frame->Size() : Vector2{}, file->width, file->height);
    picture->SetSize({static_cast<float>(file->width), static_cast<float>(file->height)});
    picture->SetLocalScale({scale, scale});
    creator->Setup(&level, nullptr);
    if (SubtreeSnapshot* snapshot = pictureSnapshot.Get()) {
        snapshot->Show(PictureContentKey(level));
    }
}

void LevelListItem::ClearPicture() {
    if (PictureCreator* creator = pictureCreator.Get()) {
        creator->Clear();
    }
    if (SubtreeSnapshot* snapshot = pictureSnapshot.Get()) {
        snapshot->Clear();
    }
}

void LevelListItem::CancelPendingLoad() {
    if (!isLoading_) {
        return;
    }
    isLoading_ = false;
    if (LoadManager::Exists()) {
        LoadManager::Instance()->Cancel(levelId_, pendingLoadId_);
    }
    pendingLoadId_ = 0;
}

void LevelListItem::SetAttached(bool attached) {
    if (attached != attached_) {
        attached_ = attached;
        attachedTiles_ += attached ? 1 : -1;
    }
}

// The loading manager unloads the least recently requested levels beyond its bound. Kept at
// least as large as what can be on screen, it never unloads a picture that is in view, even
// after a low-memory notice lowered it.
void LevelListItem::KeepVisibleLevelsLoaded() {
    LoadManager* loader = LoadManager::Instance();
    const int needed = attachedTiles_ + kPicturesBesideTiles;
    if (loader->maxLoadedLevels != 0 && loader->maxLoadedLevels < needed) {
        loader->maxLoadedLevels = needed;
    }
}

}  // namespace tessera
