#include "engine/ui/CanvasBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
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

PixelRect ToPixels(const Rect& rect) {
    const int x0 = static_cast<int>(std::floor(rect.x));
    const int y0 = static_cast<int>(std::floor(rect.y));
    const int x1 = static_cast<int>(std::ceil(rect.XMax()));
    const int y1 = static_cast<int>(std::ceil(rect.YMax()));
    return {x0, y0, x1 - x0, y1 - y0};
}

// The walk only descends into active objects, so a part is live when it is enabled; asking
// each part whether its object is active in the hierarchy would climb the tree every time.
bool Live(const Component* part) {
    return part && part->Enabled() && !part->IsDestroyed();
}

Affine2D SnappedToPixels(Affine2D world) {
    world.tx = std::round(world.tx);
    world.ty = std::round(world.ty);
    return world;
}
}  // namespace

void CanvasBatcher::Collect(const RectTransform& rect, float alpha, bool clipped, Rect clip) {
    if (const CanvasGroup* group = rect.GetCanvasGroup(); Live(group)) {
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
    }
    if (alpha <= 0.0f) {
        return;
    }
    if (const RectMask2D* mask = rect.GetMask(); Live(mask)) {
        const Rect area = RectTransformUtility::ScreenBounds(rect, nullptr);
        clip = clipped ? Rect::Intersection(clip, area) : area;
        clipped = true;
    }
    if (Graphic* graphic = rect.GetGraphic(); Live(graphic)) {
        items_.push_back({graphic, alpha, clipped, clip});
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

std::vector<CanvasBatcher::Plan> CanvasBatcher::PlanBatches(const Canvas& canvas) {
    const Vector2 target = canvas.TargetPixelSize();
    const Rect targetRect{0, 0, target.x, target.y};
    std::vector<Plan> plans;
    for (const Item& item : items_) {
        const Mesh& mesh = item.graphic->GetMesh();
        if (mesh.Empty()) {
            continue;
        }
        const Affine2D& world = item.graphic->GetRectTransform()->LocalToWorld();
        const Affine2D placed = item.graphic->SnapsToPixels() ? SnappedToPixels(world) : world;
        const Rect visible = item.clipped ? Rect::Intersection(item.clip, targetRect) : targetRect;
        if (!Bounds(placed, mesh).Overlaps(visible)) {
            continue;
        }
        Color multiplier = item.graphic->Tint();
        multiplier.a *= item.alpha;
        const Stamp stamp{item.graphic, item.graphic->MeshVersion(), placed, multiplier};
        const auto texture = item.graphic->MainTexture();
        const PixelRect clip = item.clipped ? ToPixels(item.clip) : PixelRect{};
        const bool big = mesh.VertexCount() > kOwnBatchVertices;
        if (!plans.empty() && !big && !plans.back().ownBatch && plans.back().texture == texture &&
            plans.back().clipped == item.clipped && plans.back().clip == clip) {
            plans.back().stamps.push_back(stamp);
            continue;
        }
        plans.push_back({texture, item.clipped, clip, {stamp}, big});
    }
    return plans;
}

void CanvasBatcher::Fill(DrawBatch& batch, const Plan& plan) {
    batch.texture = plan.texture;
    batch.clipped = plan.clipped;
    batch.clip = plan.clip;
    batch.vertices.clear();
    batch.indices.clear();
    for (const Stamp& stamp : plan.stamps) {
        // The graphic's mesh is current: PlanBatches asked for it this frame.
        const Mesh& mesh = const_cast<Graphic*>(stamp.graphic)->GetMesh();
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
    if (canvas.GetRectTransform()) {
        Collect(*canvas.GetRectTransform(), 1.0f, false, {});
    }
    if (items_ == previousItems_ && lastChange_ == UiChangeCounter::Value()) {
        return false;
    }
    std::vector<Plan> plans = PlanBatches(canvas);
    bool changed = plans.size() != batches_.size();
    batches_.resize(plans.size());
    batchStamps_.resize(plans.size());
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (!batches_[i]) {
            batches_[i] = std::make_unique<DrawBatch>();
        }
        DrawBatch& batch = *batches_[i];
        const bool same = batchStamps_[i] == plans[i].stamps && batch.texture == plans[i].texture &&
                          batch.clipped == plans[i].clipped && batch.clip == plans[i].clip;
        if (!same) {
            changed = true;
            Fill(batch, plans[i]);
            batchStamps_[i] = std::move(plans[i].stamps);
        }
    }
    lastChange_ = UiChangeCounter::Value();
    return changed;
}

}  // namespace tessera
