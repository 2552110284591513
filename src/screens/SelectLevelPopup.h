#pragma once

#include <optional>

#include "engine/runtime/Callback.h"
#include "engine/runtime/WeakHandle.h"
#include "ui/Popup.h"

namespace tessera {

class GameObject;
class LevelData;
class PictureCreator;
class SubtreeSnapshot;
class RectTransform;
class Text;

// The picture choice popup "level_selected": the chosen picture large, in its current
// colouring, with the choices that fit its state (continue and restart, restart only, or unlock
// for coins). The buttons close it with their action word, which goes back to the game manager.
// A finished picture whose colouring was recorded also offers to replay it or export the replay;
// those close the popup with "replay" or "export", which the game manager leaves alone, and are
// handed to whoever listens to OnReplayChosen and OnExportChosen. Restarting wipes the
// colouring, so it is asked about first.
class SelectLevelPopup : public Popup {
public:
    // The question before a restart; its confirming button closes it with RestartAction.
    static constexpr const char* RestartQuestionId = "restart_level";
    static constexpr const char* RestartAction = "restart";

    // Scene settings. The picture container frames the picture and is resized to its aspect
    // ratio, its longer side containerSize long; the snapshot, on the container, shows the
    // creator's picture as one image. The buttons are bound to HideWithAction.
    WeakHandle<RectTransform> pictureContainer;
    WeakHandle<PictureCreator> pictureCreator;
    WeakHandle<SubtreeSnapshot> pictureSnapshot;
    WeakHandle<GameObject> loadingIndicator;
    float containerSize = 0;
    WeakHandle<GameObject> continueButton;
    WeakHandle<GameObject> restartButton;
    WeakHandle<GameObject> unlockButton;
    WeakHandle<Text> unlockAmountText;
    WeakHandle<GameObject> replayButton;
    WeakHandle<GameObject> exportButton;
    // How far a picture with progress is coloured, once its data is loaded.
    WeakHandle<Text> progressText;

    Callback<LevelData&> OnReplayChosen;
    Callback<LevelData&> OnExportChosen;
    // Bound to the restart button: opens the question, and closes this popup with "restart"
    // once the player confirms.
    void ChooseRestart();
    // Bound to the replay and export buttons.
    void ChooseReplay();
    void ChooseExport();

    // In data: [the LevelData*, a bool: the picture is locked and not unlocked].
    void OnShowing(const std::optional<PopupData>& inData) override;
    void OnHiding(bool cancelled) override;

    LevelData* Level() const { return levelData_; }
    int PendingLoadId() const { return pendingLoadId_; }
    bool IsLoading() const { return isLoading_; }

private:
    void ShowButtons(bool locked);
    // Once the picture is on show its data is loaded, which a replay needs.
    void ShowReplayButtons();
    void ShowProgress();
    void OnRestartAnswered(bool cancelled, const std::optional<PopupData>& outData);
    void OnLevelLoaded(LevelData* level, bool success);
    void ShowPicture();
    void ClearPicture();

    LevelData* levelData_ = nullptr;
    int pendingLoadId_ = 0;
    bool isLoading_ = false;
};

}  // namespace tessera
