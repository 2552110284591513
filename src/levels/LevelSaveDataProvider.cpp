/*
 * Keeps one process-wide pointer to the registered provider and falls back to a shared default
 * while it is null.
 */
#include "levels/LevelSaveDataProvider.h"

namespace tessera {

namespace {
FreshLevelSaveDataProvider& Fallback() {
    static FreshLevelSaveDataProvider provider;
    return provider;
}

// Returns a reference to the pointer itself, which lets SetCurrent replace it through the call.
LevelSaveDataProvider*& Registered() {
    static LevelSaveDataProvider* provider = nullptr;
    return provider;
}
}  // namespace

LevelSaveDataProvider& LevelSaveDataProvider::Current() {
    LevelSaveDataProvider* provider = Registered();
    return provider ? *provider : Fallback();
}

void LevelSaveDataProvider::SetCurrent(LevelSaveDataProvider* provider) {
    Registered() = provider;
}

std::shared_ptr<LevelSaveData> FreshLevelSaveDataProvider::GetLevelSaveData(const std::string&) {
    return std::make_shared<LevelSaveData>();
}

}  // namespace tessera
