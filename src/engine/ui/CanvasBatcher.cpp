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

Affine2D SnappedToPixels(Affine2D world) {
    world.tx = std::round(world.tx);
    world.ty = std::round(world.ty);
    return world;
}
}  // namespace

void CanvasBatcher::Collect(const RectTransform& rect, float alpha, bool clipped, Rect clip) {
    if (const CanvasGroup* group = rect.GetCanvasGroup();
        IsLivePart(group) && &rect != subtreeRoot_) {
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
    }
    if (alpha <= 0.0f) {
        return;
    }
    if (const RectMask2D* mask = rect.GetMask(); IsLivePart(mask)) {
        const Rect area = RectTransformUtility::ScreenBounds(rect, nullptr);
        clip = clipped ? Rect::Intersection(clip, area) : area;
        clipped = true;
    }
    if (CachedLayer* layer = rect.GetLayer();
        canvas_ && IsLivePart(layer) && layer->Prepare(*canvas_, clipped, clip)) {
        items_.push_back({nullptr, layer, alpha, clipped, clip});
        layerChanged_ = layer->TakeChange() || layerChanged_;
        return;
    }
    if (Graphic* graphic = rect.GetGraphic(); IsLivePart(graphic)) {
        items_.push_back({graphic, nullptr, alpha, clipped, clip});
    }
    for (const auto& child : rect.GetGameObject()->Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        if (const RectTransform* childRect = RectTransform::Of(child.get())) {
            Collect(*childRect, alpha, clipped, clip);
        }
    }
}

void CanvasBatcher::PlanGraphic(const Item& item, Rect visible, std::vector<Plan>& plans) const {
    const Mesh& mesh = item.graphic->GetMesh();
    if (mesh.Empty()) {
        return;
    }
    const Affine2D world = view_ * item.graphic->GetRectTransform()->LocalToWorld();
    const Affine2D placed = item.graphic->SnapsToPixels() ? SnappedToPixels(world) : world;
    const Rect area = item.clipped ? Rect::Intersection(item.clip, visible) : visible;
    if (!Bounds(placed, mesh).Overlaps(area)) {
        return;
    }
    Color multiplier = item.graphic->Tint();
    multiplier.a *= item.alpha;
    const Stamp stamp{&mesh, item.graphic->MeshVersion(), placed, multiplier};
    const auto texture = item.graphic->MainTexture();
    const PixelRect clip = item.clipped ? ToPixels(item.clip) : PixelRect{};
    const bool big = mesh.VertexCount() > kOwnBatchVertices;
    if (!plans.empty() && !big && !plans.back().ownBatch && !plans.back().premultiplied &&
        plans.back().texture == texture && plans.back().clipped == item.clipped &&
        plans.back().clip == clip) {
        plans.back().stamps.push_back(stamp);
        return;
    }
    plans.push_back({texture, item.clipped, clip, {stamp}, big, false, false});
}

// A layer's images hold colours already multiplied by their coverage, so the group alpha
// scales every channel.
void CanvasBatcher::PlanLayer(const Item& item, std::vector<Plan>& plans) {
    const Color multiplier{item.alpha, item.alpha, item.alpha, item.alpha};
    const bool opaque = item.layer->IsOpaque() && item.alpha >= 1.0f;
    const PixelRect clip = item.clipped ? ToPixels(item.clip) : PixelRect{};
    for (const CachedLayer::Piece& piece : item.layer->Pieces()) {
        if (piece.mesh.Empty()) {
            continue;
        }
        plans.push_back({piece.texture,
                         item.clipped,
                         clip,
                         {{&piece.mesh, piece.version, Affine2D::Identity(), multiplier}},
                         true,
                         true,
                         opaque});
    }
}

std::vector<CanvasBatcher::Plan> CanvasBatcher::PlanBatches(Rect visible) {
    std::vector<Plan> plans;
    for (const Item& item : items_) {
        if (item.layer) {
            PlanLayer(item, plans);
        } else {
            PlanGraphic(item, visible, plans);
        }
    }
    return plans;
}

void CanvasBatcher::Fill(DrawBatch& batch, const Plan& plan) {
    batch.texture = plan.texture;
    batch.clipped = plan.clipped;
    batch.clip = plan.clip;
    batch.premultiplied = plan.premultiplied;
    batch.opaque = plan.opaque;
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
            batch.indices.push_back(base + index);
        }
    }
    batch.MarkChanged();
}

bool CanvasBatcher::Update(Canvas& canvas) {
    previousItems_.swap(items_);
    items_.clear();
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
    view_ = view;
    layerChanged_ = view != lastView_ || visible != lastVisible_;
    subtreeRoot_ = &root;
    Collect(root, 1.0f, clipped, clip);
    subtreeRoot_ = nullptr;
    lastView_ = view;
    lastVisible_ = visible;
    return Rebuild(visible);
}

bool CanvasBatcher::Rebuild(Rect visible) {
    if (items_ == previousItems_ && lastChange_ == UiChangeCounter::Value() && !layerChanged_) {
        return false;
    }
    std::vector<Plan> plans = PlanBatches(visible);
    bool changed = plans.size() != batches_.size();
    batches_.resize(plans.size());
    batchStamps_.resize(plans.size());
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (!batches_[i]) {
            batches_[i] = std::make_unique<DrawBatch>();
        }
        DrawBatch& batch = *batches_[i];
        const bool same = batchStamps_[i] == plans[i].stamps && batch.texture == plans[i].texture &&
                          batch.clipped == plans[i].clipped && batch.clip == plans[i].clip &&
                          batch.premultiplied == plans[i].premultiplied &&
                          batch.opaque == plans[i].opaque;
        if (!same) {
            changed = true;
            Fill(batch, plans[i]);
            batchStamps_[i] = std::move(plans[i].stamps);
        }
    }
    lastChange_ = UiChangeCounter::Value();
    return changed;
}

bool CanvasBatcher::IsLivePart(const Component* part) {
    return part && part->Enabled() && !part->IsDestroyed();
}

}  // namespace tessera
