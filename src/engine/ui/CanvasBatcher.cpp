/*
 * Turns a tree of UI elements into a short list of draw batches and works out which target pixels
 * changed. Update and UpdateSubtree walk the tree with Collect, which lists graphics and cached
 * layers in drawing order. Rebuild then groups the items into plans, compares each plan with the
 * batch kept at the same index, and refreshes only those that differ. Stamps remember what each
 * batch was made from, so a change can be narrowed to recoloured vertices or to the areas a
 * graphic reports. The previous items, stamps and bounds must survive until the next call for
 * these comparisons to work.
 */
#include "engine/ui/CanvasBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectPixels.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiChangeCounter.h"

namespace tessera {

namespace {
// Meshes this large are batched alone, so that a change next to them does not send them again.
constexpr int kOwnBatchVertices = 4096;

// Needs at least one vertex, because it starts from the first; PlanGraphic returns early for empty
// meshes.
Rect Bounds(const Affine2D& world, const Mesh& mesh) {
    const auto& vertices = mesh.Vertices();
    Vector2 min = world.Apply(vertices.front().position);
    Vector2 max = min;
    // Axis-aligned maps carry the local bounds' corners to the world bounds' corners.
    if (world.IsAxisAligned()) {
        Vector2 localMin = vertices.front().position;
        Vector2 localMax = localMin;
        for (const Vertex& vertex : vertices) {
            localMin = {std::min(localMin.x, vertex.position.x),
                        std::min(localMin.y, vertex.position.y)};
            localMax = {std::max(localMax.x, vertex.position.x),
                        std::max(localMax.y, vertex.position.y)};
        }
        // A negative scale swaps the corners: with a factor of -2, local 1 to 3 maps to -2 and -6,
        // so minimum and maximum are taken again.
        const Vector2 a = world.Apply(localMin);
        const Vector2 b = world.Apply(localMax);
        return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                            std::max(a.y, b.y));
    }
    for (const Vertex& vertex : vertices) {
        const Vector2 p = world.Apply(vertex.position);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return Rect::MinMax(min.x, min.y, max.x, max.y);
}

// Rounds only the translation, so scale and rotation stay as they are: an offset of 10.4 becomes
// 10.
Affine2D SnappedToPixels(Affine2D world) {
    world.tx = std::round(world.tx);
    world.ty = std::round(world.ty);
    return world;
}
}  // namespace

// Lists an element before its children, so children draw over it. Alpha and clip are passed by
// value, so what one branch changes does not reach its siblings.
void CanvasBatcher::Collect(const RectTransform& rect, float alpha, bool clipped, Rect clip) {
    if (const CanvasGroup* group = rect.GetCanvasGroup();
        IsLivePart(group) && &rect != subtreeRoot_) {
        // The subtree root's own group is left out: for a layer's element the canvas walk already
        // puts that alpha into the layer's item, and 0.5 applied in both places would show as
        // 0.25.
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
    }
    if (alpha <= 0.0f) {
        return;
    }
    if (const RectMask2D* mask = rect.GetMask(); IsLivePart(mask)) {
        const Rect area = RectTransformUtility::ScreenBounds(rect, nullptr);
        // The clip rectangle means nothing until clipped is set, so the first mask replaces it and
        // nested masks narrow it.
        clip = clipped ? Rect::Intersection(clip, area) : area;
        clipped = true;
    }
    // Since canvas_ is null during UpdateSubtree, layers met there are not prepared and their
    // elements are drawn directly. This also keeps a layer from preparing itself while its own
    // subtree is drawn.
    if (CachedLayer* layer = rect.GetLayer();
        canvas_ && IsLivePart(layer) && layer->Prepare(*canvas_, clipped, clip)) {
        items_.push_back({nullptr, layer, alpha, clipped, clip});
        // TakeChange has to stand on the left: after an earlier layer set the flag, the other
        // order would skip the call and leave this layer's change to be reported a frame late.
        layerChanged_ = layer->TakeChange() || layerChanged_;
        layer->TakeRedrawn(layerRedrawn_);
        return;
    }
    if (Graphic* graphic = rect.GetGraphic(); IsLivePart(graphic)) {
        items_.push_back({graphic, nullptr, alpha, clipped, clip});
    }
    for (const auto& child : rect.GetGameObject()->Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        // A child without a rectangle ends its branch, so nothing below it is listed.
        if (const RectTransform* childRect = RectTransform::Of(child.get())) {
            Collect(*childRect, alpha, clipped, clip);
        }
    }
}

// Returns false only for a graphic culled for lying outside the visible area or its clip. An empty
// mesh adds no plan yet returns true, so it is not recorded as culled.
bool CanvasBatcher::PlanGraphic(const Item& item, Rect visible, std::vector<Plan>& plans) const {
    const Mesh& mesh = item.graphic->GetMesh();
    if (mesh.Empty()) {
        return true;
    }
    const Affine2D world = view_ * item.graphic->GetRectTransform()->LocalToWorld();
    // Culling and drawing both use the snapped placement, so they agree on where the graphic lies.
    const Affine2D placed = item.graphic->SnapsToPixels() ? SnappedToPixels(world) : world;
    const Rect area = item.clipped ? Rect::Intersection(item.clip, visible) : visible;
    if (!Bounds(placed, mesh).Overlaps(area)) {
        return false;
    }
    Color multiplier = item.graphic->Tint();
    multiplier.a *= item.alpha;
    const bool premultiplied = item.graphic->PremultipliedTexture();
    if (premultiplied) {
        // For premultiplied textures the alpha must scale the colour too: a tint of (1, 0.5, 0) at
        // alpha 0.5 becomes (0.5, 0.25, 0, 0.5).
        multiplier = {multiplier.r * multiplier.a, multiplier.g * multiplier.a,
                      multiplier.b * multiplier.a, multiplier.a};
    }
    const auto texture = item.graphic->MainTexture();
    const Stamp stamp{item.graphic,
                      &mesh,
                      item.graphic->MeshVersion(),
                      texture ? texture->ContentVersion() : 0,
                      placed,
                      multiplier};
    const PixelRect clip = item.clipped ? ToPixels(item.clip) : PixelRect{};
    const bool big = mesh.VertexCount() > kOwnBatchVertices;
    const bool drawsKey = item.graphic->DrawsLayerKey();
    // Only the last plan may take the graphic, since joining an earlier one would draw it beneath
    // whatever lies between. Layer plans are marked as their own batch, so a graphic that follows
    // one starts a new plan.
    if (!plans.empty() && !big && !plans.back().ownBatch &&
        plans.back().premultiplied == premultiplied && plans.back().texture == texture &&
        plans.back().clipped == item.clipped && plans.back().clip == clip &&
        plans.back().drawsKey == drawsKey) {
        plans.back().stamps.push_back(stamp);
        return true;
    }
    plans.push_back(
        {texture, item.clipped, clip, {stamp}, big, premultiplied, false, {}, drawsKey});
    return true;
}

// A layer's images hold colours already multiplied by their coverage, so the group alpha
// scales every channel.
void CanvasBatcher::PlanLayer(const Item& item, std::vector<Plan>& plans) {
    const Color multiplier{item.alpha, item.alpha, item.alpha, item.alpha};
    // A faded layer has to blend with what lies below, so it counts as opaque only at full alpha.
    const bool opaque = item.layer->IsOpaque() && item.alpha >= 1.0f;
    const PixelRect clip = item.clipped ? ToPixels(item.clip) : PixelRect{};
    auto plan = [&](const CachedLayer::Piece& piece, const Mesh& mesh, PatternKey patternKey) {
        // The piece's quads are already in target pixels, hence the identity placement. The stamp
        // names no graphic, so a new piece version makes Refresh fill the batch again instead of
        // asking for changed areas.
        plans.push_back({piece.texture,
                         item.clipped,
                         clip,
                         {{nullptr, &mesh, piece.version, 0, Affine2D::Identity(), multiplier}},
                         true,
                         true,
                         opaque,
                         std::move(patternKey)});
    };
    for (const CachedLayer::Piece& piece : item.layer->Pieces()) {
        if (piece.mesh.Empty()) {
            continue;
        }
        // Drawn over the plain image, the pattern's quads replace what lies below only where
        // the layer is opaque; blended, they would count twice.
        if (!piece.patternAreasOnly || !piece.patternKey.Shows() || !opaque) {
            plan(piece, piece.mesh, piece.patternKey);
            continue;
        }
        plan(piece, piece.mesh, {});
        if (!piece.patternMesh.Empty()) {
            plan(piece, piece.patternMesh, piece.patternKey);
        }
    }
}

std::vector<CanvasBatcher::Plan> CanvasBatcher::PlanBatches(Rect visible) {
    std::vector<Plan> plans;
    // The swap keeps the last list for the comparison below and reuses the older list's storage.
    previousCulled_.swap(culled_);
    culled_.clear();
    for (const Item& item : items_) {
        if (item.layer) {
            PlanLayer(item, plans);
        } else if (!PlanGraphic(item, visible, plans)) {
            culled_.push_back({item, item.graphic->MeshVersion(),
                               view_ * item.graphic->GetRectTransform()->LocalToWorld(),
                               item.graphic->Tint(), item.graphic->MainTexture().get()});
        }
    }
    // Culled graphics have no batch, so their changes never show in the redrawn or reached areas.
    // The flag therefore holds only while the culled graphics, their meshes, places, tints and
    // textures match those of the last planning.
    seesEveryChange_ = culled_ == previousCulled_;
    return plans;
}

// Rebuilds the whole batch from the plan, laying the stamps' vertices end to end in order; Recolor
// relies on that layout to find them again.
void CanvasBatcher::Fill(DrawBatch& batch, const Plan& plan) {
    batch.texture = plan.texture;
    batch.clipped = plan.clipped;
    batch.clip = plan.clip;
    batch.premultiplied = plan.premultiplied;
    batch.opaque = plan.opaque;
    batch.patternKey = plan.patternKey;
    batch.drawsKey = plan.drawsKey;
    batch.vertices.clear();
    batch.indices.clear();
    for (const Stamp& stamp : plan.stamps) {
        // The mesh is current: PlanBatches asked for it this frame.
        const Mesh& mesh = *stamp.mesh;
        const auto base = static_cast<std::uint32_t>(batch.vertices.size());
        const bool plain = stamp.multiplier == Color::White();
        for (Vertex vertex : mesh.Vertices()) {
            vertex.position = stamp.world.Apply(vertex.position);
            if (!plain) {
                vertex.color = vertex.color.Multiplied(stamp.multiplier);
            }
            batch.vertices.push_back(vertex);
        }
        for (std::uint32_t index : mesh.Indices()) {
            // Indices shift by the vertices already present: after a quad of 4, a mesh's 0, 1, 2
            // become 4, 5, 6.
            batch.indices.push_back(base + index);
        }
    }
    batch.MarkChanged();
}

// With clipped false this gives the pixels the batch would reach without its clip. Vertices are
// already in target pixels, so no further map applies.
PixelRect CanvasBatcher::CoveredPixels(const DrawBatch& batch, bool clipped) {
    if (batch.vertices.empty()) {
        return {};
    }
    Vector2 min = batch.vertices.front().position;
    Vector2 max = min;
    for (const Vertex& vertex : batch.vertices) {
        min = {std::min(min.x, vertex.position.x), std::min(min.y, vertex.position.y)};
        max = {std::max(max.x, vertex.position.x), std::max(max.y, vertex.position.y)};
    }
    RedrawArea area;
    area.Add(RedrawArea::Covering(Affine2D::Identity(), Rect::MinMax(min.x, min.y, max.x, max.y)));
    if (clipped && batch.clipped) {
        area.ClipTo(batch.clip);
    }
    // One rectangle was added at most, so the first is the whole area; a clip that removes it all
    // gives an empty rectangle.
    return area.Empty() ? PixelRect{} : area.Rects().front();
}

// The same graphics in the same places and the same state: only meshes may have changed.
bool CanvasBatcher::SameLayout(const DrawBatch& batch, const std::vector<Stamp>& before,
                               const Plan& plan) {
    if (batch.texture != plan.texture || batch.clipped != plan.clipped || batch.clip != plan.clip ||
        batch.premultiplied != plan.premultiplied || batch.opaque != plan.opaque ||
        batch.patternKey != plan.patternKey || batch.drawsKey != plan.drawsKey ||
        before.size() != plan.stamps.size()) {
        return false;
    }
    for (std::size_t k = 0; k < before.size(); ++k) {
        const Stamp& a = before[k];
        const Stamp& b = plan.stamps[k];
        // A differing mesh version is tolerated only when a graphic can be asked what changed;
        // layer pieces have none.
        if (a.graphic != b.graphic || a.mesh != b.mesh || a.world != b.world ||
            a.multiplier != b.multiplier || a.textureVersion != b.textureVersion ||
            (a.meshVersion != b.meshVersion && !a.graphic)) {
            return false;
        }
    }
    return true;
}

// The target areas of what the graphics changed since the batch was made, before any clip;
// false when a graphic cannot tell.
bool CanvasBatcher::CollectChangedAreas(const std::vector<Stamp>& before, const Plan& plan,
                                        RedrawArea& areas) {
    // Runs only after SameLayout held, which ensures equal stamp counts and a graphic behind each
    // changed version. Placements are equal too, so one map serves the old and the new areas.
    for (std::size_t k = 0; k < before.size(); ++k) {
        const Stamp& stamp = plan.stamps[k];
        if (before[k].meshVersion == stamp.meshVersion) {
            continue;
        }
        areas_.clear();
        if (!stamp.graphic->ChangedAreasSince(before[k].meshVersion, areas_)) {
            return false;
        }
        for (const Rect& area : areas_) {
            areas.Add(RedrawArea::Covering(stamp.world, area));
        }
    }
    return true;
}

// Repaints the batch's copies of the vertices its graphics repainted; false when a graphic
// changed more than colours.
bool CanvasBatcher::Recolor(DrawBatch& batch, const std::vector<Stamp>& before, const Plan& plan) {
    // All graphics are asked before the batch is touched, so a false return leaves it unmodified
    // for Fill.
    runs_.clear();
    runStamps_.clear();
    for (std::size_t k = 0; k < before.size(); ++k) {
        if (before[k].meshVersion != plan.stamps[k].meshVersion &&
            !plan.stamps[k].graphic->RecoloredSince(before[k].meshVersion, runs_)) {
            return false;
        }
        // Gives the runs just appended their stamp's index: one run from stamp 0 and two from
        // stamp 1 yield 0, 1, 1.
        runStamps_.resize(runs_.size(), k);
    }
    std::vector<std::uint32_t> bases(before.size(), 0);
    for (std::size_t k = 1; k < before.size(); ++k) {
        // Stamps of 4, 6 and 3 vertices start at 0, 4 and 10, as Fill laid them out.
        bases[k] =
            bases[k - 1] + static_cast<std::uint32_t>(plan.stamps[k - 1].mesh->VertexCount());
    }
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        const Stamp& stamp = plan.stamps[runStamps_[r]];
        const VertexRun run = runs_[r];
        const std::uint32_t base = bases[runStamps_[r]];
        const std::vector<Vertex>& source = stamp.mesh->Vertices();
        const bool plain = stamp.multiplier == Color::White();
        // Run positions count within the mesh, so a run of 3 from vertex 2 at base 4 rewrites
        // batch vertices 6 to 8.
        for (std::uint32_t i = run.first; i < run.first + run.count; ++i) {
            const Color32 color = source[i].color;
            batch.vertices[base + i].color = plain ? color : color.Multiplied(stamp.multiplier);
            batch.vertices[base + i].uv = source[i].uv;
        }
        batch.MarkVerticesChanged({base + run.first, run.count});
    }
    return true;
}

