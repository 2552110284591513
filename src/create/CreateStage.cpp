/*
 * Maps a stage to its caption and to its part of the progress bar. The stage's numeric value
 * indexes the weights, so the table must keep the order of the enum.
 */
#include "create/CreateStage.h"

#include <array>

namespace tessera {
namespace {

// Each stage's share of the bar, measured on photos and line art: quantising and meshing take
// most of the time.
constexpr std::array<float, kCreateStageCount> kStageWeights = {0.10f, 0.30f, 0.15f,
                                                                0.10f, 0.30f, 0.05f};

}  // namespace

std::string CreateStageCaption(CreateStage stage) {
    switch (stage) {
        case CreateStage::Reading:
            return "Reading the image";
        case CreateStage::Colors:
            return "Choosing colours";
        case CreateStage::Cleaning:
            return "Merging specks";
        case CreateStage::Regions:
            return "Finding regions";
        case CreateStage::Outlines:
            return "Drawing outlines";
        case CreateStage::Saving:
            return "Saving";
        case CreateStage::Done:
            break;
    }
    return "Done";
}

float CreateStageProgress(CreateStage stage, double done) {
    float start = 0;
    // Sums the stages already finished: Outlines at half starts from 0.65 and adds half of 0.30,
    // giving 0.80.
    for (int s = 0; s < static_cast<int>(stage) && s < kCreateStageCount; ++s) {
        start += kStageWeights[s];
    }
    // Done has no entry in the table, so it must not be used as an index.
    const float weight = stage == CreateStage::Done ? 0.0f : kStageWeights[static_cast<int>(stage)];
    return start + weight * static_cast<float>(done);
}

}  // namespace tessera
