/*
 * Turns a class map into numbered regions with their classes and distances to the lines. Regions
 * too small or too thin are dissolved into lines in the caller's map, and labelling starts over
 * until a pass finds no thin one, so map and labels agree at the end.
 */
#include "builder/RegionMap.h"

#include <algorithm>

#include "builder/ComponentMap.h"
#include "builder/DistanceTransform.h"

namespace tessera {

RegionMap RegionMap::Extract(ClassMap& classes, const Options& options) {
    RegionMap map;
    // This ends because each failed pass turns at least one region pixel into line and none ever
    // turns back.
    while (!map.Label(classes, options)) {
    }
    return map;
}

// Labels the regions and measures them; returns false after turning regions that are too small
// or too thin into lines, since that changes the distances of the rest.
bool RegionMap::Label(ClassMap& classes, const Options& options) {
    const ComponentMap components = ComponentMap::Label(classes);
    labels_ = Grid<std::int32_t>(classes.Width(), classes.Height(), -1);
    classes_.clear();
    Grid<std::uint8_t> lines(classes.Width(), classes.Height(), 1);
    for (int c = 0; c < static_cast<int>(components.Components().size()); ++c) {
        const ComponentMap::Component& component = components.Components()[c];
        const bool keep = IsRegionClass(component.pixelClass) && component.area >= options.minArea;
        // Kept components are numbered without gaps, so an id is also the index into classes_.
        const std::int32_t id = keep ? static_cast<std::int32_t>(classes_.size()) : -1;
        if (keep) {
            classes_.push_back(component.pixelClass);
        }
        for (const std::int32_t index : components.PixelsOf(c)) {
            labels_[index] = id;
            lines[index] = keep ? 0 : 1;
            if (!keep) {
                classes[index] = kLineClass;
            }
        }
    }
    distances_ = DistanceTransform::Compute(lines);
    std::vector<float> deepest(classes_.size(), 0.0f);
    for (std::size_t i = 0; i < labels_.Size(); ++i) {
        if (labels_[i] >= 0) {
            deepest[labels_[i]] = std::max(deepest[labels_[i]], distances_[i]);
        }
    }
    // Thin regions are only marked in the class map; labels_ and distances_ are now out of date,
    // and the next pass rebuilds them.
    bool thinFound = false;
    auto thin = [&](std::int32_t region) {
        const double needed = classes_[region] >= 0 ? options.minRadius : options.minBlankRadius;
        return deepest[region] < needed;
    };
    for (std::size_t i = 0; i < labels_.Size(); ++i) {
        if (labels_[i] >= 0 && thin(labels_[i])) {
            classes[i] = kLineClass;
            thinFound = true;
        }
    }
    return !thinFound;
}

}  // namespace tessera
