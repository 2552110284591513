#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "create/OwnPictureStore.h"
#include "engine/runtime/Callback.h"

namespace tessera {

class LevelData;

// The pictures the player made from their own images: one LevelData per picture, played through
// the same loading and progress as the library's. Their files live in the store's folder, which
// is mounted as the resource folder "my_pictures", so the level loading manager reads them like
// shipped files.
class OwnPictures : public SingletonComponent<OwnPictures> {
public:
    // Newest first.
    const std::vector<LevelData*>& Levels() const { return levels_; }
    const OwnPictureStore::Entry* EntryFor(const LevelData* level) const;
    const OwnPictureStore& Store() const { return *store_; }

    // Lists a picture whose files the store has written; the index is rewritten.
    LevelData* Add(const OwnPictureStore::Entry& entry);
    // Removes the picture's files and its entry. The LevelData itself stays alive until the
    // component goes, because the loading manager and open views may still point at it.
    void Delete(LevelData* level);

    // Raised after Add and Delete.
    Callback<> OnChanged;

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    struct Picture {
        OwnPictureStore::Entry entry;
        std::unique_ptr<LevelData> level;
    };

    void Append(const OwnPictureStore::Entry& entry);
    void RefreshLevels();
    void WriteIndex() const;

    std::unique_ptr<OwnPictureStore> store_;
    // Oldest first, as in the index.
    std::vector<Picture> pictures_;
    std::vector<std::unique_ptr<LevelData>> retired_;
    std::vector<LevelData*> levels_;
};

}  // namespace tessera
