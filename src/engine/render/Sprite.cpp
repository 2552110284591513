/*
 * Makes sprites that share ownership of their texture and store the region and border as given;
 * without a texture there is no sprite.
 */
#include "engine/render/Sprite.h"

namespace tessera {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, PixelRect rect,
                                       SpriteBorder border) {
    if (!texture) {
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->border_ = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, SpriteBorder border) {
    if (!texture) {
        return nullptr;
    }
    // The size is read before the texture is moved into the other Create.
    const PixelRect whole{0, 0, texture->Width(), texture->Height()};
    return Create(std::move(texture), whole, border);
}

}  // namespace tessera
