/*
 * Builds the element's mesh from a sprite and its fill settings, and tells the layout the sprite's
 * pixel size. Setters store a value and mark the vertices dirty; the mesh is made later in
 * OnPopulateMesh, which hands over to one builder chosen by type. Every builder maps the element's
 * rectangle onto the sprite's part of its texture through UvRect, so positions and texture
 * coordinates must be cut by matching amounts. Between OnCreate and OnDestroy the rectangle also
 * knows this object as a layout source.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace tessera {

// Compares pointers, so setting the same sprite again does not mark the mesh for rebuilding.
void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite_ != sprite) {
        sprite_ = std::move(sprite);
        SetVerticesDirty();
    }
}

void Image::SetType(Type type) {
    type_ = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so asking for 1.5 when the fill is already 1 counts as no
    // change.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (fillAmount_ != amount) {
        fillAmount_ = amount;
        SetVerticesDirty();
    }
}

void Image::SetFillFromEnd(bool fromEnd) {
    fillFromEnd_ = fromEnd;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    fillCenter_ = fill;
    SetVerticesDirty();
}

// The sliced borders are divided by this value, so the floor of 0.01 keeps that division away from
// zero and negative sizes. A border of 20 pixels is 10 units wide at 2 and 40 at 0.5.
void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    borderPixelsPerUnit_ = std::max(multiplier, 0.01f);
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (sprite_) {
        GetRectTransform()->SetSize({static_cast<float>(sprite_->Rect().width),
                                     static_cast<float>(sprite_->Rect().height)});
    }
}

std::shared_ptr<Texture> Image::MainTexture() const {
    return sprite_ ? sprite_->GetTexture() : nullptr;
}

// Without a sprite this is 0, a real wish for no room, and not the negative value that means no
// opinion.
float Image::PreferredSize(Axis axis) const {
    if (!sprite_) {
        return 0;
    }
    return static_cast<float>(axis == Axis::Horizontal ? sprite_->Rect().width
                                                       : sprite_->Rect().height);
}

// The sprite's pixel rectangle as fractions of its texture: 64 by 32 pixels at (128, 0) in a 256
// by 128 texture gives {0.5, 0, 0.25, 0.25}. With no sprite, or a texture of zero width or height,
// it is the whole range, which also avoids dividing by zero. A sprite must have a texture here.
Rect Image::UvRect() const {
    if (!sprite_ || sprite_->GetTexture()->Width() == 0 || sprite_->GetTexture()->Height() == 0) {
        return {0, 0, 1, 1};
    }
    const PixelRect pixels = sprite_->Rect();
    const float width = static_cast<float>(sprite_->GetTexture()->Width());
    const float height = static_cast<float>(sprite_->GetTexture()->Height());
    return {pixels.x / width, pixels.y / height, pixels.width / width, pixels.height / height};
}

void Image::OnPopulateMesh(Mesh& mesh) {
    switch (type_) {
        case Type::Simple:
            PopulateSimple(mesh);
            break;
        case Type::Sliced:
            PopulateSliced(mesh);
            break;
        case Type::Filled:
            if (fillMethod_ == FillMethod::Radial360) {
                PopulateRadialFill(mesh);
            } else {
                PopulateLinearFill(mesh);
            }
            break;
    }
}

void Image::PopulateSimple(Mesh& mesh) const {
    const Rect r = GetRectTransform()->GetRect();
    const Rect uv = UvRect();
    const Color32 color = Color32::From(GetColor());
    // Corners go clockwise from the upper left; the other quads in this class keep the same order.
    mesh.AddQuad({{r.x, r.YMax()}, color, {uv.x, uv.YMax()}},
                 {{r.XMax(), r.YMax()}, color, {uv.XMax(), uv.YMax()}},
                 {{r.XMax(), r.y}, color, {uv.XMax(), uv.y}}, {{r.x, r.y}, color, {uv.x, uv.y}});
}

void Image::PopulateSliced(Mesh& mesh) const {
    // Without a border there is nothing to keep unstretched, so one quad does.
    if (!sprite_ || !sprite_->Border().Any()) {
        PopulateSimple(mesh);
        return;
    }
    const Rect r = GetRectTransform()->GetRect();
    const Rect uv = UvRect();
    const SpriteBorder& border = sprite_->Border();
    const float textureWidth = static_cast<float>(sprite_->GetTexture()->Width());
    const float textureHeight = static_cast<float>(sprite_->GetTexture()->Height());
    float left = border.left / borderPixelsPerUnit_;
    float right = border.right / borderPixelsPerUnit_;
    float bottom = border.bottom / borderPixelsPerUnit_;
    float top = border.top / borderPixelsPerUnit_;
    // An element smaller than its corners shrinks the corners instead of folding them over.
    if (left + right > r.width && left + right > 0) {
        // With a width of 30 and borders of 20 and 20, shrink is 0.75 and both become 15, leaving
        // the middle column no width. The test for a positive sum above keeps this from dividing
        // by zero.
        const float shrink = r.width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float shrink = r.height / (bottom + top);
        bottom *= shrink;
        top *= shrink;
    }
    const std::array<float, 4> xs = {r.x, r.x + left, r.XMax() - right, r.XMax()};
    const std::array<float, 4> ys = {r.y, r.y + bottom, r.YMax() - top, r.YMax()};
    // These use the border's full pixel size, not the scaled or shrunk one, so a corner drawn
    // smaller still shows its whole picture.
    const std::array<float, 4> us = {uv.x, uv.x + border.left / textureWidth,
                                     uv.XMax() - border.right / textureWidth, uv.XMax()};
    const std::array<float, 4> vs = {uv.y, uv.y + border.bottom / textureHeight,
                                     uv.YMax() - border.top / textureHeight, uv.YMax()};
    const Color32 color = Color32::From(GetColor());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter_) {
                continue;
            }
            // Columns and rows without extent come from a zero border or from shrunk corners, and
            // would only add empty quads.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            mesh.AddQuad({{xs[column], ys[row + 1]}, color, {us[column], vs[row + 1]}},
                         {{xs[column + 1], ys[row + 1]}, color, {us[column + 1], vs[row + 1]}},
                         {{xs[column + 1], ys[row]}, color, {us[column + 1], vs[row]}},
                         {{xs[column], ys[row]}, color, {us[column], vs[row]}});
        }
    }
}

// Trims the rectangle and the texture coordinates by the same share, so the sprite is uncovered
// and not squeezed. A fill of 0 adds nothing to the mesh.
void Image::PopulateLinearFill(Mesh& mesh) const {
    if (fillAmount_ <= 0) {
        return;
    }
    Rect r = GetRectTransform()->GetRect();
    Rect uv = UvRect();
    const bool horizontal = fillMethod_ == FillMethod::Horizontal;
    // This is the share cut away, not the share drawn: at a fill of 0.25 it is 0.75, so a width of
    // 200 loses 150 and draws 50. Filling from the end then moves the left edge by those 150.
    const float kept = 1.0f - fillAmount_;
    if (horizontal) {
        const float cut = r.width * kept;
        const float cutUv = uv.width * kept;
        r.width -= cut;
        uv.width -= cutUv;
        if (fillFromEnd_) {
            r.x += cut;
            uv.x += cutUv;
        }
    } else {
        const float cut = r.height * kept;
        const float cutUv = uv.height * kept;
        r.height -= cut;
        uv.height -= cutUv;
        if (fillFromEnd_) {
            r.y += cut;
            uv.y += cutUv;
        }
    }
    const Color32 color = Color32::From(GetColor());
    mesh.AddQuad({{r.x, r.YMax()}, color, {uv.x, uv.YMax()}},
                 {{r.XMax(), r.YMax()}, color, {uv.XMax(), uv.YMax()}},
                 {{r.XMax(), r.y}, color, {uv.XMax(), uv.y}}, {{r.x, r.y}, color, {uv.x, uv.y}});
}

// Draws a fan of triangles around the centre, out to the points where the sweep meets the
// rectangle's edge.
void Image::PopulateRadialFill(Mesh& mesh) const {
    if (fillAmount_ <= 0) {
        return;
    }
    const Rect r = GetRectTransform()->GetRect();
    const Rect uv = UvRect();
    const Vector2 center = r.Center();
    const float halfWidth = r.width / 2;
    const float halfHeight = r.height / 2;
    const Color32 color = Color32::From(GetColor());
    auto vertexAt = [&](Vector2 p) {
        // Texture coordinates follow from the position inside the rectangle; a rectangle without
        // width or height would divide by zero, so it takes the starting coordinate.
        const float u = r.width > 0 ? uv.x + (p.x - r.x) / r.width * uv.width : uv.x;
        const float v = r.height > 0 ? uv.y + (p.y - r.y) / r.height * uv.height : uv.y;
        return Vertex{p, color, {u, v}};
    };
    // Angles run clockwise from twelve o'clock; a ray at each hits the rectangle's edge.
    auto edgePoint = [&](float degrees) {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        // Sine for x and cosine for y make 0 degrees point up and 90 to the right.
        const Vector2 direction{std::sin(radians), std::cos(radians)};
        // Distances along the ray to the side edges and to the top or bottom; the nearer one is
        // hit. A ray nearly parallel to an edge pair gets a huge distance, so the other pair wins.
        const float tx = std::abs(direction.x) > 1e-6f ? halfWidth / std::abs(direction.x) : 1e30f;
        const float ty = std::abs(direction.y) > 1e-6f ? halfHeight / std::abs(direction.y) : 1e30f;
        return center + direction * std::min(tx, ty);
    };
    // The upper right corner's angle from the top: 45 degrees for a square, about 63.4 when the
    // width is twice the height.
    const float corner = std::atan2(halfWidth, halfHeight) * 180.0f / std::numbers::pi_v<float>;
    const float sweep = 360.0f * fillAmount_;
    std::vector<float> angles = {0.0f};
    // Corners inside the sweep need their own vertex, or a triangle would cut straight across
    // them. The list is in rising order, which the fan relies on. A square filled to 0.5 gets 0,
    // 45, 135 and 180 degrees, so three triangles.
    for (float cornerAngle : {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner}) {
        if (cornerAngle > 0 && cornerAngle < sweep) {
            angles.push_back(cornerAngle);
        }
    }
    angles.push_back(sweep);
    mesh.AddVertex(vertexAt(center));
    for (float angle : angles) {
        mesh.AddVertex(vertexAt(edgePoint(angle)));
    }
    // Vertex 0 must be the centre, so the mesh has to be empty when this method starts.
    for (std::uint32_t i = 1; i + 1 < static_cast<std::uint32_t>(mesh.VertexCount()); ++i) {
        mesh.AddTriangle(0, i, i + 1);
    }
}

void Image::OnCreate() {
    Graphic::OnCreate();
    GetRectTransform()->AttachLayoutSource(this);
}

void Image::OnDestroy() {
    // The layout pass calls sources through the rectangle's list, so this object must leave it
    // before it goes away.
    if (RectTransform* rect = RectTransform::Of(GetGameObject())) {
        rect->DetachLayoutSource(this);
    }
    Graphic::OnDestroy();
}

}  // namespace tessera
