#include "screens/MyPicturesStrip.h"

#include <any>
#include <optional>
#include <string>

#include "create/OwnPictures.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "levels/GameManager.h"
#include "screens/LevelListItem.h"
#include "ui/PopupManager.h"

namespace tessera {

void MyPicturesStrip::OnStart() {
    if (OwnPictures* pictures = OwnPictures::Instance()) {
        pictures->OnChanged += Callback<>::Handler::Bind<&MyPicturesStrip::Rebuild>(this);
        listening_ = true;
    }
    Rebuild();
}

void MyPicturesStrip::OnDestroy() {
    if (listening_ && OwnPictures::Exists()) {
        OwnPictures::Instance()->OnChanged -=
            Callback<>::Handler::Bind<&MyPicturesStrip::Rebuild>(this);
    }
    ClearTiles();
}

void MyPicturesStrip::ClearTiles() {
    for (const WeakHandle<LevelListItem>& handle : tiles_) {
        if (LevelListItem* tile = handle.Get()) {
            tile->Removed();
            tile->GetGameObject()->Destroy();
        }
    }
    tiles_.clear();
}

void MyPicturesStrip::Rebuild() {
    ClearTiles();
    OwnPictures* pictures = OwnPictures::Exists() ? OwnPictures::Instance() : nullptr;
    const std::vector<LevelData*> levels =
        pictures ? pictures->Levels() : std::vector<LevelData*>{};
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        AddTile(levels[i], i);
    }
    if (GameObject* empty = emptyText.Get()) {
        empty->SetActive(levels.empty());
    }
    // Layouts are laid out when something asks; new children alone do not.
    if (RectTransform* row = content.Get()) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    }
}

void MyPicturesStrip::AddTile(LevelData* level, int index) {
    RectTransform* row = content.Get();
    if (!row || !tileTemplate) {
        return;
    }
    GameObject* object = tileTemplate.Instantiate(GetGameObject()->GetScene());
    object->SetParent(row->GetGameObject());
    auto* tile = object->GetComponent<LevelListItem>();
    if (!tile) {
        object->Destroy();
        return;
    }
    tile->Index = index;
    tile->OnListItemClicked = [level](int, const std::any&) {
        if (GameManager* game = GameManager::Instance()) {
            game->LevelSelected(level);
        }
    };
    tile->Initialize(level);
    tile->Setup(level);
    if (addDeleteButton) {
        if (Button* remove = addDeleteButton(*object)) {
            remove->OnClick += [level] { AskToDelete(level); };
        }
    }
    tiles_.emplace_back(tile);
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
            const bool confirmed = !cancelled && outData && !outData->empty() &&
                                   (*outData)[0].type() == typeid(std::string) &&
                                   std::any_cast<std::string>((*outData)[0]) == DeleteAction;
            if (confirmed && OwnPictures::Exists()) {
                OwnPictures::Instance()->Delete(level);
            }
        });
}

}  // namespace tessera
