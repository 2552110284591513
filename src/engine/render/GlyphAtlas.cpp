#include "engine/render/GlyphAtlas.h"

namespace tessera {

GlyphAtlas::GlyphAtlas(int size)
    : size_(size),
      texture_(std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, "glyph atlas")) {
    texture_->SetFilter(FilterMode::Bilinear);
    // Glyphless texels are transparent white so that filtering at glyph edges fades to white.
    std::vector<Color32> clear(static_cast<std::size_t>(size) * size, Color32{255, 255, 255, 0});
    texture_->SetPixels(clear);
    texture_->Apply();
}

std::optional<PixelRect> GlyphAtlas::Insert(int width, int height,
                                            std::span<const std::uint8_t> coverage, int pitch) {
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
    // Rows arrive top-down; texture rows run bottom-up, so the glyph is stored flipped and its
    // top row ends at the spot's top.
    for (int row = 0; row < height; ++row) {
        const int y = spot.y + height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t alpha = coverage[static_cast<std::size_t>(row) * pitch + x];
            texture_->SetPixel(spot.x + x, y, {255, 255, 255, alpha});
        }
    }
    texture_->Apply();
    shelfX_ += width + kGap;
    shelfHeight_ = std::max(shelfHeight_, height);
    return spot;
}

}  // namespace tessera
