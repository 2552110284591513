#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/AreaMask.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/PixelRect.h"

namespace tessera {

// Picks the triangles a redraw limited to a few areas of a target must send: those that can
// reach an area, and of those only the ones drawn from the last opaque rectangle on that hides the
// whole area, since nothing drawn before it shows there. Redrawing a region coloured inside a
// large picture then costs the triangles around it, not the whole picture's.
class AreaCulling {
public:
    // Every area is drawn from the first batch on.
    void Set(std::span<const PixelRect> areas);
    // Each area is drawn from the last opaque rectangle of the batches that hides it.
    void GroupByCover(std::span<const std::unique_ptr<DrawBatch>> batches,
                      std::span<const PixelRect> areas);
    void Clear() { groups_.clear(); }

    // Fills Culled() with the triangles of the batch that can reach an area they are not hidden
    // from; false when that is all of them.
    bool Cull(const DrawBatch& batch, std::size_t batchIndex);
    std::span<const std::uint32_t> Culled() const { return culled_; }

private:
    // An opaque rectangle of a batch and the pixels it wholly covers.
    struct Cover {
        std::size_t batch = 0;
        std::size_t firstIndex = 0;
        PixelRect pixels;
    };
    // Areas drawn from the same point of the batches on, a triangle of a batch by its first
    // index; the first group starts at the beginning.
    struct AreaGroup {
        std::size_t batch = 0;
        std::size_t firstIndex = 0;
        AreaMask mask;
    };

    static void FindCovers(const DrawBatch& batch, std::size_t batchIndex,
                           std::vector<Cover>& covers);

    std::vector<AreaGroup> groups_;
    std::vector<Cover> covers_;
    std::vector<std::size_t> areaCover_;
    std::vector<PixelRect> groupAreas_;
    std::vector<std::uint32_t> culled_;
};

}  // namespace tessera
