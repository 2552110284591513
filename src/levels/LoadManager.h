#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/runtime/Subscription.h"
#include "levels/LevelData.h"
#include "levels/LevelFileLoader.h"

namespace tessera {

using LevelLoadCallback = std::function<void(LevelData* levelData, bool success)>;

// Serves every request for a level's bytes: merges requests for one level into one load, runs at
// most four loads at once, hands out at most one finished load per frame, and keeps a bounded
// number of levels loaded, least recently requested first out.
class LoadManager : public SingletonComponent<LoadManager> {
public:
    static constexpr int MaxActiveLoads = 4;

    // The most levels kept loaded; 0 means no limit.
    int maxLoadedLevels = 25;

    // 0 when the level is already loaded (the callback is not kept); otherwise a request id whose
    // callback runs once, later, on the main thread, unless cancelled.
    int LoadLevel(LevelData& levelData, LevelLoadCallback callback);
    // Withdraws one request of a level, or all of them with requestId -1.
    void Cancel(const std::string& levelId, int requestId);

    std::size_t PendingLoadCount() const { return pendingLoads_.size(); }
    std::size_t ActiveLoadCount() const { return activeLoads_.size(); }
    const std::vector<LevelData*>& LoadedLevels() const { return loadedLevels_; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    struct LoadingLevel {
        std::map<int, LevelLoadCallback> callbacks;
        LevelData* levelData = nullptr;
        std::unique_ptr<LevelFileLoader> loader;
    };
    using Entry = std::shared_ptr<LoadingLevel>;

    Entry FindLoadingLevel(const std::string& levelId) const;
    void TouchLoadedLevel(LevelData& levelData);
    void StartNextLoad();
    void FinishLoad(const Entry& entry, bool success);
    void UnloadExcessLevels();
    bool IsLoading(const LevelData* levelData) const;
    void RemoveEntry(const Entry& entry);
    void OnLowMemory();

    int nextRequestId_ = 1;
    std::vector<Entry> pendingLoads_;
    std::vector<Entry> activeLoads_;
    std::vector<LevelData*> loadedLevels_;
    Subscription lowMemory_;
};

}  // namespace tessera
