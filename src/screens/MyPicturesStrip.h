#pragma once

#include <functional>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/WeakHandle.h"
#include "ui/ObjectTemplate.h"

namespace tessera {

class Button;
class GameObject;
class LevelData;
class LevelListItem;
class RectTransform;

// "My pictures" on the works screen: the pictures the player made from their own images, newest
// first, as picture tiles in a row, each with a delete button. A tap on a tile plays the picture
// like a library one (continue, restart or delete its progress once started); the delete button
// asks first, in the popup "delete_own_picture", then removes the picture itself. The row follows
// OwnPictures' changes.
class MyPicturesStrip : public Component {
public:
    static constexpr const char* DeletePopupId = "delete_own_picture";
    // The action word of the popup's button that deletes.
    static constexpr const char* DeleteAction = "delete";

    // Scene settings: the tile template (a LevelListItem), the row's content, the text shown
    // while there is no picture, and the step that puts a delete button on a new tile.
    ObjectTemplate tileTemplate;
    WeakHandle<RectTransform> content;
    WeakHandle<GameObject> emptyText;
    std::function<Button*(GameObject& tile)> addDeleteButton;

    void Rebuild();
    std::size_t TileCount() const { return tiles_.size(); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void AddTile(LevelData* level, int index);
    static void AskToDelete(LevelData* level);
    void ClearTiles();

    // Weak: at the scene's end the tiles, being children, may go first.
    std::vector<WeakHandle<LevelListItem>> tiles_;
    bool listening_ = false;
};

}  // namespace tessera
