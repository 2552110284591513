#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/DrawBatch.h"
#include "engine/runtime/Color.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RedrawArea.h"

namespace tessera {

class CachedLayer;
class Component;
class Canvas;
class Graphic;
class Mesh;
class RectTransform;

// Turns a canvas's tree into draw batches: graphics in tree order, merged while they share a
// texture and a clip rectangle, in target pixels. It keeps last frame's batches and rebuilds
// only those whose graphics changed, so an unchanged frame costs one walk over the tree. A
// cached layer in the tree stands in for its whole subtree with the images it composites.
// Each update also tells which target pixels it changed: a batch whose graphics only repainted
// vertices is patched in place, and where the graphics know the areas they changed, only those
// areas count, so a small change inside a large mesh is drawn again as a small rectangle.
class CanvasBatcher {
public:
    // The walks only descend into active objects, so a part on a visited element is live when it
    // is enabled and not being destroyed.
    static bool IsLivePart(const Component* part);

    // Brings the batches up to date; true when what they draw differs from the last call.
    bool Update(Canvas& canvas);
    // The same for the subtree of a cached layer's element, the element included, as it lies on
    // the target after the view map, culled to the visible rectangle and clipped when asked.
    bool UpdateSubtree(const RectTransform& root, const Affine2D& view, Rect visible, bool clipped,
                       Rect clip);
    std::span<const std::unique_ptr<DrawBatch>> Batches() const { return batches_; }
    // The target pixels outside which the batches draw what they drew before the last update.
    const RedrawArea& Redrawn() const { return redrawn_; }
    // The same before clipping: the pixels, on the target or beyond it, of every change that a
    // graphic in the batches made.
    const RedrawArea& Reached() const { return reached_; }
    // Whether Reached tells every change of the last update: false when a graphic left out for
    // lying outside the visible rectangle changed, came or went.
    bool SeesEveryChange() const { return seesEveryChange_; }
    // Forces the next update to rebuild every batch.
    void Invalidate() { lastChange_ = 0; }

private:
    struct Item {
        Graphic* graphic = nullptr;
        CachedLayer* layer = nullptr;
        float alpha = 1;
        bool clipped = false;
        Rect clip;

        friend bool operator==(const Item&, const Item&) = default;
    };
    struct Stamp {
        // Null for what is not a graphic's mesh, such as a layer's quads.
        const Graphic* graphic = nullptr;
        const Mesh* mesh = nullptr;
        std::uint64_t meshVersion = 0;
        // The texture's pixels can change under the same texture and mesh.
        std::uint64_t textureVersion = 0;
        Affine2D world;
        Color multiplier;

        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    // What decides the look of a graphic left out of the batches.
    struct Culled {
        Item item;
        std::uint64_t meshVersion = 0;
        Affine2D world;
        Color tint;
        const Texture* texture = nullptr;

        friend bool operator==(const Culled&, const Culled&) = default;
    };
    struct Plan {
        std::shared_ptr<Texture> texture;
        bool clipped = false;
        PixelRect clip;
        std::vector<Stamp> stamps;
        bool ownBatch = false;
        bool premultiplied = false;
        bool opaque = false;
        PatternKey patternKey;
        bool drawsKey = false;
    };

    void Collect(const RectTransform& rect, float alpha, bool clipped, Rect clip);
    bool Rebuild(Rect visible);
    std::vector<Plan> PlanBatches(Rect visible);
    // False when the graphic is left out for lying outside the visible rectangle.
    bool PlanGraphic(const Item& item, Rect visible, std::vector<Plan>& plans) const;
    static void PlanLayer(const Item& item, std::vector<Plan>& plans);
    static void Fill(DrawBatch& batch, const Plan& plan);
    // Clipped to the batch's clip rectangle when asked.
    static PixelRect CoveredPixels(const DrawBatch& batch, bool clipped);
    static bool SameLayout(const DrawBatch& batch, const std::vector<Stamp>& before,
                           const Plan& plan);
    void Refresh(std::size_t index, Plan& plan, bool fresh);
    bool Recolor(DrawBatch& batch, const std::vector<Stamp>& before, const Plan& plan);
    bool CollectChangedAreas(const std::vector<Stamp>& before, const Plan& plan, RedrawArea& areas);

    std::vector<Item> items_;
    std::vector<Item> previousItems_;
    std::vector<std::unique_ptr<DrawBatch>> batches_;
    std::vector<std::vector<Stamp>> batchStamps_;
    std::vector<PixelRect> batchBounds_;
    // The batches' bounds before clipping.
    std::vector<PixelRect> batchReach_;
    RedrawArea redrawn_;
    RedrawArea reached_;
    bool seesEveryChange_ = true;
    std::vector<Culled> culled_;
    std::vector<Culled> previousCulled_;
    // What cached layers drew again inside their images during this walk.
    RedrawArea layerRedrawn_;
    // The vertex runs a recolouring repaints, and the stamp each belongs to.
    std::vector<VertexRun> runs_;
    std::vector<std::size_t> runStamps_;
    std::vector<Rect> areas_;
    std::uint64_t lastChange_ = 0;
    std::uint64_t lastTextureChange_ = 0;
    // Set while a walk covers a whole canvas: only then do cached layers stand in for their
    // subtrees, so a layer's own content walk draws its content.
    const Canvas* canvas_ = nullptr;
    // The element a subtree walk starts at, whose group is applied where its layer is shown.
    const RectTransform* subtreeRoot_ = nullptr;
    bool layerChanged_ = false;
    Affine2D view_;
    Affine2D lastView_;
    Rect lastVisible_;
};

}  // namespace tessera
