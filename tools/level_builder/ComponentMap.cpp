/*
 * Groups pixels of equal class into connected components by flood fill. Label scans the grid in
 * index order, so ids follow each component's first pixel, and appends the pixels to one shared
 * list. A component needs only its offset and area to find its run there, which PixelsOf returns.
 */
#include "ComponentMap.h"

namespace tessera {
namespace {

constexpr int kEdgeOffsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr int kCornerOffsets[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

}  // namespace

ComponentMap ComponentMap::Label(const ClassMap& classes) {
    ComponentMap map;
    const int width = classes.Width();
    map.labels_ = Grid<std::int32_t>(width, classes.Height(), -1);
    map.pixels_.reserve(classes.Size());
    std::vector<std::int32_t> stack;
    for (std::size_t start = 0; start < classes.Size(); ++start) {
        if (map.labels_[start] >= 0) {
            continue;
        }
        const int id = static_cast<int>(map.components_.size());
        const PixelClass pixelClass = classes[start];
        // Line pixels also connect through corners, so a diagonal line one pixel wide stays whole.
        // Other classes connect by edges alone and so cannot leak across such a line.
        const bool corners = pixelClass == kLineClass;
        // The offset is the list's length before this fill adds to it: after a first component of
        // 5 pixels, the second starts at 5.
        Component component{pixelClass, 0, static_cast<int>(map.pixels_.size())};
        map.labels_[start] = id;
        stack.push_back(static_cast<std::int32_t>(start));
        while (!stack.empty()) {
            const std::int32_t index = stack.back();
            stack.pop_back();
            map.pixels_.push_back(index);
            ++component.area;
            const int x = index % width;
            const int y = index / width;
            auto visit = [&](int nx, int ny) {
                // Testing both coordinates stops a step past the right edge from wrapping to the
                // next row.
                if (!classes.Contains(nx, ny)) {
                    return;
                }
                const std::size_t n = classes.Index(nx, ny);
                if (map.labels_[n] < 0 && classes[n] == pixelClass) {
                    // Labelling when pushing, not when popping, keeps a pixel from entering the
                    // stack twice and being counted twice.
                    map.labels_[n] = id;
                    stack.push_back(static_cast<std::int32_t>(n));
                }
            };
            for (const auto& offset : kEdgeOffsets) {
                visit(x + offset[0], y + offset[1]);
            }
            if (corners) {
                for (const auto& offset : kCornerOffsets) {
                    visit(x + offset[0], y + offset[1]);
                }
            }
        }
        map.components_.push_back(component);
    }
    return map;
}

// Returns a view into this map's own list, so it must not outlive the map. The pixels come in fill
// order, not sorted.
std::span<const std::int32_t> ComponentMap::PixelsOf(int component) const {
    const Component& c = components_[component];
    return std::span<const std::int32_t>(pixels_).subspan(c.offset, c.area);
}

}  // namespace tessera
