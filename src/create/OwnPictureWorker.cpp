/*
 * Turns the build of a preview into saved files. Run gets the build, looks for a stop or an error,
 * and only then writes to the store. While stage_ is negative, stage and progress come from the
 * build; afterwards they are the worker's own. Only stage_ is atomic, so the result has to wait
 * until the worker has finished.
 */
#include "create/OwnPictureWorker.h"

namespace tessera {

OwnPictureWorker::OwnPictureWorker(std::shared_ptr<OwnPicturePreview> build, OwnPictureStore store,
                                   std::string id)
    : Worker(Urgency::Background),
      build_(std::move(build)),
      store_(std::move(store)),
      id_(std::move(id)) {}

OwnPictureWorker::OwnPictureWorker(std::filesystem::path image, OwnPictureDetail detail,
                                   OwnPictureStore store, std::string id)
    : OwnPictureWorker(std::make_shared<OwnPicturePreview>(std::move(image), detail),
                       std::move(store), std::move(id)) {}

CreateStage OwnPictureWorker::Stage() const {
    // Loaded once, so that the test and the cast see the same value while Run moves on.
    const int stage = stage_.load();
    return stage < 0 ? build_->Stage() : static_cast<CreateStage>(stage);
}

float OwnPictureWorker::Progress() const {
    const int stage = stage_.load();
    return stage < 0 ? build_->Progress() : CreateStageProgress(static_cast<CreateStage>(stage), 0);
}

// The build looks only at its own stop flag, so stopping this worker alone would leave Run waiting
// for the whole build.
void OwnPictureWorker::Cancel() {
    Stop();
    build_->Stop();
}

void OwnPictureWorker::DoWork() {
    Run();
    Stop();
}

void OwnPictureWorker::Run() {
    if (IsStopping()) {
        result_.cancelled = true;
        return;
    }
    build_->Run();
    const OwnPictureBuild::Result& built = build_->Built();
    // The last look at a stop: one that comes later still lets the files be written, and the
    // result is not marked cancelled.
    if (built.stopped || IsStopping()) {
        result_.cancelled = true;
        return;
    }
    if (!built.error.empty()) {
        result_.error = built.error;
        return;
    }
    Enter(CreateStage::Saving);
    const FileWriteResult written = store_.WriteLevel(id_, built.bytes);
    if (!written.Written()) {
        result_.error = written.failure;
        result_.notSaved = true;
        result_.diskFull = written.diskFull;
        // The data file may have been written before the level file failed.
        store_.RemoveLevel(id_);
        return;
    }
    result_.width = built.width;
    result_.height = built.height;
    result_.colors = built.colors;
    Enter(CreateStage::Done);
}

void OwnPictureWorker::Enter(CreateStage stage) {
    stage_.store(static_cast<int>(stage));
}

}  // namespace tessera
