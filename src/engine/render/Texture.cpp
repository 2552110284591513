/*
 * Wrap mode and filter are kept as plain values and reach GL only when the texture is next
 * applied, so setting them needs no context.
 */
#include "engine/render/Texture.h"

#include "engine/render/Gl.h"

namespace tessera {

void Texture::SetWrapMode(TextureWrapMode mode) {
    if (wrapMode_ != mode) {
        wrapMode_ = mode;
        samplerApplied_ = false;
    }
}

void Texture::SetFilter(FilterMode filter) {
    if (filter_ != filter) {
        filter_ = filter;
        samplerApplied_ = false;
    }
}

void Texture::ApplySamplerIfChanged(unsigned name) {
    if (samplerApplied_ || name == 0) {
        return;
    }
    const GLint wrap = wrapMode_ == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint filter = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // GL's default minifying filter expects mipmaps, and a texture without them would not sample
    // properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    samplerApplied_ = true;
}

}  // namespace tessera
