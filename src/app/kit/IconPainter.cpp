/*
 * Paints icons in code onto a square texture. A shape is a function giving the signed distance
 * from a point to its edge, negative inside, in coordinates where the icon spans 0 to 1, so one
 * shape serves every size. Shapes are combined into new ones and passed to Fill, which blends each
 * over what earlier calls painted. Finish comes last and applies the pixels.
 */
#include "app/kit/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessera {

namespace {
float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Straight-alpha "over": the painted colour in front, what was there behind.
Color32 Over(Color32 front, float coverage, Color32 back) {
    // Black at half coverage over opaque white gives alpha 1 and channels of 127.5, rounded to
    // 128. Dividing by the final alpha keeps colours unpremultiplied: half-covered white over a
    // clear pixel stays 255 with alpha 0.5.
    const float frontAlpha = front.a / 255.0f * coverage;
    const float backAlpha = back.a / 255.0f;
    const float alpha = frontAlpha + backAlpha * (1 - frontAlpha);
    if (alpha <= 0) {
        return {0, 0, 0, 0};
    }
    const auto channel = [&](std::uint8_t f, std::uint8_t b) {
        const float value = (f * frontAlpha + b * backAlpha * (1 - frontAlpha)) / alpha;
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
    };
    return {channel(front.r, back.r), channel(front.g, back.g), channel(front.b, back.b),
            Color32::ToByte(alpha)};
}
}  // namespace

// A size below 1 becomes 1. The texture is built from size_, so size_ must be declared before
// texture_ in the class.
IconPainter::IconPainter(int size, std::string name)
    : size_(std::max(size, 1)),
      texture_(std::make_shared<Texture2D>(size_, size_, TextureFormat::RGBA32, std::move(name))) {
    // Transparent white, so filtering at the edges of a white icon blends toward white, not
    // toward a dark fringe.
    const std::vector<Color32> clear(static_cast<std::size_t>(size_) * size_, {255, 255, 255, 0});
    texture_->SetPixels(clear);
}

void IconPainter::Fill(const ShapeDistance& shape, Color32 color) {
    const float scale = static_cast<float>(size_);
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            // Sampling at pixel centres keeps shapes symmetric. A centre a quarter pixel outside
            // the edge gets coverage 0.25, and one half a pixel or more outside gets none and is
            // left untouched.
            const Vector2 point{(x + 0.5f) / scale, (y + 0.5f) / scale};
            // Distance in pixels; a pixel half inside the edge is half covered.
            const float coverage = std::clamp(0.5f - shape(point) * scale, 0.0f, 1.0f);
            if (coverage > 0) {
                texture_->SetPixel(x, y, Over(color, coverage, texture_->GetPixel(x, y)));
            }
        }
    }
}

// The painter keeps sharing the returned texture, so a later Fill would write to the same one.
std::shared_ptr<Texture2D> IconPainter::Finish() {
    texture_->Apply();
    return texture_;
}

ShapeDistance IconPainter::Circle(Vector2 center, float radius) {
    return [=](Vector2 p) { return Length(p - center) - radius; };
}

// The radius runs along the middle of the band: radius 0.4 with thickness 0.1 covers 0.35 to 0.45.
ShapeDistance IconPainter::Ring(Vector2 center, float radius, float thickness) {
    return [=](Vector2 p) { return std::abs(Length(p - center) - radius) - thickness / 2; };
}

ShapeDistance IconPainter::Box(Vector2 center, Vector2 halfSize, float cornerRadius) {
    return [=](Vector2 p) {
        // Distances are taken to a box shrunk by the corner radius, then the radius is subtracted
        // to round it. For half sizes 0.3 and 0.2 with radius 0.1, the centre gives q of -0.2 and
        // -0.1, and a result of -0.2, the distance to the nearest side. The radius should not
        // exceed the smaller half size.
        const Vector2 q{std::abs(p.x - center.x) - halfSize.x + cornerRadius,
                        std::abs(p.y - center.y) - halfSize.y + cornerRadius};
        const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
    };
}

ShapeDistance IconPainter::Stroke(Vector2 a, Vector2 b, float thickness) {
    return [=](Vector2 p) {
        const Vector2 ab = b - a;
        const Vector2 ap = p - a;
        const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
        // Clamping t to the segment gives the stroke round ends; when both ends coincide, t is 0,
        // which avoids a division by zero and draws a dot.
        const float t = lengthSquared > 0
                            ? std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSquared, 0.0f, 1.0f)
                            : 0.0f;
        return Length(ap - ab * t) - thickness / 2;
    };
}

ShapeDistance IconPainter::Union(ShapeDistance a, ShapeDistance b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}

ShapeDistance IconPainter::Subtract(ShapeDistance from, ShapeDistance cut) {
    // Negating the cut swaps its inside and outside. A point 0.2 deep in the first shape and 0.1
    // deep in the cut gets the larger of -0.2 and 0.1, so it lies outside.
    return [from = std::move(from), cut = std::move(cut)](Vector2 p) {
        return std::max(from(p), -cut(p));
    };
}

ShapeDistance IconPainter::Intersect(ShapeDistance a, ShapeDistance b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); };
}

ShapeDistance IconPainter::HalfPlaneY(float y, bool above) {
    // "Above" means larger y: with y at 0.5, a point at 0.7 gives -0.2 and is inside.
    return [=](Vector2 p) { return above ? y - p.y : p.y - y; };
}

}  // namespace tessera
