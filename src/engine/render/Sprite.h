#pragma once

#include <memory>

#include "engine/render/PixelRect.h"
#include "engine/render/Texture2D.h"

namespace tessera {

// Widths of the edges that nine-slicing keeps unscaled, in texture pixels.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// A region of a texture drawn by images, with the border that nine-slicing keeps crisp.
class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, PixelRect rect,
                                          SpriteBorder border = {});
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture,
                                          SpriteBorder border = {});

    const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
    PixelRect Rect() const { return rect_; }
    const SpriteBorder& Border() const { return border_; }

private:
    std::shared_ptr<Texture2D> texture_;
    PixelRect rect_;
    SpriteBorder border_;
};

}  // namespace tessera
