/*
 * Collects the pixels to redraw as a bounded list of rectangles. Each rectangle added goes through
 * Absorb, which drops it, merges it or appends it; only when the list then exceeds its limit does
 * Add force one more merge. Covering turns a mapped local rectangle into pixels that can be fed
 * in. The list stays free of empty rectangles, because Add refuses them and ClipTo removes those
 * it creates.
 */
#include "engine/ui/RedrawArea.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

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
    // Disjoint rectangles would give negative sizes, and two negative sides would multiply to a
    // positive area in MergeCost.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::int64_t Area(PixelRect rect) {
    // Widened before multiplying: 50000 by 50000 is 2.5 billion, more than a 32-bit int holds.
    return static_cast<std::int64_t>(rect.width) * rect.height;
}

bool Contains(PixelRect outer, PixelRect inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// What drawing the union costs beyond drawing both: nothing for neighbours sharing a whole edge
// or rectangles mostly over each other.
std::int64_t MergeCost(PixelRect a, PixelRect b) {
    // Two 10x10 squares side by side cost 200 - 100 - 100 + 0 = 0 and merge; shifted by 5 on both
    // axes they cost 225 - 200 + 25 = 50 and stay apart.
    return Area(Union(a, b)) - Area(a) - Area(b) + Area(Intersection(a, b));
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
    // A span from 2.3 to 5.6 becomes 1 to 7: rounded outward to 2 and 6, then widened by one on
    // each side.
    const int x0 = static_cast<int>(std::floor(minX)) - 1;
    const int y0 = static_cast<int>(std::floor(minY)) - 1;
    const int x1 = static_cast<int>(std::ceil(maxX)) + 1;
    const int y1 = static_cast<int>(std::ceil(maxY)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

void RedrawArea::Absorb(PixelRect rect) {
    // A merged rectangle may take in others that the parts did not.
    for (auto it = rects_.begin(); it != rects_.end();) {
        if (Contains(*it, rect)) {
            return;
        }
        if (Contains(rect, *it) || MergeCost(*it, rect) <= 0) {
            rect = Union(*it, rect);
            rects_.erase(it);
            // The erase invalidates the iterator, and the grown rectangle has to be tried against
            // the entries already passed. Each restart follows an erase, so the loop ends.
            it = rects_.begin();
        } else {
            ++it;
        }
    }
    rects_.push_back(rect);
}

void RedrawArea::Add(PixelRect rect) {
    if (rect.Empty()) {
        return;
    }
    Absorb(rect);
    if (rects_.size() <= kMaxRects) {
        return;
    }
    // The count can only have grown by Absorb's push_back, so the new rectangle is the last one.
    const PixelRect newest = rects_.back();
    rects_.pop_back();
    std::size_t best = 0;
    std::int64_t bestGrowth = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        const std::int64_t growth = Area(Union(rects_[i], newest)) - Area(rects_[i]);
        if (growth < bestGrowth) {
            bestGrowth = growth;
            best = i;
        }
    }
    const PixelRect merged = Union(rects_[best], newest);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(best));
    // One entry was popped and one erased, so even if this appends, the list is back at kMaxRects.
    Absorb(merged);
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

PixelRect RedrawArea::Bounds() const {
    if (rects_.empty()) {
        return {};
    }
    PixelRect all = rects_.front();
    for (const PixelRect& rect : rects_) {
        all = Union(all, rect);
    }
    return all;
}

}  // namespace tessera
