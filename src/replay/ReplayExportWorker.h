#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Worker.h"
#include "engine/render/Color32.h"
#include "levels/LevelFileData.h"

namespace tessera {

class ReplayRaster;

// Turns a picture's colouring order into an animated GIF file on a thread of its own: parses
// its own copy of the level's bytes, rasterises the regions once, then writes one frame per
// step, from the blank picture to the finished one, which is held at the end.
class ReplayExportWorker : public Worker {
public:
    static constexpr int kLongSide = 512;
    // Steps after the blank first frame; a picture of fewer regions shows one region a step.
    static constexpr int kMaxSteps = 59;
    static constexpr int kHoldCentiseconds = 200;
    static constexpr int kFastestCentiseconds = 2;

    // Writes to `target` through a temporary file next to it.
    ReplayExportWorker(std::vector<std::uint8_t> levelBytes, std::vector<int> order,
                       std::filesystem::path target);

    // How many regions each frame shows: 0 first, all of them last, never fewer than before.
    static std::vector<int> RegionsPerFrame(int regionCount);
    // Black for the lines between regions, white for blank regions, then the picture's colours;
    // a palette too large for a GIF maps its last colours onto the nearest kept one.
    static std::vector<Color32> Palette(const LevelFileData& file, std::vector<int>& slotOfColor);

    // Read once IsFinished() returned true and ErrorMessage() is empty.
    const std::filesystem::path& Target() const { return target_; }

protected:
    void DoWork() override;

private:
    std::vector<std::uint8_t> Frame(const LevelFileData& file, const ReplayRaster& raster,
                                    const std::vector<int>& stepOfRegion, int shown,
                                    const std::vector<int>& slotOfColor) const;

    std::vector<std::uint8_t> levelBytes_;
    std::vector<int> order_;
    std::filesystem::path target_;
};

}  // namespace tessera
