#include "builder/ComponentMap.h"

#include <algorithm>

namespace tessera {
namespace {

std::int32_t Root(std::vector<std::int32_t>& parents, std::int32_t label) {
    while (parents[label] != label) {
        parents[label] = parents[parents[label]];
        label = parents[label];
    }
    return label;
}

void Join(std::vector<std::int32_t>& parents, std::int32_t a, std::int32_t b) {
    a = Root(parents, a);
    b = Root(parents, b);
    if (a != b) {
        parents[std::max(a, b)] = std::min(a, b);
    }
}

}  // namespace

// One scan gives every pixel a provisional label joined with those of the same class above and
// to the left (and, for lines, diagonally above); a second scan numbers the joined sets in the
// order their first pixels appear, and a count places each component's pixels together.
ComponentMap ComponentMap::Label(const ClassMap& classes) {
    ComponentMap map;
    const int width = classes.Width();
    const int height = classes.Height();
    map.labels_ = Grid<std::int32_t>(width, height, -1);
    const PixelClass* cls = classes.Cells().data();
    std::int32_t* labels = map.labels_.Cells().data();
    std::vector<std::int32_t> parents;
    parents.reserve(classes.Size() / 8 + 16);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const std::size_t i = row + x;
            const PixelClass own = cls[i];
            std::int32_t label = x > 0 && cls[i - 1] == own ? labels[i - 1] : -1;
            auto meet = [&](std::size_t n) {
                if (cls[n] != own) {
                    return;
                }
                if (label < 0) {
                    label = labels[n];
                } else if (labels[n] != label) {
                    Join(parents, label, labels[n]);
                }
            };
            if (y > 0) {
                meet(i - width);
                if (own == kLineClass) {
                    if (x > 0) {
                        meet(i - width - 1);
                    }
                    if (x + 1 < width) {
                        meet(i - width + 1);
                    }
                }
            }
            if (label < 0) {
                label = static_cast<std::int32_t>(parents.size());
                parents.push_back(label);
            }
            labels[i] = label;
        }
    }
    // Every label's parent is a smaller label, so one pass in order leaves each at its root.
    for (std::size_t l = 0; l < parents.size(); ++l) {
        parents[l] = parents[parents[l]];
    }
    std::vector<std::int32_t> ids(parents.size(), -1);
    for (std::size_t i = 0; i < classes.Size(); ++i) {
        const std::int32_t root = parents[labels[i]];
        if (ids[root] < 0) {
            ids[root] = static_cast<std::int32_t>(map.components_.size());
            map.components_.push_back(Component{cls[i], 0, 0});
        }
        labels[i] = ids[root];
        ++map.components_[ids[root]].area;
    }
    int offset = 0;
    for (Component& component : map.components_) {
        component.offset = offset;
        offset += component.area;
    }
    map.pixels_.resize(classes.Size());
    std::vector<int> filled(map.components_.size(), 0);
    for (std::size_t i = 0; i < classes.Size(); ++i) {
        const std::int32_t id = labels[i];
        map.pixels_[map.components_[id].offset + filled[id]++] = static_cast<std::int32_t>(i);
    }
    return map;
}

std::span<const std::int32_t> ComponentMap::PixelsOf(int component) const {
    const Component& c = components_[component];
    return std::span<const std::int32_t>(pixels_).subspan(c.offset, c.area);
}

}  // namespace tessera
