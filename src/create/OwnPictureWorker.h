#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Worker.h"
#include "create/CreateStage.h"
#include "create/OwnPictureDetail.h"
#include "create/OwnPicturePreview.h"
#include "create/OwnPictureStore.h"

namespace tessera {

// Makes one picture on a thread of its own: the build of a preview, waited for while it runs (or
// run here when nothing ran it), written into the store. Its stage and progress can be read from
// any thread; Cancel() ends the build at the next stage or every few regions.
class OwnPictureWorker : public Worker {
public:
    struct Result {
        std::string error;
        bool cancelled = false;
        // The picture was made but its files could not be written; not the image's fault.
        bool notSaved = false;
        bool diskFull = false;
        int width = 0;
        int height = 0;
        int colors = 0;

        bool Succeeded() const { return error.empty() && !cancelled; }
    };

    OwnPictureWorker(std::shared_ptr<OwnPicturePreview> build, OwnPictureStore store,
                     std::string id);
    // A build of its own of the image at this detail.
    OwnPictureWorker(std::filesystem::path image, OwnPictureDetail detail, OwnPictureStore store,
                     std::string id);

    const std::string& Id() const { return id_; }
    CreateStage Stage() const;
    // 0 to 1 over all stages.
    float Progress() const;
    // Stops this worker and the build it makes the picture from.
    void Cancel();
    // Read only after IsFinished().
    const Result& GetResult() const { return result_; }

    // The whole job on the calling thread; the worker's pass and the benchmarks run it.
    void Run();

protected:
    void DoWork() override;

private:
    void Enter(CreateStage stage);

    std::shared_ptr<OwnPicturePreview> build_;
    OwnPictureStore store_;
    std::string id_;
    Result result_;
    // Negative while the build runs, whose stage is the worker's.
    std::atomic<int> stage_{-1};
};

}  // namespace tessera
