#pragma once

#include <string>

namespace tessera {

// The steps of making a picture from an image, in order; the progress bar fills by step.
enum class CreateStage { Reading, Colors, Cleaning, Regions, Outlines, Saving, Done };

constexpr int kCreateStageCount = static_cast<int>(CreateStage::Done);

// What the progress view says during the step.
std::string CreateStageCaption(CreateStage stage);
// How far the bar is, 0 to 1, with `done` of the step (0 to 1) finished.
float CreateStageProgress(CreateStage stage, double done);

}  // namespace tessera
