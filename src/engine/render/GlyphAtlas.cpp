/*
 * Places glyphs left to right on a shelf as high as its tallest glyph and opens the next shelf
 * above when the width runs out; spots are never freed.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>

namespace tessera {

GlyphAtlas::GlyphAtlas(int size)
    : size_(size), texture_(std::make_shared<CoverageTexture>(size, size, "glyph atlas")) {
    texture_->SetFilter(FilterMode::Bilinear);
}

std::optional<PixelRect> GlyphAtlas::Insert(int width, int height,
                                            std::span<const std::uint8_t> coverage, int pitch) {
    // The gap counts on both sides: a 1024 atlas takes a width of 1022 but not 1023.
    if (width + 2 * kGap > size_ || height + 2 * kGap > size_) {
        return std::nullopt;
    }
    if (shelfX_ + width + kGap > size_) {
        shelfY_ += shelfHeight_ + kGap;
        shelfX_ = kGap;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kGap > size_) {
        return std::nullopt;
    }
    const PixelRect spot{shelfX_, shelfY_, width, height};
    texture_->WriteTopDown(spot, coverage, pitch);
    shelfX_ += width + kGap;
    shelfHeight_ = std::max(shelfHeight_, height);
    return spot;
}

}  // namespace tessera
