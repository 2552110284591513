#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/render/CoverageTexture.h"
#include "engine/render/PixelRect.h"

namespace tessera {

// Packs glyph coverage bitmaps into one texture, shelf by shelf. The texture samples as white
// with the coverage as alpha, so text draws with the same shader and blending as everything
// else.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int size);

    // Copies a width x height coverage bitmap (rows top-down, as rasterisers give them) into a
    // free spot; empty when the atlas is full.
    std::optional<PixelRect> Insert(int width, int height, std::span<const std::uint8_t> coverage,
                                    int pitch);
    int Size() const { return size_; }
    const std::shared_ptr<CoverageTexture>& GetTexture() const { return texture_; }

private:
    static constexpr int kGap = 1;

    int size_;
    int shelfX_ = kGap;
    int shelfY_ = kGap;
    int shelfHeight_ = 0;
    std::shared_ptr<CoverageTexture> texture_;
};

}  // namespace tessera
