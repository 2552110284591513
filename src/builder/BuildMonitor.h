#pragma once

namespace tessera {

// Hears how far a level build has come, and may stop it: the game builds the player's own images
// on a worker thread with a progress bar and a cancel button.
class BuildMonitor {
public:
    enum class Stage { Colors, Cleaning, Regions, Outlines };
    static constexpr int kStageCount = 4;

    virtual ~BuildMonitor() = default;
    // `done` is the share of the stage finished, 0 to 1. False stops the build.
    virtual bool Reached(Stage stage, double done) = 0;
};

}  // namespace tessera
