#pragma once

#include <memory>
#include <string>

#include "levels/LevelSaveData.h"

namespace tessera {

// Hands out the progress record of a level id. The game manager serves the records it keeps;
// until one is registered, every request gets a fresh empty record, which the level then keeps.
class LevelSaveDataProvider {
public:
    virtual ~LevelSaveDataProvider() = default;
    virtual std::shared_ptr<LevelSaveData> GetLevelSaveData(const std::string& id) = 0;
    // The id's progress was made on another picture and is about to be cleared: the provider
    // keeps what it saved of it and stops counting the level as played. A provider that saves
    // nothing has nothing to keep.
    virtual void SetAsideProgress(const std::string&) {}

    static LevelSaveDataProvider& Current();
    // Null restores the fresh-record provider. The provider is not owned.
    static void SetCurrent(LevelSaveDataProvider* provider);
};

class FreshLevelSaveDataProvider : public LevelSaveDataProvider {
public:
    std::shared_ptr<LevelSaveData> GetLevelSaveData(const std::string& id) override;
};

}  // namespace tessera
