/*
 * Draws one textured quad over the element's rectangle. The setters request a rebuild only when
 * the value differs; for textures that compares the pointer, not the contents.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace tessera {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture_ != texture) {
        texture_ = std::move(texture);
        SetVerticesDirty();
    }
}

void RawImage::SetUvRect(Rect uvRect) {
    if (uvRect_ != uvRect) {
        uvRect_ = uvRect;
        SetVerticesDirty();
    }
}

void RawImage::OnPopulateMesh(Mesh& mesh) {
    const Rect r = GetRectTransform()->GetRect();
    const Rect uv = uvRect_;
    const Color32 color = Color32::From(GetColor());
    // Corners run upper-left, upper-right, lower-right, lower-left, each paired with the same
    // corner of the uv rectangle.
    mesh.AddQuad({{r.x, r.YMax()}, color, {uv.x, uv.YMax()}},
                 {{r.XMax(), r.YMax()}, color, {uv.XMax(), uv.YMax()}},
                 {{r.XMax(), r.y}, color, {uv.XMax(), uv.y}}, {{r.x, r.y}, color, {uv.x, uv.y}});
}

}  // namespace tessera
