#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/runtime/Subscription.h"
#include "engine/runtime/WeakHandle.h"
#include "screens/GridColumnFit.h"
#include "ui/ObjectTemplate.h"
#include "ui/RecyclableListHandler.h"
#include "ui/Screen.h"

namespace tessera {

class GameObject;
class GridLayoutGroup;
class LevelData;
class ScrollRect;

// The pictures the player has started or finished, as a grid of the library's tiles. Built in
// library order at start-up (finished ones first), then kept current by the level events: a
// newly started picture comes last, a newly finished one first.
class MyWorksScreen : public Screen {
public:
    // Scene settings: the tile template (a LevelListItem), the grid whose cells are made square
    // at start-up and the scroll view around it; the empty state is shown while the list is empty.
    ObjectTemplate listItemTemplate;
    WeakHandle<GridLayoutGroup> listContainer;
    WeakHandle<ScrollRect> listScrollView;
    WeakHandle<GameObject> emptyState;
    // As the library's grid (LibraryScreen::growColumnsWithWidth).
    bool growColumnsWithWidth = false;

    void Initialize() override;
    void OnShowing() override;

    const std::vector<LevelData*>& WorksLevels() const { return worksLevels_; }
    // Null until the list is built.
    RecyclableListHandler<LevelData*>* WorksListHandler() const { return worksListHandler_.get(); }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void BuildList();
    void OnLevelPlayed(const std::string& eventId, const EventData& data);
    void OnLevelCompleted(const std::string& eventId, const EventData& data);
    void OnLevelProgressDeleted(const std::string& eventId, const EventData& data);
    void Remove(LevelData* level);
    bool Contains(LevelData* level) const;
    void ListChanged();
    void ShowEmptyState();

    std::vector<LevelData*> worksLevels_;
    std::unique_ptr<RecyclableListHandler<LevelData*>> worksListHandler_;
    std::optional<GridColumnFit> gridFit_;
    std::vector<Subscription> levelEvents_;
};

}  // namespace tessera