void CanvasBatcher::Refresh(std::size_t index, Plan& plan, bool fresh) {
    DrawBatch& batch = *batches_[index];
    const std::vector<Stamp>& before = batchStamps_[index];
    RedrawArea changed;
    // The order matters: the changed areas may be asked for only once the layout is known to
    // match. When limited holds, only the reported areas count as redrawn, even if the vertices
    // must be filled again.
    const bool limited =
        !fresh && SameLayout(batch, before, plan) && CollectChangedAreas(before, plan, changed);
    if (!limited || !Recolor(batch, before, plan)) {
        if (!limited && !fresh) {
            // The old bounds are added before they are overwritten below, so that pixels a moved
            // or vanished graphic leaves are redrawn as well.
            redrawn_.Add(batchBounds_[index]);
            reached_.Add(batchReach_[index]);
        }
        Fill(batch, plan);
        batchBounds_[index] = CoveredPixels(batch, true);
        batchReach_[index] = CoveredPixels(batch, false);
        if (!limited) {
            redrawn_.Add(batchBounds_[index]);
            reached_.Add(batchReach_[index]);
        }
    }
    // The reached area is taken before the clip and the redrawn area after it, so this must
    // precede ClipTo.
    reached_.Add(changed);
    if (plan.clipped) {
        changed.ClipTo(plan.clip);
    }
    redrawn_.Add(changed);
    // Comes last because before refers to this same entry; afterwards the plan's stamps are moved
    // from and must not be read.
    batchStamps_[index] = std::move(plan.stamps);
}

