#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "create/CreateStage.h"
#include "create/OwnPictureDetail.h"
#include "engine/runtime/Callback.h"
#include "engine/runtime/Component.h"

namespace tessera {

class LevelData;
class OwnPicturePreview;
class OwnPictureWorker;

// Makes a picture from the player's image without holding up the frame: the build runs on a
// worker, this component follows it every frame, reports its stage and progress, and on success
// lists the picture with OwnPictures. Cancelling stops the worker and removes what it wrote.
class OwnPictureJob : public Component {
public:
    // Makes the picture the preview shows: its build, running, finished or not yet started, is
    // the one saved. False when a job is already running.
    bool Start(std::shared_ptr<OwnPicturePreview> preview);
    void Cancel();
    bool IsRunning() const { return worker_ != nullptr; }

    Callback<CreateStage, float> OnProgress;
    Callback<LevelData*> OnFinished;
    // The message for the player; the log has the details.
    Callback<const std::string&> OnFailed;
    Callback<> OnCancelled;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Finish();
    void ClearStopped();

    std::shared_ptr<OwnPictureWorker> worker_;
    std::vector<std::shared_ptr<OwnPictureWorker>> stopping_;
    std::filesystem::path image_;
    CreateStage lastStage_ = CreateStage::Reading;
    float lastProgress_ = -1;
};

}  // namespace tessera
