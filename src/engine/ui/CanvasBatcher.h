#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/DrawBatch.h"
#include "engine/runtime/Color.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace tessera {

class Canvas;
class Graphic;
class RectTransform;

// Turns a canvas's tree into draw batches: graphics in tree order, merged while they share a
// texture and a clip rectangle, in target pixels. It keeps last frame's batches and rebuilds
// only those whose graphics changed, so an unchanged frame costs one walk over the tree.
class CanvasBatcher {
public:
    // Brings the batches up to date; true when what they draw differs from the last call.
    bool Update(Canvas& canvas);
    std::span<const std::unique_ptr<DrawBatch>> Batches() const { return batches_; }
    // Forces the next update to rebuild every batch.
    void Invalidate() { lastChange_ = 0; }

private:
    struct Item {
        Graphic* graphic = nullptr;
        float alpha = 1;
        bool clipped = false;
        Rect clip;

        friend bool operator==(const Item&, const Item&) = default;
    };
    struct Stamp {
        const Graphic* graphic = nullptr;
        std::uint64_t meshVersion = 0;
        Affine2D world;
        Color multiplier;

        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    struct Plan {
        std::shared_ptr<Texture> texture;
        bool clipped = false;
        PixelRect clip;
        std::vector<Stamp> stamps;
        bool ownBatch = false;
    };

    void Collect(const RectTransform& rect, float alpha, bool clipped, Rect clip);
    std::vector<Plan> PlanBatches(const Canvas& canvas);
    static void Fill(DrawBatch& batch, const Plan& plan);

    std::vector<Item> items_;
    std::vector<Item> previousItems_;
    std::vector<std::unique_ptr<DrawBatch>> batches_;
    std::vector<std::vector<Stamp>> batchStamps_;
    std::uint64_t lastChange_ = 0;
};

}  // namespace tessera