bool CanvasBatcher::Update(Canvas& canvas) {
    previousItems_.swap(items_);
    items_.clear();
    layerRedrawn_.Clear();
    // Set only around the walk, which is what lets Collect prepare layers here and not in
    // UpdateSubtree.
    canvas_ = &canvas;
    view_ = Affine2D::Identity();
    layerChanged_ = false;
    if (canvas.GetRectTransform()) {
        Collect(*canvas.GetRectTransform(), 1.0f, false, {});
    }
    canvas_ = nullptr;
    const Vector2 target = canvas.TargetPixelSize();
    return Rebuild({0, 0, target.x, target.y});
}

bool CanvasBatcher::UpdateSubtree(const RectTransform& root, const Affine2D& view, Rect visible,
                                  bool clipped, Rect clip) {
    previousItems_.swap(items_);
    items_.clear();
    layerRedrawn_.Clear();
    view_ = view;
    // The items hold neither the view nor the visible area, so a change of either is raised
    // through this flag to get past Rebuild's early return.
    layerChanged_ = view != lastView_ || visible != lastVisible_;
    subtreeRoot_ = &root;
    Collect(root, 1.0f, clipped, clip);
    subtreeRoot_ = nullptr;
    lastView_ = view;
    lastVisible_ = visible;
    return Rebuild(visible);
}

