#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Color32.h"

struct GifFileType;

namespace tessera {

// Encodes an animation as a looping GIF in memory through giflib, frame by frame as they come,
// so only the frame before is kept. Each frame after the first is stored as the rectangle where
// it differs from the one before, drawn over it, with the pixels that did not change inside that
// rectangle transparent: a picture that fills in region by region then costs little more than
// the regions it adds.
class ReplayGifWriter {
public:
    // The GIF's 256 entries less the one kept for transparency.
    static constexpr int kMaxColors = 255;

    // At most kMaxColors colours (more are dropped); frames hold indices into them, one byte a
    // pixel, rows top to bottom.
    ReplayGifWriter(int width, int height, std::vector<Color32> palette);
    ~ReplayGifWriter();
    ReplayGifWriter(const ReplayGifWriter&) = delete;
    ReplayGifWriter& operator=(const ReplayGifWriter&) = delete;

    // `delay` in hundredths of a second before the next frame. False once anything failed; the
    // rest is then ignored.
    bool AddFrame(std::span<const std::uint8_t> pixels, int delay);

    // The whole file; empty, with `error` set, when anything failed. Called once.
    std::vector<std::uint8_t> Finish(std::string& error);

private:
    struct Area {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    // Eight bits a channel.
    static constexpr int kColorResolution = 8;

    void Open();
    // Keeps giflib's reason, unless an earlier failure is already kept.
    void Refused();
    Area Changed(std::span<const std::uint8_t> after) const;
    bool PutFrame(std::span<const std::uint8_t> pixels, int delay);

    int width_;
    int height_;
    std::vector<Color32> palette_;
    std::vector<std::uint8_t> out_;
    GifFileType* gif_ = nullptr;
    // Empty while every step succeeded.
    std::string failure_;
    std::vector<std::uint8_t> before_;
    std::vector<std::uint8_t> line_;
};

}  // namespace tessera
