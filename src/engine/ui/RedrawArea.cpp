#include "engine/ui/RedrawArea.h"

#include <algorithm>
#include <cmath>

namespace tessera {

namespace {
PixelRect Union(PixelRect a, PixelRect b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Intersection(PixelRect a, PixelRect b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Sharing an edge counts: the union of two such rectangles is exactly the two of them.
bool OverlapsOrTouches(PixelRect a, PixelRect b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
           b.y <= a.y + a.height;
}
}  // namespace

PixelRect RedrawArea::Covering(const Affine2D& map, const Rect& local) {
    const Vector2 corners[] = {map.Apply(local.Min()), map.Apply(local.Max()),
                               map.Apply({local.x, local.YMax()}),
                               map.Apply({local.XMax(), local.y})};
    float minX = corners[0].x;
    float minY = corners[0].y;
    float maxX = minX;
    float maxY = minY;
    for (const Vector2 corner : corners) {
        minX = std::min(minX, corner.x);
        minY = std::min(minY, corner.y);
        maxX = std::max(maxX, corner.x);
        maxY = std::max(maxY, corner.y);
    }
    const int x0 = static_cast<int>(std::floor(minX)) - 1;
    const int y0 = static_cast<int>(std::floor(minY)) - 1;
    const int x1 = static_cast<int>(std::ceil(maxX)) + 1;
    const int y1 = static_cast<int>(std::ceil(maxY)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

void RedrawArea::Add(PixelRect rect) {
    if (rect.Empty()) {
        return;
    }
    // A merged rectangle may reach others it did not touch before.
    for (auto it = rects_.begin(); it != rects_.end();) {
        if (OverlapsOrTouches(*it, rect)) {
            rect = Union(*it, rect);
            rects_.erase(it);
            it = rects_.begin();
        } else {
            ++it;
        }
    }
    rects_.push_back(rect);
    if (rects_.size() > kMaxRects) {
        PixelRect all = rects_.front();
        for (const PixelRect& other : rects_) {
            all = Union(all, other);
        }
        rects_ = {all};
    }
}

void RedrawArea::Add(const RedrawArea& other) {
    for (const PixelRect& rect : other.rects_) {
        Add(rect);
    }
}

void RedrawArea::ClipTo(PixelRect bounds) {
    for (PixelRect& rect : rects_) {
        rect = Intersection(rect, bounds);
    }
    std::erase_if(rects_, [](const PixelRect& rect) { return rect.Empty(); });
}

}  // namespace tessera
