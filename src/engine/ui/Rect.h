#pragma once

#include <algorithm>

#include "engine/runtime/Vector2.h"

namespace tessera {

// An axis-aligned rectangle: position of its lower-left corner and its size, y upward.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;

    static constexpr Rect MinMax(float minX, float minY, float maxX, float maxY) {
        return {minX, minY, maxX - minX, maxY - minY};
    }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }

    // Edges are inside on the lower and left sides only, so neighbours never share a point.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    constexpr bool Overlaps(const Rect& other) const {
        return other.x < XMax() && other.XMax() > x && other.y < YMax() && other.YMax() > y;
    }
    static Rect Intersection(const Rect& a, const Rect& b) {
        const float minX = std::max(a.x, b.x);
        const float minY = std::max(a.y, b.y);
        const float maxX = std::max(minX, std::min(a.XMax(), b.XMax()));
        const float maxY = std::max(minY, std::min(a.YMax(), b.YMax()));
        return MinMax(minX, minY, maxX, maxY);
    }
};

}  // namespace tessera
