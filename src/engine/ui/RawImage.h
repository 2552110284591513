#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace tessera {

// A whole texture (or the part the uv rectangle picks) drawn over the element's rectangle.
// Graphics that build their own meshes over a texture derive from it.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect uvRect);

    std::shared_ptr<Texture> MainTexture() const override { return texture_; }

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace tessera
