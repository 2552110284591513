/*
 * Queues level loads, polls the running ones each frame and unloads old levels. LoadLevel puts an
 * entry in pendingLoads_, StartNextLoad moves it to activeLoads_ and gives it a loader, and
 * OnUpdate passes a finished one to FinishLoad, which answers the callbacks and starts the next.
 * loadedLevels_ is ordered by last request, oldest first, and lists a level from its request on,
 * even before its data arrives.
 */
#include "levels/LoadManager.h"

#include <algorithm>

#include "engine/runtime/Application.h"
#include "engine/runtime/Resources.h"
#include "levels/MeshStoragePool.h"

namespace tessera {

void LoadManager::OnCreate() {
    SingletonComponent::OnCreate();
    pendingLoads_.clear();
    activeLoads_.clear();
    loadedLevels_.clear();
    // Ids start at 1 because 0 tells the caller the level is already loaded and -1 tells Cancel to
    // withdraw all requests.
    nextRequestId_ = 1;
    lowMemory_ = Application::OnLowMemory().Subscribe(
        Delegate<void()>::Bind<&LoadManager::OnLowMemory>(this));
}

void LoadManager::OnDestroy() {
    SingletonComponent::OnDestroy();
    // Dropping the entries destroys their loaders, which cancel their work; the waiting callbacks
    // are not run.
    activeLoads_.clear();
    pendingLoads_.clear();
}

int LoadManager::LoadLevel(LevelData& levelData, LevelLoadCallback callback) {
    const int requestId = nextRequestId_++;
    Entry entry = FindLoadingLevel(levelData.Id());
    const bool isNew = !entry;
    if (isNew) {
        entry = std::make_shared<LoadingLevel>();
        entry->levelData = &levelData;
    }
    // Even a level already in memory is touched, so that reopening it moves it to the safe end of
    // the unloading order.
    TouchLoadedLevel(levelData);
    if (levelData.LevelFileData()) {
        return 0;
    }
    entry->callbacks.emplace(requestId, std::move(callback));
    if (isNew) {
        pendingLoads_.push_back(entry);
        StartNextLoad();
    }
    return requestId;
}

void LoadManager::Cancel(const std::string& levelId, int requestId) {
    Entry entry = FindLoadingLevel(levelId);
    if (!entry) {
        return;
    }
    if (requestId == -1) {
        entry->callbacks.clear();
    } else {
        entry->callbacks.erase(requestId);
    }
    // The load is shared, so it stops only when its last request is withdrawn.
    if (entry->callbacks.empty()) {
        if (entry->loader) {
            entry->loader->Cancel();
        }
        RemoveEntry(entry);
    }
}

void LoadManager::OnUpdate() {
    for (std::size_t i = 0; i < activeLoads_.size(); ++i) {
        // This copy keeps the entry alive while FinishLoad removes it from activeLoads_. That
        // removal also changes the list being walked, hence the return right after.
        Entry entry = activeLoads_[i];
        const LoadStatus status = entry->loader->Poll();
        if (status != LoadStatus::InProgress) {
            FinishLoad(entry, status == LoadStatus::Complete);
            return;
        }
    }
}

LoadManager::Entry LoadManager::FindLoadingLevel(const std::string& levelId) const {
    for (const auto* list : {&activeLoads_, &pendingLoads_}) {
        for (const Entry& entry : *list) {
            if (entry->levelData->Id() == levelId) {
                return entry;
            }
        }
    }
    return nullptr;
}

void LoadManager::TouchLoadedLevel(LevelData& levelData) {
    // Taken out before the unloading, so the level being requested cannot be the one unloaded.
    std::erase(loadedLevels_, &levelData);
    UnloadExcessLevels();
    loadedLevels_.push_back(&levelData);
}

void LoadManager::StartNextLoad() {
    if (pendingLoads_.empty() || activeLoads_.size() >= MaxActiveLoads) {
        return;
    }
    Entry entry = pendingLoads_.front();
    pendingLoads_.erase(pendingLoads_.begin());
    activeLoads_.push_back(entry);
    // Creating the loader begins the read at once. OnUpdate polls active entries without a null
    // check, so each needs its loader here.
    entry->loader = std::make_unique<LevelFileLoader>(*entry->levelData);
}

void LoadManager::FinishLoad(const Entry& entry, bool success) {
    // A callback may cancel requests of this very level or ask for more, so every request is
    // checked again just before its callback runs.
    const std::map<int, LevelLoadCallback> callbacks = entry->callbacks;
    for (const auto& [requestId, callback] : callbacks) {
        if (entry->callbacks.contains(requestId)) {
            callback(entry->levelData, success);
        }
    }
    RemoveEntry(entry);
    // If requests 5 and 6 were answered and the callback of 6 asked again as 8, only 8 remains and
    // is queued anew.
    for (const auto& handled : callbacks) {
        entry->callbacks.erase(handled.first);
    }
    // Requests made from inside those callbacks joined this finishing entry after its result
    // was handed out (after a failure the level is still not loaded); they get a load of their
    // own instead of waiting for an answer that would never come.
    if (!entry->callbacks.empty()) {
        entry->loader.reset();
        pendingLoads_.push_back(entry);
    }
    StartNextLoad();
}

void LoadManager::RemoveEntry(const Entry& entry) {
    std::erase(activeLoads_, entry);
    std::erase(pendingLoads_, entry);
}

bool LoadManager::IsLoading(const LevelData* levelData) const {
    for (const auto* list : {&activeLoads_, &pendingLoads_}) {
        for (const Entry& entry : *list) {
            if (entry->levelData == levelData) {
                return true;
            }
        }
    }
    return false;
}

void LoadManager::UnloadExcessLevels() {
    if (maxLoadedLevels == 0) {
        return;
    }
    const int count = static_cast<int>(loadedLevels_.size());
    if (count < maxLoadedLevels) {
        return;
    }
    // Goes one below the limit to leave room for the level about to be added: with 25 listed and a
    // limit of 25, index 0 goes. Counting down keeps the indices still to visit valid after an
    // erase. A level still loading is skipped, so the list can exceed the limit for a while.
    for (int i = count - maxLoadedLevels; i >= 0; --i) {
        LevelData* level = loadedLevels_[static_cast<std::size_t>(i)];
        if (!IsLoading(level)) {
            level->SetLevelFileData(nullptr);
            loadedLevels_.erase(loadedLevels_.begin() + i);
        }
    }
}

void LoadManager::OnLowMemory() {
    const int count = static_cast<int>(loadedLevels_.size());
    // Never below 1, because 0 would lift the limit altogether.
    maxLoadedLevels = std::max(1, count - 2);
    Log::Info("Low memory, setting maxLoadedLevels to " + std::to_string(maxLoadedLevels) +
              " (Num loaded levels == " + std::to_string(count) + ")");
    UnloadExcessLevels();
    Resources::ReleaseUnused();
    // Comes after the unloading, which returns mesh blocks to the pool; clearing first would leave
    // those blocks held.
    MeshStoragePool::Clear();
}

}  // namespace tessera
