#include "SmallAreaMerger.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ComponentMap.h"

namespace tessera {
namespace {

constexpr int kMaxPasses = 4;
constexpr int kEdgeOffsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

struct Contact {
    PixelClass pixelClass;
    bool large;
    int count;
};

std::vector<Contact> ContactsOf(const ComponentMap& map, const ClassMap& classes, int component,
                                int minArea) {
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
            const bool large = map.Components()[labels.At(nx, ny)].area >= minArea;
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

bool CleanPass(ClassMap& classes, const SmallAreaMerger::Options& options) {
    const ComponentMap map = ComponentMap::Label(classes);
    std::vector<std::pair<int, PixelClass>> changes;
    for (int c = 0; c < static_cast<int>(map.Components().size()); ++c) {
        const ComponentMap::Component& component = map.Components()[c];
        const bool isLine = component.pixelClass == kLineClass;
        if (isLine ? component.area > options.maxLineFleck
                   : component.area >= options.minRegionArea) {
            continue;
        }
        const std::vector<Contact> contacts = ContactsOf(map, classes, c, options.minRegionArea);
        if (isLine) {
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
    for (int pass = 0; pass < kMaxPasses && CleanPass(classes, options); ++pass) {
    }
}

}  // namespace tessera
