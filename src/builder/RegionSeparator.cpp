/*
 * Makes sure that regions of different classes are parted by line pixels and that no region hangs
 * together by a corner alone. Both steps turn the worse-fitting pixel of a pair into line, editing
 * the class map in place; gaps are opened first, and the pinches are then sought in that result.
 */
#include "builder/RegionSeparator.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace tessera {
namespace {

// Each 8-neighbour pair is visited once, from the pixel whose neighbour lies ahead.
constexpr int kForwardOffsets[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// Of two pixels one must give way: the one whose colour fits its class worse is the blended edge
// pixel, so the gap follows the art's own edge.
std::size_t Loser(const ClassifiedArt& art, std::size_t first, std::size_t second) {
    // On equal mismatch the first argument gives way, so the order in which callers pass the
    // pixels settles ties.
    return art.mismatch[second] > art.mismatch[first] ? second : first;
}

}  // namespace

void RegionSeparator::Separate(ClassifiedArt& art) {
    OpenGaps(art);
    RemovePinches(art);
}

void RegionSeparator::OpenGaps(ClassifiedArt& art) {
    ClassMap& classes = art.classes;
    // Losers are collected and applied after the scan, so each pair is judged on the unchanged
    // map; a pixel cleared midway would hide its remaining pairs. A pixel may be listed several
    // times without harm.
    std::vector<std::size_t> losers;
    for (int y = 0; y < classes.Height(); ++y) {
        for (int x = 0; x < classes.Width(); ++x) {
            const PixelClass own = classes.At(x, y);
            if (!IsRegionClass(own)) {
                continue;
            }
            for (const auto& offset : kForwardOffsets) {
                const int nx = x + offset[0];
                const int ny = y + offset[1];
                if (!classes.Contains(nx, ny)) {
                    continue;
                }
                const PixelClass other = classes.At(nx, ny);
                if (IsRegionClass(other) && other != own) {
                    losers.push_back(Loser(art, classes.Index(x, y), classes.Index(nx, ny)));
                }
            }
        }
    }
    for (const std::size_t index : losers) {
        classes[index] = kLineClass;
    }
}

void RegionSeparator::RemovePinches(ClassifiedArt& art) {
    ClassMap& classes = art.classes;
    const int blocksWide = classes.Width() - 1;
    const int blocksHigh = classes.Height() - 1;
    if (blocksWide <= 0 || blocksHigh <= 0) {
        return;
    }
    // Each entry stands for a 2 x 2 block, named by its top left pixel, so this grid is one
    // smaller than the map each way and its indices are not pixel indices. The flag keeps a block
    // from waiting in the queue twice.
    Grid<std::uint8_t> queued(blocksWide, blocksHigh, 1);
    std::deque<std::size_t> queue;
    for (std::size_t i = 0; i < queued.Size(); ++i) {
        queue.push_back(i);
    }
    // A pixel belongs to up to four blocks, and clearing it can leave a new pinch in any of them,
    // so they are all looked at again.
    auto requeueAround = [&](int px, int py) {
        for (int by = py - 1; by <= py; ++by) {
            for (int bx = px - 1; bx <= px; ++bx) {
                if (queued.Contains(bx, by) && !queued.At(bx, by)) {
                    queued.At(bx, by) = 1;
                    queue.push_back(queued.Index(bx, by));
                }
            }
        }
    };
    while (!queue.empty()) {
        const std::size_t block = queue.front();
        queue.pop_front();
        queued[block] = 0;
        const int x = static_cast<int>(block % blocksWide);
        const int y = static_cast<int>(block / blocksWide);
        const std::size_t a = classes.Index(x, y);
        const std::size_t b = classes.Index(x + 1, y);
        const std::size_t c = classes.Index(x, y + 1);
        const std::size_t d = classes.Index(x + 1, y + 1);
        // The map's size is one past the last pixel, so it stands for no loser.
        std::size_t loser = classes.Size();
        // A pinch is one class on a diagonal with neither other pixel of that class. The lower
        // pixel is passed first, so it goes on a tie. Each hit removes a region pixel, so the
        // queue runs dry.
        if (IsRegionClass(classes[a]) && classes[a] == classes[d] && classes[b] != classes[a] &&
            classes[c] != classes[a]) {
            loser = Loser(art, d, a);
        } else if (IsRegionClass(classes[b]) && classes[b] == classes[c] &&
                   classes[a] != classes[b] && classes[d] != classes[b]) {
            loser = Loser(art, c, b);
        }
        if (loser == classes.Size()) {
            continue;
        }
        classes[loser] = kLineClass;
        requeueAround(static_cast<int>(loser % classes.Width()),
                      static_cast<int>(loser / classes.Width()));
    }
}

}  // namespace tessera
