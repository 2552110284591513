#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "builder/PixelClass.h"

namespace tessera {

// Connected areas of one class. Fills connect through edges only, lines also through corners:
// the usual pairing that keeps a one-pixel diagonal line from leaking two fills into each other.
class ComponentMap {
public:
    struct Component {
        PixelClass pixelClass = kLineClass;
        int area = 0;
        int offset = 0;
    };

    static ComponentMap Label(const ClassMap& classes);

    const Grid<std::int32_t>& Labels() const { return labels_; }
    const std::vector<Component>& Components() const { return components_; }
    std::span<const std::int32_t> PixelsOf(int component) const;

private:
    Grid<std::int32_t> labels_;
    std::vector<Component> components_;
    std::vector<std::int32_t> pixels_;
};

}  // namespace tessera
