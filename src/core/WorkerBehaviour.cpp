/*
 * Gives a worker a scene object of its own and polls it on update, so the callback runs there and
 * not on the worker's thread.
 */
#include "core/WorkerBehaviour.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"

namespace tessera {

WorkerBehaviour* WorkerBehaviour::StartWorker(std::shared_ptr<Worker> worker,
                                              FinishedCallback callback) {
    auto* behaviour = Scene::Active()->CreateObject("worker")->AddComponent<WorkerBehaviour>();
    behaviour->Run(std::move(worker), std::move(callback));
    return behaviour;
}

void WorkerBehaviour::Run(std::shared_ptr<Worker> worker, FinishedCallback callback) {
    worker_ = std::move(worker);
    onWorkerFinished_ = std::move(callback);
    worker_->StartThread();
}

void WorkerBehaviour::OnUpdate() {
    if (!worker_ || !worker_->IsFinished()) {
        return;
    }
    // Emptying worker_ first makes a further update return early, so the callback runs once per
    // worker.
    std::shared_ptr<Worker> finished = std::move(worker_);
    onWorkerFinished_(finished);
    GetGameObject()->Destroy();
}

}  // namespace tessera
