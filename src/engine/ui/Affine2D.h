#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/runtime/Vector2.h"
#include "engine/ui/Rect.h"

namespace tessera {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    friend constexpr bool operator==(const Affine2D&, const Affine2D&) = default;

    static constexpr Affine2D Identity() { return {}; }
    // Scale, then rotate by degrees counter-clockwise, then translate.
    static Affine2D TranslateRotateScale(Vector2 translation, float degrees, Vector2 scale) {
        if (degrees == 0.0f) {
            return {scale.x, 0, 0, scale.y, translation.x, translation.y};
        }
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        return {cosine * scale.x, sine * scale.x, -sine * scale.y,
                cosine * scale.y, translation.x,  translation.y};
    }

    constexpr Vector2 Apply(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    constexpr Vector2 ApplyToVector(Vector2 v) const {
        return {a * v.x + c * v.y, b * v.x + d * v.y};
    }
    // The smallest axis-aligned rectangle that holds the rectangle's image.
    Rect MappedBounds(const Rect& rect) const {
        const Vector2 p = Apply(rect.Min());
        const Vector2 q = Apply(rect.Max());
        const Vector2 r = Apply({rect.x, rect.YMax()});
        const Vector2 s = Apply({rect.XMax(), rect.y});
        return Rect::MinMax(std::min({p.x, q.x, r.x, s.x}), std::min({p.y, q.y, r.y, s.y}),
                            std::max({p.x, q.x, r.x, s.x}), std::max({p.y, q.y, r.y, s.y}));
    }

    friend constexpr Affine2D operator*(const Affine2D& m, const Affine2D& n) {
        return {m.a * n.a + m.c * n.b,          m.b * n.a + m.d * n.b,
                m.a * n.c + m.c * n.d,          m.b * n.c + m.d * n.d,
                m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }

    constexpr float Determinant() const { return a * d - b * c; }
    // The identity when the map is singular (a zero scale), so callers get a neutral answer.
    constexpr Affine2D Inverse() const {
        const float det = Determinant();
        if (det == 0.0f) {
            return Identity();
        }
        const float inv = 1.0f / det;
        return {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    constexpr bool IsAxisAligned() const { return b == 0.0f && c == 0.0f; }
};

}  // namespace tessera
