#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include "builder/BuildMonitor.h"
#include "core/Worker.h"
#include "create/CreateStage.h"
#include "create/OwnPictureDetail.h"
#include "create/OwnPictureStore.h"

namespace tessera {

// Makes one picture from an image file on a thread of its own: reads and scales the image, builds
// the level with the chosen detail and writes its files into the store. Its stage and progress
// can be read from any thread; a stop request ends the build at the next stage or every few
// regions.
class OwnPictureWorker : public Worker, private BuildMonitor {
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

    OwnPictureWorker(std::filesystem::path image, OwnPictureDetail detail, OwnPictureStore store,
                     std::string id);

    const std::string& Id() const { return id_; }
    CreateStage Stage() const { return static_cast<CreateStage>(stage_.load()); }
    // 0 to 1 over all stages.
    float Progress() const { return progress_.load(); }
    // Read only after IsFinished().
    const Result& GetResult() const { return result_; }

    // The whole job on the calling thread; the worker's pass and the benchmarks run it.
    void Run();

protected:
    void DoWork() override;

private:
    bool Reached(BuildMonitor::Stage stage, double done) override;
    void Enter(CreateStage stage, double done);

    std::filesystem::path image_;
    OwnPictureDetail detail_;
    OwnPictureStore store_;
    std::string id_;
    Result result_;
    std::atomic<int> stage_{0};
    std::atomic<float> progress_{0};
};

}  // namespace tessera
