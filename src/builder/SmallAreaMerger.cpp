/*
 * Repaints areas that are too small or too narrow by relabelling the class map in passes. A pass
 * splits the map into components, marks the small ones, picks a new class for each from the edges
 * it shares with its neighbours, and only then writes the changes. Passes repeat because a merge
 * alters the areas and contacts the next one sees. One distance grid travels through the passes,
 * so that depth is measured again only when the old figures cannot settle a component.
 */
#include "builder/SmallAreaMerger.h"

#include <algorithm>
#include <numbers>
#include <utility>
#include <vector>

#include "builder/ComponentMap.h"
#include "builder/DistanceTransform.h"

namespace tessera {
namespace {

// Bounds the work: two small fills that touch only each other can trade classes, and every such
// pass reports a change.
constexpr int kMaxPasses = 4;
constexpr int kEdgeOffsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

struct Contact {
    PixelClass pixelClass;
    bool large;
    int count;
};

// Tallies by class rather than by component, so two separate neighbours of one class add up. The
// count is of shared pixel edges: a pixel with the same class on two sides adds 2.
std::vector<Contact> ContactsOf(const ComponentMap& map, const ClassMap& classes, int component,
                                const std::vector<bool>& small) {
    std::vector<Contact> contacts;
    const auto& labels = map.Labels();
    for (const std::int32_t index : map.PixelsOf(component)) {
        const int x = index % classes.Width();
        const int y = index / classes.Width();
        for (const auto& offset : kEdgeOffsets) {
            const int nx = x + offset[0];
            const int ny = y + offset[1];
            if (!classes.Contains(nx, ny) || labels.At(nx, ny) == component) {
                continue;
            }
            const PixelClass neighbour = classes.At(nx, ny);
            if (!IsRegionClass(neighbour)) {
                continue;
            }
            const bool large = !small[labels.At(nx, ny)];
            auto it = std::find_if(contacts.begin(), contacts.end(),
                                   [&](const Contact& c) { return c.pixelClass == neighbour; });
            if (it == contacts.end()) {
                contacts.push_back(Contact{neighbour, large, 1});
            } else {
                // One large component is enough to mark the whole class large, though the count
                // also includes edges shared with its small ones.
                it->large = it->large || large;
                ++it->count;
            }
        }
    }
    return contacts;
}

// Pairs compare size first and edges second, so a large neighbour with 3 shared edges beats a
// small one with 40. A full tie keeps the class met first.
PixelClass AbsorbingClass(const std::vector<Contact>& contacts) {
    const Contact* best = nullptr;
    for (const Contact& contact : contacts) {
        if (best == nullptr ||
            std::pair(contact.large, contact.count) > std::pair(best->large, best->count)) {
            best = &contact;
        }
    }
    return best == nullptr ? kLineClass : best->pixelClass;
}

// How far every pixel centre lies from the nearest pixel centre of another component (or from
// beyond the picture's edge).
Grid<float> DistancesToOtherComponents(const ComponentMap& map) {
    const Grid<std::int32_t>& labels = map.Labels();
    Grid<std::uint8_t> rim(labels.Width(), labels.Height(), 0);
    for (int y = 0; y < labels.Height(); ++y) {
        for (int x = 0; x < labels.Width(); ++x) {
            bool atRim = x == 0 || y == 0 || x + 1 == labels.Width() || y + 1 == labels.Height();
            for (const auto& offset : kEdgeOffsets) {
                const int nx = x + offset[0];
                const int ny = y + offset[1];
                atRim = atRim || (labels.Contains(nx, ny) && labels.At(nx, ny) != labels.At(x, y));
            }
            rim.At(x, y) = atRim ? 1 : 0;
        }
    }
    // Rim pixels come out as 0 here, yet they lie one step from the next component's pixel
    // centres, hence the 1 added below. A long strip five pixels wide reads 1, 2, 3, 2, 1 across.
    Grid<float> distances = DistanceTransform::Compute(rim);
    for (float& d : distances.Cells()) {
        d += 1.0f;
    }
    return distances;
}

std::vector<float> DeepestPixels(const ComponentMap& map, const Grid<float>& distances) {
    const Grid<std::int32_t>& labels = map.Labels();
    std::vector<float> deepest(map.Components().size(), 0.0f);
    for (std::size_t i = 0; i < labels.Size(); ++i) {
        deepest[labels[i]] = std::max(deepest[labels[i]], distances[i]);
    }
    return deepest;
}

// Merging only ever removes the edges between components, so distances measured in an earlier
// pass are lower bounds in a later one. They settle every component they show deep enough, and
// every one whose area is too small for a deep enough circle; only a component between the two
// needs them measured again.
std::vector<float> Depths(const ComponentMap& map, const SmallAreaMerger::Options& options,
                          Grid<float>& distances) {
    // An empty grid marks the first pass, which has no earlier distances to lean on.
    if (distances.Empty()) {
        distances = DistancesToOtherComponents(map);
        return DeepestPixels(map, distances);
    }
    std::vector<float> deepest = DeepestPixels(map, distances);
    // The area of a circle with the least depth as its radius: a depth of 4 gives about 50.3, so a
    // component of 50 pixels is called narrow without measuring again.
    const double smallestDeepArea = std::numbers::pi * options.minFillDepth * options.minFillDepth;
    for (std::size_t c = 0; c < deepest.size(); ++c) {
        const ComponentMap::Component& component = map.Components()[c];
        if (component.pixelClass >= 0 && deepest[c] < options.minFillDepth &&
            component.area >= smallestDeepArea) {
            // Replaces the caller's grid too, so later passes start from these tighter bounds.
            distances = DistancesToOtherComponents(map);
            return DeepestPixels(map, distances);
        }
    }
    return deepest;
}

std::vector<bool> SmallComponents(const ComponentMap& map, const SmallAreaMerger::Options& options,
                                  Grid<float>& distances) {
    // With a least depth of 0 no distances are computed, and the empty vector switches off the
    // narrow test below.
    const std::vector<float> deepest =
        options.minFillDepth > 0 ? Depths(map, options, distances) : std::vector<float>{};
    std::vector<bool> small;
    for (std::size_t c = 0; c < map.Components().size(); ++c) {
        const ComponentMap::Component& component = map.Components()[c];
        if (component.pixelClass == kLineClass) {
            // The two limits differ at the boundary: a line fleck of exactly maxLineFleck pixels
            // is small, while a region of exactly minRegionArea pixels is not.
            small.push_back(component.area <= options.maxLineFleck);
        } else {
            const bool narrow =
                component.pixelClass >= 0 && !deepest.empty() && deepest[c] < options.minFillDepth;
            small.push_back(component.area < options.minRegionArea || narrow);
        }
    }
    return small;
}

bool CleanPass(ClassMap& classes, const SmallAreaMerger::Options& options, Grid<float>& distances) {
    const ComponentMap map = ComponentMap::Label(classes);
    const std::vector<bool> small = SmallComponents(map, options, distances);
    // Changes wait until every component has been judged, so each decision sees the classes that
    // the labels and the small flags were made from, whatever the component order.
    std::vector<std::pair<int, PixelClass>> changes;
    for (int c = 0; c < static_cast<int>(map.Components().size()); ++c) {
        const ComponentMap::Component& component = map.Components()[c];
        const bool isLine = component.pixelClass == kLineClass;
        if (!small[c]) {
            continue;
        }
        const std::vector<Contact> contacts = ContactsOf(map, classes, c, small);
        if (isLine) {
            // A fleck touching two or more classes may be what keeps them apart, so it stays, as
            // does one with no region beside it.
            if (contacts.size() == 1) {
                changes.emplace_back(c, contacts.front().pixelClass);
            }
        } else {
            changes.emplace_back(c, AbsorbingClass(contacts));
        }
    }
    for (const auto& [component, pixelClass] : changes) {
        for (const std::int32_t index : map.PixelsOf(component)) {
            classes[index] = pixelClass;
        }
    }
    return !changes.empty();
}

}  // namespace

void SmallAreaMerger::Clean(ClassMap& classes, const Options& options) {
    // Starts empty so that the first pass measures, and lives outside the loop so that later
    // passes can reuse it.
    Grid<float> distances;
    for (int pass = 0; pass < kMaxPasses && CleanPass(classes, options, distances); ++pass) {
    }
}

}  // namespace tessera
