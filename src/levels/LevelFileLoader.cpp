/*
 * Carries one level from resource read to attached data in two stages, driven by repeated Poll
 * calls. While resourceRequest_ is set the read is under way; TakeResource then swaps it for
 * worker_, whose end TakeWorkerResult handles. A final status is returned once: later polls find
 * both pointers empty and report InProgress.
 */
#include "levels/LevelFileLoader.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Resources.h"

namespace tessera {

LevelFileLoader::LevelFileLoader(LevelData& levelData)
    : levelData_(&levelData),
      resourceRequest_(Resources::LoadAsync(levelData.ResourcesPath() + "_bytes")) {}

LevelFileLoader::~LevelFileLoader() {
    Cancel();
}

LoadStatus LevelFileLoader::Poll() {
    if (resourceRequest_ && resourceRequest_->IsDone()) {
        return TakeResource();
    }
    if (worker_ && worker_->IsFinished()) {
        return TakeWorkerResult();
    }
    return LoadStatus::InProgress;
}

LoadStatus LevelFileLoader::TakeResource() {
    // An asset of another type casts to null too and ends as the same error.
    auto asset = std::dynamic_pointer_cast<TextAsset>(resourceRequest_->GetAsset());
    resourceRequest_.reset();
    if (!asset) {
        Log::Error("[LevelLoadManager] Error loading level btyes file from resources. Id: " +
                   levelData_->Id() + ", Resource path: " + levelData_->ResourcesPath() + "_bytes");
        return LoadStatus::Error;
    }
    const auto bytes = asset->Bytes();
    // The worker gets its own copy because the asset is released just below, while the parse may
    // still be running.
    worker_ =
        std::make_shared<LevelFileWorker>(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    worker_->StartThread();
    Resources::Release(asset);
    return LoadStatus::InProgress;
}

LoadStatus LevelFileLoader::TakeWorkerResult() {
    // Taking the worker out of the member drops it on the error path as well as on success.
    std::shared_ptr<LevelFileWorker> worker = std::move(worker_);
    if (!worker->ErrorMessage().empty()) {
        Log::Error("[LevelLoadManager] Error loading level file with Id " + levelData_->Id() +
                   ". Error message: " + worker->ErrorMessage());
        return LoadStatus::Error;
    }
    levelData_->SetLevelFileData(worker->TakeResult());
    return LoadStatus::Complete;
}

void LevelFileLoader::Cancel() {
    // With both pointers empty this does nothing, so the destructor may repeat an earlier Cancel.
    resourceRequest_.reset();
    if (worker_) {
        worker_->Stop();
        worker_.reset();
    }
}

}  // namespace tessera