bool CanvasBatcher::Rebuild(Rect visible) {
    redrawn_.Clear();
    reached_.Clear();
    seesEveryChange_ = true;
    // Skips planning only when the items, both global counters and the layers are unchanged; the
    // redrawn and reached areas then stay empty.
    if (items_ == previousItems_ && lastChange_ == UiChangeCounter::Value() &&
        lastTextureChange_ == Texture::ContentChanges() && !layerChanged_ &&
        layerRedrawn_.Empty()) {
        return false;
    }
    std::vector<Plan> plans = PlanBatches(visible);
    bool changed = plans.size() != batches_.size() || !layerRedrawn_.Empty();
    // Batches beyond the new count are about to be dropped, so their pixels are noted before the
    // resize discards the bounds.
    for (std::size_t i = plans.size(); i < batches_.size(); ++i) {
        redrawn_.Add(batchBounds_[i]);
        reached_.Add(batchReach_[i]);
    }
    batches_.resize(plans.size());
    batchStamps_.resize(plans.size());
    batchBounds_.resize(plans.size());
    batchReach_.resize(plans.size());
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const bool fresh = !batches_[i];
        if (fresh) {
            batches_[i] = std::make_unique<DrawBatch>();
        }
        DrawBatch& batch = *batches_[i];
        // Batches are matched by index, so a plan inserted in front shifts the later ones and they
        // are refreshed too. The pattern key is left out here because a change of key alone needs
        // no new vertices.
        const bool same = !fresh && batchStamps_[i] == plans[i].stamps &&
                          batch.texture == plans[i].texture && batch.clipped == plans[i].clipped &&
                          batch.clip == plans[i].clip &&
                          batch.premultiplied == plans[i].premultiplied &&
                          batch.opaque == plans[i].opaque && batch.drawsKey == plans[i].drawsKey;
        if (!same) {
            changed = true;
            Refresh(i, plans[i], fresh);
        } else if (batch.patternKey != plans[i].patternKey) {
            // A layer changes its key in place only with the pixels it changes among the
            // pixels it redrew.
            batch.patternKey = plans[i].patternKey;
            changed = true;
        }
    }
    redrawn_.Add(layerRedrawn_);
    reached_.Add(layerRedrawn_);
    // Read after planning, so whatever was counted meanwhile is taken as handled.
    lastChange_ = UiChangeCounter::Value();
    lastTextureChange_ = Texture::ContentChanges();
    return changed;
}

// Parts that are disabled or destroyed but still attached count as absent.
bool CanvasBatcher::IsLivePart(const Component* part) {
    return part && part->Enabled() && !part->IsDestroyed();
}

}  // namespace tessera
