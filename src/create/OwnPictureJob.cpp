/*
 * Makes one picture at a time on a worker thread and follows it from OnUpdate, which reports
 * progress and the outcome through the On... hooks. Start sets worker_, and Finish or Cancel
 * empties it. A cancelled worker waits in stopping_ until its thread has ended, so a new picture
 * can be started in the meantime.
 */
#include "create/OwnPictureJob.h"

#include "create/OwnPicturePreview.h"
#include "create/OwnPictureWorker.h"
#include "create/OwnPictures.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
// A picture that was made but not saved is no fault of the image, and the paths are in the log:
// the player gets what to mend, in words that fit the message line.
std::string FailureMessage(const OwnPictureWorker::Result& result, const std::string& error) {
    // Tested first, so the advice to free space wins when both flags are set.
    if (result.diskFull) {
        return "The disk is full, so the picture cannot be saved. Free some space and try again.";
    }
    if (result.notSaved) {
        return "The picture cannot be saved: the data folder cannot be written.";
    }
    return "This file cannot be made into a picture: " + error + ".";
}
}  // namespace

bool OwnPictureJob::Start(std::shared_ptr<OwnPicturePreview> preview) {
    OwnPictures* pictures = OwnPictures::Instance();
    if (worker_ || !pictures) {
        return false;
    }
    const OwnPictureStore& store = pictures->Store();
    // The path is taken before the preview is moved into the worker; later log lines and the
    // picture's name use it.
    image_ = preview->Image();
    worker_ = std::make_shared<OwnPictureWorker>(std::move(preview), store, store.NewId());
    lastStage_ = CreateStage::Reading;
    // Differs from a progress of 0, so the first update reports even a stage that has not
    // advanced.
    lastProgress_ = -1;
    Log::Info("[OwnPictures] Making a picture from " + image_.string());
    worker_->StartThread();
    return true;
}

void OwnPictureJob::Cancel() {
    if (!worker_) {
        return;
    }
    worker_->Cancel();
    Log::Info("[OwnPictures] Cancelled making a picture from " + image_.string());
    // The worker ends at its next stage check, possibly after it wrote its files; they are
    // removed once it has finished.
    stopping_.push_back(std::move(worker_));
    // Reported at once, without waiting for the thread; OnUpdate does not report workers in
    // stopping_ again.
    OnCancelled();
}

void OwnPictureJob::ClearStopped() {
    OwnPictures* pictures = OwnPictures::Instance();
    std::erase_if(stopping_, [pictures](const std::shared_ptr<OwnPictureWorker>& worker) {
        if (!worker->IsFinished()) {
            return false;
        }
        if (pictures) {
            pictures->Store().RemoveLevel(worker->Id());
        }
        return true;
    });
}

void OwnPictureJob::OnUpdate() {
    // Runs before the check of worker_, because cancelled workers need clearing even when no
    // picture is being made.
    if (!stopping_.empty()) {
        ClearStopped();
    }
    if (!worker_) {
        return;
    }
    if (worker_->IsFinished()) {
        Finish();
        return;
    }
    const CreateStage stage = worker_->Stage();
    const float progress = worker_->Progress();
    if (stage != lastStage_ || progress != lastProgress_) {
        lastStage_ = stage;
        lastProgress_ = progress;
        OnProgress(stage, progress);
    }
}

void OwnPictureJob::Finish() {
    // Moving the worker out first lets a hook called below start the next picture, while this
    // pointer keeps the result alive.
    const std::shared_ptr<OwnPictureWorker> worker = std::move(worker_);
    const OwnPictureWorker::Result& result = worker->GetResult();
    // The message of an exception that ended the thread takes precedence over the error in the
    // result.
    std::string error = worker->ErrorMessage().empty() ? result.error : worker->ErrorMessage();
    // The worker ends its message with a line feed, which would split the sentence shown to the
    // player.
    if (!error.empty() && error.back() == '\n') {
        error.pop_back();
    }
    if (!error.empty()) {
        Log::Error("[OwnPictures] Cannot make a picture from " + image_.string() + ": " + error);
        OnFailed(FailureMessage(result, error));
        return;
    }
    if (result.cancelled) {
        OnCancelled();
        return;
    }
    OwnPictures* pictures = OwnPictures::Instance();
    if (!pictures) {
        return;
    }
    OnProgress(CreateStage::Done, 1.0f);
    LevelData* level = pictures->Add(
        {worker->Id(), image_.stem().string(), result.width, result.height, result.colors});
    Log::Info("[OwnPictures] Made picture " + worker->Id() + " from " + image_.string());
    OnFinished(level);
}

void OwnPictureJob::OnDestroy() {
    if (worker_) {
        worker_->Cancel();
        // The running thread holds its own share of the worker, so dropping it here neither waits
        // for the thread nor destroys the worker under it.
        worker_.reset();
    }
    stopping_.clear();
}

}  // namespace tessera
