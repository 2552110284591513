/*
 * Keeps a row of recycled tiles in step with OwnPictures. Start-up subscribes to its changes and
 * builds the row; each later change runs the same Rebuild, which hands the existing list the new
 * levels. A tap on a tile goes to GameManager, one on its delete button to a popup whose answer
 * may delete the picture in OwnPictures. Nothing here takes the tile out of the row: that is left
 * to the subscription.
 */
#include "screens/MyPicturesStrip.h"

#include <any>
#include <optional>
#include <string>

#include "create/OwnPictures.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "levels/GameManager.h"
#include "ui/PopupManager.h"

namespace tessera {

void MyPicturesStrip::OnStart() {
    if (OwnPictures* pictures = OwnPictures::Instance()) {
        picturesChanged_ = pictures->OnChanged.Subscribe(
            Callback<>::Handler::Bind<&MyPicturesStrip::Rebuild>(this));
    }
    Rebuild();
}

void MyPicturesStrip::OnDestroy() {
    list_.reset();
}

void MyPicturesStrip::Rebuild() {
    OwnPictures* pictures = OwnPictures::Exists() ? OwnPictures::Instance() : nullptr;
    std::vector<LevelData*> levels = pictures ? pictures->Levels() : std::vector<LevelData*>{};
    // Counted here because the moves below leave the vector's contents unspecified.
    tileCount_ = levels.size();
    if (GameObject* empty = emptyText.Get()) {
        empty->SetActive(levels.empty());
    }
    if (list_) {
        list_->UpdateDataObjects(std::move(levels));
        return;
    }
    // Without a row or template no list is made, so the next Rebuild tries again.
    RectTransform* row = content.Get();
    if (!row || !tileTemplate) {
        return;
    }
    list_ = std::make_unique<RecyclableListHandler<LevelData*>>(std::move(levels), tileTemplate,
                                                                row, scrollView.Get());
    list_->OnItemClicked = [](LevelData* const& level) {
        if (GameManager* game = GameManager::Instance()) {
            game->LevelSelected(level);
        }
    };
    // Set before Init, so tiles made during it get their button too.
    list_->OnItemCreated = [this](RecyclableListItem<LevelData*>& tile) { AddDeleteButton(tile); };
    list_->Init();
}

// The tile serves one picture after another as the row scrolls: its button deletes the one it
// shows at the time of the tap.
void MyPicturesStrip::AddDeleteButton(RecyclableListItem<LevelData*>& tile) {
    Button* remove = addDeleteButton ? addDeleteButton(*tile.GetGameObject()) : nullptr;
    if (!remove) {
        return;
    }
    remove->OnClick += [item = &tile] {
        // Checked first, since any_cast to another type than the one held throws.
        if (item->Data.type() == typeid(LevelData*)) {
            AskToDelete(std::any_cast<LevelData*>(item->Data));
        }
    };
}

// A picture the player made cannot be made again without its image; one stray tap on the
// small delete button must not lose it.
void MyPicturesStrip::AskToDelete(LevelData* level) {
    if (!PopupManager::Exists()) {
        return;
    }
    PopupManager::Instance()->Show(
        DeletePopupId, std::nullopt,
        [level](bool cancelled, const std::optional<PopupData>& outData) {
            // Each test guards the next: a cancelled popup, no data, an empty list or a first
            // value that is not a std::string all count as no.
            const bool confirmed = !cancelled && outData && !outData->empty() &&
                                   (*outData)[0].type() == typeid(std::string) &&
                                   std::any_cast<std::string>((*outData)[0]) == DeleteAction;
            if (confirmed && OwnPictures::Exists()) {
                OwnPictures::Instance()->Delete(level);
            }
        });
}

}  // namespace tessera
