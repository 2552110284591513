#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Color32.h"

namespace tessera {

// Encodes an animation as a looping GIF in memory through giflib. Each frame after the first is
// stored as the rectangle where it differs from the one before, drawn over it, with the pixels
// that did not change inside that rectangle transparent: a picture that fills in region by
// region then costs little more than the regions it adds.
class ReplayGifWriter {
public:
    // The GIF's 256 entries less the one kept for transparency.
    static constexpr int kMaxColors = 255;

    // At most kMaxColors colours; frames hold indices into them, one byte a pixel, rows top
    // to bottom.
    ReplayGifWriter(int width, int height, std::vector<Color32> palette);

    // `delay` in hundredths of a second before the next frame.
    void AddFrame(std::span<const std::uint8_t> pixels, int delay);
    int FrameCount() const { return static_cast<int>(frames_.size()); }

    // The whole file; empty, with `error` set, when giflib refuses.
    std::vector<std::uint8_t> Encode(std::string& error) const;

private:
    struct Frame {
        std::vector<std::uint8_t> pixels;
        int delay = 0;
    };
    struct Area {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    Area Changed(const std::vector<std::uint8_t>* before,
                 const std::vector<std::uint8_t>& after) const;

    int width_;
    int height_;
    std::vector<Color32> palette_;
    std::vector<Frame> frames_;
};

}  // namespace tessera
