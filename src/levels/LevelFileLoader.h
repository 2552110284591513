#pragma once

#include <memory>

#include "engine/runtime/ResourceRequest.h"
#include "levels/LevelData.h"
#include "levels/LevelFileWorker.h"

namespace tessera {

enum class LoadStatus { InProgress = 0, Error = 1, Complete = 2 };

// One load of a level's bytes: an asynchronous read of the resource, then a parse on a worker.
class LevelFileLoader {
public:
    explicit LevelFileLoader(LevelData& levelData);
    LevelFileLoader(const LevelFileLoader&) = delete;
    LevelFileLoader& operator=(const LevelFileLoader&) = delete;
    ~LevelFileLoader();

    // Main thread, once per frame; attaches the parsed data when it is complete.
    LoadStatus Poll();
    // Abandons the load: a running worker is asked to stop and its result is never read.
    void Cancel();

private:
    LoadStatus TakeResource();
    LoadStatus TakeWorkerResult();

    LevelData* levelData_;
    std::shared_ptr<ResourceRequest> resourceRequest_;
    std::shared_ptr<LevelFileWorker> worker_;
};

}  // namespace tessera
