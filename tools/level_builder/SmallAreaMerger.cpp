/*
 * Gives connected areas that are too small or too thin the class of a neighbour, so that they
 * vanish into it. Each pass labels the components, marks the small ones, chooses a new class for
 * them from the pixels they touch, and writes the changes only when all choices are made. A merge
 * can join areas and so alter what is small, which is why passes repeat until one changes nothing
 * or the limit is reached.
 */
#include "SmallAreaMerger.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ComponentMap.h"
#include "DistanceTransform.h"

namespace tessera {
namespace {

constexpr int kMaxPasses = 4;
constexpr int kEdgeOffsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Stands for one neighbouring class, not one neighbouring component: areas of the same class share
// an entry, which is large as soon as one of them is. The count is of touching pixel sides, so a
// pixel with the class on three sides adds 3.
struct Contact {
    PixelClass pixelClass;
    bool large;
    int count;
};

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
            // Classes that fail this test never become contacts, so they neither absorb an area by
            // contact nor count as a second neighbour of a line fleck.
            if (!IsRegionClass(neighbour)) {
                continue;
            }
            const bool large = !small[labels.At(nx, ny)];
            auto it = std::find_if(contacts.begin(), contacts.end(),
                                   [&](const Contact& c) { return c.pixelClass == neighbour; });
            if (it == contacts.end()) {
                contacts.push_back(Contact{neighbour, large, 1});
            } else {
                it->large = it->large || large;
                ++it->count;
            }
        }
    }
    return contacts;
}

// Pairs compare size first and contact second, so a large neighbour touched 3 times beats a small
// one touched 40 times. On a tie the contact found first stays, and with no contacts the area
// turns into line.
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

// For every component, how far its deepest pixel centre lies from the nearest pixel centre of
// another component (or from beyond the picture's edge).
std::vector<float> DeepestPixels(const ComponentMap& map) {
    const Grid<std::int32_t>& labels = map.Labels();
    Grid<std::uint8_t> rim(labels.Width(), labels.Height(), 0);
    for (int y = 0; y < labels.Height(); ++y) {
        for (int x = 0; x < labels.Width(); ++x) {
            // Pixels on the picture's border count as rim, as if another component began just
            // outside.
            bool atRim = x == 0 || y == 0 || x + 1 == labels.Width() || y + 1 == labels.Height();
            for (const auto& offset : kEdgeOffsets) {
                const int nx = x + offset[0];
                const int ny = y + offset[1];
                atRim = atRim || (labels.Contains(nx, ny) && labels.At(nx, ny) != labels.At(x, y));
            }
            rim.At(x, y) = atRim ? 1 : 0;
        }
    }
    const Grid<float> distances = DistanceTransform::Compute(rim);
    std::vector<float> deepest(map.Components().size(), 0.0f);
    // Rim pixels have distance 0 yet lie one step from the next component's pixel centre, hence
    // the added 1. A long strip one or two pixels wide gets 1, and one three wide gets 2.
    for (std::size_t i = 0; i < labels.Size(); ++i) {
        deepest[labels[i]] = std::max(deepest[labels[i]], distances[i] + 1.0f);
    }
    return deepest;
}

std::vector<bool> SmallComponents(const ComponentMap& map,
                                  const SmallAreaMerger::Options& options) {
    // With no minimum depth the distance transform is skipped; the list stays empty and no
    // component counts as narrow.
    const std::vector<float> deepest =
        options.minFillDepth > 0 ? DeepestPixels(map) : std::vector<float>{};
    std::vector<bool> small;
    for (std::size_t c = 0; c < map.Components().size(); ++c) {
        const ComponentMap::Component& component = map.Components()[c];
        if (component.pixelClass == kLineClass) {
            // The line limit is inclusive and the fill limit is not: with the defaults a line
            // fleck of 6 pixels is small, while a fill of 64 pixels is large enough.
            small.push_back(component.area <= options.maxLineFleck);
        } else {
            // Only classes from 0 up are held to the depth; other classes that are not line are
            // judged by area alone.
            const bool narrow =
                component.pixelClass >= 0 && !deepest.empty() && deepest[c] < options.minFillDepth;
            small.push_back(component.area < options.minRegionArea || narrow);
        }
    }
    return small;
}

bool CleanPass(ClassMap& classes, const SmallAreaMerger::Options& options) {
    const ComponentMap map = ComponentMap::Label(classes);
    const std::vector<bool> small = SmallComponents(map, options);
    std::vector<std::pair<int, PixelClass>> changes;
    for (int c = 0; c < static_cast<int>(map.Components().size()); ++c) {
        const ComponentMap::Component& component = map.Components()[c];
        const bool isLine = component.pixelClass == kLineClass;
        if (!small[c]) {
            continue;
        }
        const std::vector<Contact> contacts = ContactsOf(map, classes, c, small);
        if (isLine) {
            // A fleck touching two classes parts them and stays, as does one that touches none.
            // Two areas of the same class make one contact, so a fleck between them is painted
            // over.
            if (contacts.size() == 1) {
                changes.emplace_back(c, contacts.front().pixelClass);
            }
        } else {
            changes.emplace_back(c, AbsorbingClass(contacts));
        }
    }
    // Writing waits until all choices are made, because ContactsOf reads the classes together with
    // labels and small flags taken from the unchanged map.
    for (const auto& [component, pixelClass] : changes) {
        for (const std::int32_t index : map.PixelsOf(component)) {
            classes[index] = pixelClass;
        }
    }
    return !changes.empty();
}

}  // namespace

void SmallAreaMerger::Clean(ClassMap& classes, const Options& options) {
    // The pass itself is the loop's condition, so cleaning ends after the first pass without
    // changes. The limit bounds the work and may leave some small areas behind.
    for (int pass = 0; pass < kMaxPasses && CleanPass(classes, options); ++pass) {
    }
}

}  // namespace tessera
