/*
 * Holds the player's pictures in memory and keeps the store's index in step with them.
 * OnInitialize has to run first, as it makes the store the other methods write to. Add and Delete
 * change pictures_, rewrite the index from it, rebuild levels_ and only then raise OnChanged, so
 * listeners see the new list.
 */
#include "create/OwnPictures.h"

#include <algorithm>

#include "engine/runtime/Application.h"
#include "engine/runtime/FileWriter.h"
#include "engine/runtime/Resources.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"

namespace tessera {

void OwnPictures::OnInitialize() {
    store_ = std::make_unique<OwnPictureStore>(
        OwnPictureStore::InDataFolder(Application::PersistentDataPath()));
    Resources::Mount(OwnPictureStore::kFolderName, store_->Folder());
    FileWriter::RemoveStaleTemporaries(store_->Folder());
    for (const OwnPictureStore::Entry& entry : store_->ReadIndex()) {
        // Append rather than Add: loading neither rewrites the index nor raises OnChanged.
        Append(entry);
    }
    RefreshLevels();
}

void OwnPictures::OnDestroy() {
    Resources::Mount(OwnPictureStore::kFolderName, {});
    SingletonComponent<OwnPictures>::OnDestroy();
}

// Compares addresses, and gives null for a level that is not listed here. The entry lies inside
// pictures_, so the pointer must not be kept across Add or Delete.
const OwnPictureStore::Entry* OwnPictures::EntryFor(const LevelData* level) const {
    auto found = std::find_if(pictures_.begin(), pictures_.end(),
                              [level](const Picture& p) { return p.level.get() == level; });
    return found == pictures_.end() ? nullptr : &found->entry;
}

void OwnPictures::Append(const OwnPictureStore::Entry& entry) {
    // On the heap, so its address holds when pictures_ grows; levels_ and callers keep plain
    // pointers to it.
    auto level = std::make_unique<LevelData>();
    level->levelFile = OwnPictureStore::ResourcePath(entry.id);
    level->earnsAwards = false;
    pictures_.push_back({entry, std::move(level)});
}

LevelData* OwnPictures::Add(const OwnPictureStore::Entry& entry) {
    Append(entry);
    WriteIndex();
    RefreshLevels();
    OnChanged();
    return pictures_.back().level.get();
}

void OwnPictures::Delete(LevelData* level) {
    auto found = std::find_if(pictures_.begin(), pictures_.end(),
                              [level](const Picture& p) { return p.level.get() == level; });
    if (found == pictures_.end()) {
        return;
    }
    // While the level file is still there to name the level's id.
    if (GameManager::Exists()) {
        GameManager::Instance()->DeleteLevelProgress(found->level.get());
    }
    store_->RemoveLevel(found->entry.id);
    found->level->SetLevelFileData(nullptr);
    // Moved out before the erase, which would otherwise destroy the level along with its entry.
    retired_.push_back(std::move(found->level));
    pictures_.erase(found);
    WriteIndex();
    RefreshLevels();
    OnChanged();
}

void OwnPictures::RefreshLevels() {
    levels_.clear();
    // Pictures added as A, B, C are listed as C, B, A.
    for (auto it = pictures_.rbegin(); it != pictures_.rend(); ++it) {
        levels_.push_back(it->level.get());
    }
}

void OwnPictures::WriteIndex() const {
    std::vector<OwnPictureStore::Entry> entries;
    entries.reserve(pictures_.size());
    for (const Picture& picture : pictures_) {
        entries.push_back(picture.entry);
    }
    store_->WriteIndex(entries);
}

}  // namespace tessera
