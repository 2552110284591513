#pragma once

#include <map>
#include <memory>
#include <string>

#include "levels/LevelSaveData.h"

namespace tessera {

// Hands out the progress record of a level id. The game manager serves the records it keeps;
// until one is registered, every id gets a fresh empty record of its own.
class LevelSaveDataProvider {
public:
    virtual ~LevelSaveDataProvider() = default;
    virtual std::shared_ptr<LevelSaveData> GetLevelSaveData(const std::string& id) = 0;

    static LevelSaveDataProvider& Current();
    // Null restores the fresh-record provider. The provider is not owned.
    static void SetCurrent(LevelSaveDataProvider* provider);
};

class FreshLevelSaveDataProvider : public LevelSaveDataProvider {
public:
    std::shared_ptr<LevelSaveData> GetLevelSaveData(const std::string& id) override;

private:
    std::map<std::string, std::shared_ptr<LevelSaveData>> records_;
};

}  // namespace tessera
