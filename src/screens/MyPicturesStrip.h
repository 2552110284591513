#pragma once

#include <functional>
#include <memory>

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"
#include "engine/runtime/WeakHandle.h"
#include "ui/ObjectTemplate.h"
#include "ui/RecyclableListHandler.h"

namespace tessera {

class Button;
class GameObject;
class LevelData;
class RectTransform;
class ScrollRect;

// "My pictures" on the works screen: the pictures the player made from their own images, newest
// first, as picture tiles in a row, each with a delete button. A tap on a tile plays the picture
// like a library one (continue, restart or delete its progress once started); the delete button
// asks first, in the popup "delete_own_picture", then removes the picture itself. The row follows
// OwnPictures' changes. Only the tiles in view exist and load their picture, so a player with
// thousands of pictures waits for a screenful, not for all of them.
class MyPicturesStrip : public Component {
public:
    static constexpr const char* DeletePopupId = "delete_own_picture";
    // The action word of the popup's button that deletes.
    static constexpr const char* DeleteAction = "delete";

    // Scene settings: the tile template (a LevelListItem), the row's scroll view and content,
    // the text shown while there is no picture, and the step that puts a delete button on a new
    // tile.
    ObjectTemplate tileTemplate;
    WeakHandle<ScrollRect> scrollView;
    WeakHandle<RectTransform> content;
    WeakHandle<GameObject> emptyText;
    std::function<Button*(GameObject& tile)> addDeleteButton;

    void Rebuild();
    // The pictures in the row, in view or not.
    std::size_t TileCount() const { return tileCount_; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void CreateList();
    void AddDeleteButton(RecyclableListItem<LevelData*>& tile);
    static void AskToDelete(LevelData* level);

    std::unique_ptr<RecyclableListHandler<LevelData*>> list_;
    std::size_t tileCount_ = 0;
    Subscription picturesChanged_;
};

}  // namespace tessera
