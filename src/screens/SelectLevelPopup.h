#pragma once

#include <optional>

#include "engine/runtime/WeakHandle.h"
#include "ui/Popup.h"

namespace tessera {

class GameObject;
class LevelData;
class PictureCreator;
class PictureSnapshot;
class RectTransform;
class Text;

// The picture choice popup "level_selected": the chosen picture large, in its current
// colouring, with the choices that fit its state (continue and restart, restart only, or unlock
// for coins). The buttons close it with their action word, which goes back to the game manager.
class SelectLevelPopup : public Popup {
public:
    // Scene settings. The picture container frames the picture and is resized to its aspect
    // ratio, its longer side containerSize long; the snapshot, on the container, shows the
    // creator's picture as one image. The buttons are bound to HideWithAction.
    WeakHandle<RectTransform> pictureContainer;
    WeakHandle<PictureCreator> pictureCreator;
    WeakHandle<PictureSnapshot> pictureSnapshot;
    WeakHandle<GameObject> loadingIndicator;
    float containerSize = 0;
    WeakHandle<GameObject> continueButton;
    WeakHandle<GameObject> restartButton;
    WeakHandle<GameObject> unlockButton;
    WeakHandle<Text> unlockAmountText;

    // In data: [the LevelData*, a bool: the picture is locked and not unlocked].
    void OnShowing(const std::optional<PopupData>& inData) override;
    void OnHiding(bool cancelled) override;

    LevelData* Level() const { return levelData_; }
    int PendingLoadId() const { return pendingLoadId_; }
    bool IsLoading() const { return isLoading_; }

private:
    void ShowButtons(bool locked);
    void OnLevelLoaded(LevelData* level, bool success);
    void ShowPicture();
    void ClearPicture();

    LevelData* levelData_ = nullptr;
    int pendingLoadId_ = 0;
    bool isLoading_ = false;
};

}  // namespace tessera
