#include "create/OwnPictureWorker.h"

#include <array>

#include "create/OwnPictureBuild.h"

namespace tessera {
namespace {

// Each stage's share of the bar, measured on photos and line art: quantising and meshing take
// most of the time.
constexpr std::array<float, kCreateStageCount> kStageWeights = {0.10f, 0.30f, 0.15f,
                                                                0.10f, 0.30f, 0.05f};

float StageStart(CreateStage stage) {
    float start = 0;
    for (int s = 0; s < static_cast<int>(stage) && s < kCreateStageCount; ++s) {
        start += kStageWeights[s];
    }
    return start;
}

CreateStage FromBuildStage(BuildMonitor::Stage stage) {
    switch (stage) {
        case BuildMonitor::Stage::Colors:
            return CreateStage::Colors;
        case BuildMonitor::Stage::Cleaning:
            return CreateStage::Cleaning;
        case BuildMonitor::Stage::Regions:
            return CreateStage::Regions;
        case BuildMonitor::Stage::Outlines:
            break;
    }
    return CreateStage::Outlines;
}

}  // namespace

OwnPictureWorker::OwnPictureWorker(std::filesystem::path image, OwnPictureDetail detail,
                                   OwnPictureStore store, std::string id)
    : image_(std::move(image)), detail_(detail), store_(std::move(store)), id_(std::move(id)) {}

void OwnPictureWorker::DoWork() {
    Run();
    Stop();
}

void OwnPictureWorker::Run() {
    Enter(CreateStage::Reading, 0);
    const OwnPictureBuild::Result built = OwnPictureBuild::Run(image_, detail_, this);
    if (built.stopped) {
        result_.cancelled = true;
        return;
    }
    if (!built.error.empty()) {
        result_.error = built.error;
        return;
    }
    Enter(CreateStage::Saving, 0);
    const FileWriteResult written = store_.WriteLevel(id_, built.bytes);
    if (!written.Written()) {
        result_.error = written.failure;
        result_.notSaved = true;
        result_.diskFull = written.diskFull;
        store_.RemoveLevel(id_);
        return;
    }
    result_.width = built.width;
    result_.height = built.height;
    result_.colors = built.colors;
    Enter(CreateStage::Done, 0);
}

bool OwnPictureWorker::Reached(BuildMonitor::Stage stage, double done) {
    Enter(FromBuildStage(stage), done);
    return !IsStopping();
}

void OwnPictureWorker::Enter(CreateStage stage, double done) {
    stage_.store(static_cast<int>(stage));
    const float weight = stage == CreateStage::Done ? 0.0f : kStageWeights[static_cast<int>(stage)];
    progress_.store(StageStart(stage) + weight * static_cast<float>(done));
}

}  // namespace tessera
