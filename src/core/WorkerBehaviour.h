#pragma once

#include <functional>
#include <memory>

#include "core/Worker.h"
#include "engine/runtime/Component.h"

namespace tessera {

// Runs one worker and reports its end on the main thread, then removes its own object.
class WorkerBehaviour : public Component {
public:
    using FinishedCallback = std::function<void(const std::shared_ptr<Worker>&)>;

    static WorkerBehaviour* StartWorker(std::shared_ptr<Worker> worker, FinishedCallback callback);
    void Run(std::shared_ptr<Worker> worker, FinishedCallback callback);

protected:
    void OnUpdate() override;

private:
    std::shared_ptr<Worker> worker_;
    FinishedCallback onWorkerFinished_;
};

}  // namespace tessera
