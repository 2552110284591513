#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/WeakHandle.h"
#include "ui/RecyclableListItem.h"

namespace tessera {

class GameObject;
class LevelData;
class PictureCreator;
class SubtreeSnapshot;
class Text;

// A picture tile of the library and the works screen: the picture in its current colouring,
// drawn from its level file once the loading manager has it, with marks for progress,
// completion and the lock with its coin price. The same tile serves many pictures in turn as
// the list scrolls, so everything it shows is set again in Setup.
class LevelListItem : public RecyclableListItem<LevelData*> {
public:
    // Scene settings. The picture creator's parent element is the frame the picture is fitted
    // into; the snapshot, on that frame, shows the creator's picture as one image.
    WeakHandle<PictureCreator> pictureCreator;
    WeakHandle<SubtreeSnapshot> pictureSnapshot;
    WeakHandle<GameObject> loadingIndicator;
    WeakHandle<GameObject> completedIndicator;
    WeakHandle<GameObject> playedIndicator;
    WeakHandle<GameObject> lockedIndicator;
    WeakHandle<GameObject> coinCostContainer;
    WeakHandle<Text> coinCostText;
    // One mark per difficulty the library names, shown when the picture's difficulty matches.
    std::vector<std::pair<std::string, WeakHandle<GameObject>>> difficultyMarks;

    void Initialize(LevelData* const& level) override;
    void Setup(LevelData* const& level) override;
    void Removed() override;

    const std::string& LevelId() const { return levelId_; }
    int PendingLoadId() const { return pendingLoadId_; }
    bool IsLoading() const { return isLoading_; }

    // Tiles attached to a picture in every list, which is how many pictures can be in view.
    static int AttachedTiles() { return attachedTiles_; }

protected:
    void OnDestroy() override;

private:
    void UpdateIndicators(LevelData& level);
    void OnLevelLoaded(LevelData* level, bool success);
    void ShowPicture(LevelData& level);
    void ClearPicture();
    void CancelPendingLoad();
    void SetAttached(bool attached);
    static void KeepVisibleLevelsLoaded();

    std::string levelId_;
    int pendingLoadId_ = 0;
    bool isLoading_ = false;
    bool attached_ = false;

    static inline int attachedTiles_ = 0;
};

}  // namespace tessera
