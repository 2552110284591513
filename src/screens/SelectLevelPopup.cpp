/*
 * Fills the popup for one chosen picture and closes it again with the player's choice. OnShowing
 * checks the in-data, sets the buttons from the saved state and asks the loader for the picture's
 * data. A load id of 0 lets the picture be shown at once, while any other id means waiting for
 * OnLevelLoaded with the loading mark on. Both ways end in ShowPicture, which also decides on the
 * replay, export and progress elements. The steps share levelData_, which stays set after hiding,
 * and isLoading_, which tells OnHiding whether there is a load to cancel.
 */
#include "screens/SelectLevelPopup.h"

#include <algorithm>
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
#include "replay/ReplayRecorder.h"
#include "screens/PictureContentKey.h"
#include "screens/PictureFit.h"
#include "ui/PopupManager.h"

namespace tessera {

namespace {
void SetShown(const WeakHandle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

// The order of the tests matters: the size is checked before indexing, and the type before the
// cast, which would throw on a mismatch. The type must match exactly, so a const LevelData* is
// refused.
bool IsValidInData(const std::optional<PopupData>& inData) {
    return inData && inData->size() >= 2 && (*inData)[0].type() == typeid(LevelData*) &&
           std::any_cast<LevelData*>((*inData)[0]) != nullptr &&
           (*inData)[1].type() == typeid(bool);
}

// The container's size for a picture: its longer side `side` long, at the picture's aspect.
Vector2 ContainerSizeFor(float side, int width, int height) {
    // A picture without a size gets the square too, which keeps the divisions below away from
    // zero.
    if (width <= 0 || height <= 0 || width == height) {
        return {side, side};
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // With a side of 600, a 300 by 400 picture gives 450 by 600, and a 400 by 300 one gives 600 by
    // 450.
    return width < height ? Vector2{side * w / h, side} : Vector2{side, side * h / w};
}

// Whole percent, rounded down, and never 0 or 100 while some but not all regions are coloured:
// neither a started nor an unfinished picture should read as the other.
int PercentColoured(LevelData& level, const LevelFileData& file) {
    const auto& colored = level.LevelSaveData().coloredRegions;
    int total = 0;
    int done = 0;
    for (const RegionData& region : file.regions) {
        // Regions with a negative colour index count neither as done nor towards the total, so
        // they can't hold a picture below 100.
        if (region.colorIndex >= 0) {
            ++total;
            done += colored.contains(region.id) ? 1 : 0;
        }
    }
    if (total == 0 || done == 0) {
        return 0;
    }
    // For 1 of 300 the integer division gives 0, which the clamp lifts to 1; 299 of 300 gives 99.
    return done == total ? 100 : std::clamp(done * 100 / total, 1, 99);
}
}  // namespace

void SelectLevelPopup::OnShowing(const std::optional<PopupData>& inData) {
    Popup::OnShowing(inData);
    if (!IsValidInData(inData)) {
        Log::Error(
            "[SelectLevelPopup] OnShowing | The popup needs the picture (LevelData*) and whether "
            "it is locked (bool) as its data; closing it.");
        Hide(true);
        return;
    }
    // Set before ShowButtons and the load request, since both read it.
    levelData_ = std::any_cast<LevelData*>((*inData)[0]);
    ShowButtons(std::any_cast<bool>((*inData)[1]));
    LoadManager* loader = LoadManager::Instance();
    if (!loader) {
        return;
    }
    pendingLoadId_ = loader->LoadLevel(
        *levelData_, [self = WeakHandle<SelectLevelPopup>(this)](LevelData* loaded, bool success) {
            // The load may end after this popup is destroyed; the weak handle then gives null and
            // the answer is dropped.
            if (SelectLevelPopup* popup = self.Get()) {
                popup->OnLevelLoaded(loaded, success);
            }
        });
    if (pendingLoadId_ != 0) {
        // The previous showing's picture must not wait under the loading mark.
        ClearPicture();
        isLoading_ = true;
        SetShown(loadingIndicator, true);
    } else {
        ShowPicture();
        SetShown(loadingIndicator, false);
    }
}

void SelectLevelPopup::OnHiding(bool cancelled) {
    Popup::OnHiding(cancelled);
    if (isLoading_) {
        // Cleared first, and cleared by OnLevelLoaded as well, so one load is cancelled at most
        // once and a finished one not at all.
        isLoading_ = false;
        if (LoadManager::Exists() && levelData_) {
            LoadManager::Instance()->Cancel(levelData_->Id(), pendingLoadId_);
        }
    }
}

void SelectLevelPopup::ShowButtons(bool locked) {
    const bool completed = levelData_->LevelSaveData().isCompleted;
    GameManager* game = GameManager::Instance();
    const bool playing = game && game->IsLevelPlaying(levelData_->Id());
    SetShown(unlockButton, locked);
    // An unlocked picture that is completed offers restart alone, one in play but not completed
    // offers restart and continue, and one that is neither offers no button here. A locked picture
    // offers only the unlock button.
    SetShown(restartButton, !locked && (completed || playing));
    SetShown(continueButton, !locked && !completed && playing);
    // These stay off until ShowPicture has the file data, so nothing from the previous showing
    // remains visible during a load.
    SetShown(replayButton, false);
    SetShown(exportButton, false);
    if (Text* progress = progressText.Get()) {
        progress->GetGameObject()->SetActive(false);
    }
    if (Text* text = unlockAmountText.Get(); text && locked) {
        text->SetText(std::to_string(levelData_->coinsToUnlock));
    }
}

void SelectLevelPopup::OnLevelLoaded(LevelData* level, bool success) {
    // An answer for a picture other than the current one must not end the current wait or draw
    // anything.
    if (level != levelData_) {
        return;
    }
    isLoading_ = false;
    SetShown(loadingIndicator, false);
    if (success) {
        ShowPicture();
    }
}

void SelectLevelPopup::ShowPicture() {
    RectTransform* container = pictureContainer.Get();
    PictureCreator* creator = pictureCreator.Get();
    const LevelFileData* file = levelData_ ? levelData_->LevelFileData() : nullptr;
    if (!container || !creator || !file) {
        return;
    }
    // The container is sized first because the scale below is worked out from its new size.
    container->SetSize(ContainerSizeFor(containerSize, file->width, file->height));
    const float scale = PictureFit::Scale(container->Size(), file->width, file->height);
    RectTransform* picture = creator->RectT();
    // The creator's rect keeps the picture's own size in file units, and only its scale fits it
    // into the container.
    picture->SetSize({static_cast<float>(file->width), static_cast<float>(file->height)});
    picture->SetLocalScale({scale, scale});
    // The creator has to hold this level before the snapshot is asked to show what it draws.
    creator->Setup(levelData_, nullptr);
    if (SubtreeSnapshot* snapshot = pictureSnapshot.Get()) {
        snapshot->Show(PictureContentKey(*levelData_));
    }
    ShowReplayButtons();
    ShowProgress();
}

void SelectLevelPopup::ShowProgress() {
    Text* text = progressText.Get();
    const LevelFileData* file = levelData_ ? levelData_->LevelFileData() : nullptr;
    GameManager* game = GameManager::Instance();
    // When one of these is missing, the text stays hidden as ShowButtons left it.
    if (!text || !file || !game || !game->IsLevelPlaying(levelData_->Id())) {
        return;
    }
    text->SetText(levelData_->LevelSaveData().isCompleted
                      ? std::string("Finished")
                      : std::to_string(PercentColoured(*levelData_, *file)) + "% coloured");
    text->GetGameObject()->SetActive(true);
}

void SelectLevelPopup::ChooseRestart() {
    // A click that arrives once the popup is no longer showing or shown asks nothing.
    if (State() != PopupState::Shown && State() != PopupState::Showing) {
        return;
    }
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show(RestartQuestionId, std::nullopt,
                     [self = WeakHandle<SelectLevelPopup>(this)](
                         bool cancelled, const std::optional<PopupData>& outData) {
                         if (SelectLevelPopup* popup = self.Get()) {
                             popup->OnRestartAnswered(cancelled, outData);
                         }
                     });
    }
}

// The answer may come after this popup was closed another way.
void SelectLevelPopup::OnRestartAnswered(bool cancelled, const std::optional<PopupData>& outData) {
    // Only a std::string as the first element counts as an answer; the type is tested before the
    // cast so that other data reads as a refusal instead of throwing.
    const bool confirmed = !cancelled && outData && !outData->empty() &&
                           (*outData)[0].type() == typeid(std::string) &&
                           std::any_cast<std::string>((*outData)[0]) == RestartAction;
    if (confirmed && (State() == PopupState::Shown || State() == PopupState::Showing)) {
        HideWithAction(RestartAction);
    }
}

void SelectLevelPopup::ShowReplayButtons() {
    ReplayRecorder* recorder = ReplayRecorder::Instance();
    // The recorder is asked last, after the null checks and only for completed pictures; without a
    // recorder both buttons are hidden.
    const bool offered = levelData_ && levelData_->LevelSaveData().isCompleted && recorder &&
                         recorder->HasReplay(*levelData_);
    SetShown(replayButton, offered);
    SetShown(exportButton, offered);
}

void SelectLevelPopup::ChooseReplay() {
    // The pointer is copied before the popup closes, so the listener gets the picture that was on
    // show whatever closing does to the member.
    LevelData* level = levelData_;
    HideWithAction("replay");
    if (level) {
        OnReplayChosen(*level);
    }
}

void SelectLevelPopup::ChooseExport() {
    LevelData* level = levelData_;
    HideWithAction("export");
    if (level) {
        OnExportChosen(*level);
    }
}

void SelectLevelPopup::ClearPicture() {
    if (PictureCreator* creator = pictureCreator.Get()) {
        creator->Clear();
    }
    if (SubtreeSnapshot* snapshot = pictureSnapshot.Get()) {
        snapshot->Clear();
    }
}

}  // namespace tessera
