#include "engine/ui/SubtreeSnapshot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/ContentHash.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectPixels.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SubtreeRender.h"
#include "engine/ui/UiChangeCounter.h"

namespace tessera {

namespace {
// Below this the element is scaled to nothing, as at the start of a zoom-in, and its space
// cannot be mapped back.
constexpr float kSmallestDeterminant = 1e-6f;
// Positions and texture coordinates are compared at this fineness when deciding that two
// snapshots draw the same surroundings: far below what a pixel shows, far above the rounding
// that different places on the screen leave in them.
constexpr float kPositionStep = 1.0f / 64;
constexpr float kUvStep = 1.0f / 65536;

void AddStep(ContentHash& hash, float value, float step) {
    hash.Add(static_cast<std::uint64_t>(std::llround(value / step)));
}

void AddColor(ContentHash& hash, Color color) {
    for (float channel : {color.r, color.g, color.b, color.a}) {
        AddStep(hash, channel, kUvStep);
    }
}

void AddBatches(ContentHash& hash, const CanvasBatcher& batcher) {
    for (const auto& batch : batcher.Batches()) {
        hash.Add(reinterpret_cast<std::uintptr_t>(batch->texture.get()));
        hash.Add((batch->premultiplied ? 1u : 0u) | (batch->opaque ? 2u : 0u) |
                 (batch->clipped ? 4u : 0u));
        for (const Vertex& vertex : batch->vertices) {
            AddStep(hash, vertex.position.x, kPositionStep);
            AddStep(hash, vertex.position.y, kPositionStep);
            AddStep(hash, vertex.uv.x, kUvStep);
            AddStep(hash, vertex.uv.y, kUvStep);
            std::uint32_t color = 0;
            std::memcpy(&color, &vertex.color, sizeof(color));
            hash.Add(color);
        }
        for (std::uint32_t index : batch->indices) {
            hash.Add(index);
        }
    }
}

// One anti-aliased target serves every snapshot in turn; it lives while a snapshot holds it.
std::shared_ptr<RenderTexture> SharedScratch() {
    static std::weak_ptr<RenderTexture> shared;
    std::shared_ptr<RenderTexture> scratch = shared.lock();
    if (!scratch) {
        scratch = std::make_shared<RenderTexture>(1, 1, SubtreeSnapshot::kAntiAliasing,
                                                  "subtree snapshot scratch");
        // Laid onto the image at half its size, each pixel the average of a block of texels.
        scratch->SetFilter(FilterMode::Bilinear);
        shared = scratch;
    }
    return scratch;
}

// Images of surroundings by what they draw: the tiles of a list all have the same card, and
// render it once between them. An image lives while a snapshot holds it.
std::unordered_map<std::uint64_t, std::weak_ptr<RenderTexture>>& SharedSurroundings() {
    static std::unordered_map<std::uint64_t, std::weak_ptr<RenderTexture>> images;
    return images;
}

std::size_t& CoveredBytes() {
    static std::size_t bytes = 0;
    return bytes;
}

// Drawn into the image only: a group that shows nothing and takes no input keeps the subtree out
// of the canvas's walk, while the snapshot's own walks, which start below it, still see it.
void HideFromCanvas(GameObject& object) {
    CanvasGroup* group = object.GetComponent<CanvasGroup>();
    if (!group) {
        group = object.AddComponent<CanvasGroup>();
    }
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
}

// `texelsPerPixel` texels of the texture's corner along each side make one pixel of the area.
DrawBatch& Quad(DrawBatch& batch, const PixelRect& area, const Texture& texture,
                int texelsPerPixel = 1) {
    const float x0 = static_cast<float>(area.x);
    const float y0 = static_cast<float>(area.y);
    const float x1 = x0 + static_cast<float>(area.width);
    const float y1 = y0 + static_cast<float>(area.height);
    const float u =
        static_cast<float>(area.width * texelsPerPixel) / static_cast<float>(texture.Width());
    const float v =
        static_cast<float>(area.height * texelsPerPixel) / static_cast<float>(texture.Height());
    const Color32 white = Color32::From(Color::White());
    batch.vertices = {{{x0, y1}, white, {0, v}},
                      {{x1, y1}, white, {u, v}},
                      {{x1, y0}, white, {u, 0}},
                      {{x0, y0}, white, {0, 0}}};
    batch.indices = {0, 1, 2, 2, 3, 0};
    batch.MarkChanged();
    return batch;
}
}  // namespace

void SubtreeSnapshot::SetSource(RectTransform* source) {
    source_ = source;
    HideSubtree();
    rendered_ = false;
    SetVerticesDirty();
}

void SubtreeSnapshot::SetBackground(Color color) {
    if (background_ != color) {
        background_ = color;
        rendered_ = false;
        SetVerticesDirty();
    }
}

void SubtreeSnapshot::Show(std::uint64_t contentKey) {
    if (showing_ && contentKey == contentKey_) {
        return;
    }
    HideSubtree();
    showing_ = true;
    contentKey_ = contentKey;
    SetVerticesDirty();
}

void SubtreeSnapshot::Clear() {
    if (showing_) {
        showing_ = false;
        SetVerticesDirty();
    }
}

void SubtreeSnapshot::OnPopulateMesh(Mesh& mesh) {
    pending_ = false;
    const PixelSize size = CurrentPixelSize();
    if (!showing_ || size.width <= 0 || size.height <= 0) {
        return;
    }
    const bool current = rendered_ && renderedKey_ == contentKey_ && renderedSize_ == size;
    if (!current && !Render(size)) {
        pending_ = true;
        return;
    }
    const Rect area = Area(size);
    const Color32 color = Color32::From(GetColor());
    mesh.AddQuad({{area.x, area.YMax()}, color, {0, 1}},
                 {{area.XMax(), area.YMax()}, color, {1, 1}},
                 {{area.XMax(), area.y}, color, {1, 0}}, {{area.x, area.y}, color, {0, 0}});
}

bool SubtreeSnapshot::NeedsRebuild() const {
    return pending_ || (showing_ && CurrentPixelSize() != renderedSize_);
}

void SubtreeSnapshot::OnUpdate() {
    // The canvas replans only after something changed, so a deferred render asks for the next
    // pass.
    if (pending_) {
        UiChangeCounter::Touch();
    }
    const bool covered = FadedOut();
    if (covered && rendered_ && coveredBytes_ == 0) {
        KeepWhileCovered();
        if (!rendered_) {
            SetVerticesDirty();
            return;
        }
    } else if (!covered && coveredBytes_ != 0) {
        Uncover();
    }
    if (image_) {
        image_->SetFilter(FilterFor(GetRectTransform()->LocalToWorld()));
    }
}

bool SubtreeSnapshot::FadedOut() const {
    for (const GameObject* object = GetGameObject(); object; object = object->Parent()) {
        const RectTransform* rect = RectTransform::Of(object);
        const CanvasGroup* group = rect ? rect->GetCanvasGroup() : nullptr;
        if (group && group->Enabled() && group->Alpha() <= 0.0f) {
            return true;
        }
        if (group && group->Enabled() && group->IgnoreParentGroups()) {
            return false;
        }
    }
    return false;
}

// Parked snapshots, such as the tiles a list keeps in its pool, hold no image.
void SubtreeSnapshot::OnDisable() {
    Graphic::OnDisable();
    Release();
}

// Everything below the snapshot is drawn into its image, so the canvas must not draw it too.
void SubtreeSnapshot::HideSubtree() {
    if (RectTransform* source = source_.Get()) {
        HideFromCanvas(*source->GetGameObject());
    }
    for (const auto& child : GetGameObject()->Children()) {
        HideFromCanvas(*child);
    }
}

// Shown pixel for pixel, as in a list, each texel lands on its pixel and the nearest one is
// exact, at about half the cost of filtering; scaled, as while a popup zooms in, it is filtered.
FilterMode SubtreeSnapshot::FilterFor(const Affine2D& world) const {
    constexpr float kTolerance = 1e-4f;
    const float ppu = PixelsPerUnit();
    const bool pixelForPixel = world.IsAxisAligned() && std::fabs(world.a - ppu) < kTolerance &&
                               std::fabs(world.d - ppu) < kTolerance;
    return pixelForPixel ? FilterMode::Point : FilterMode::Bilinear;
}

SubtreeSnapshot::PixelSize SubtreeSnapshot::CurrentPixelSize() const {
    const Vector2 size = GetRectTransform()->Size() * PixelsPerUnit();
    return {static_cast<int>(std::lround(std::max(size.x, 0.0f))),
            static_cast<int>(std::lround(std::max(size.y, 0.0f)))};
}

Rect SubtreeSnapshot::Area(PixelSize size) const {
    const Rect rect = GetRectTransform()->GetRect();
    const float ppu = PixelsPerUnit();
    return {std::round(rect.x * ppu) / ppu, std::round(rect.y * ppu) / ppu, size.width / ppu,
            size.height / ppu};
}

bool SubtreeSnapshot::Render(PixelSize size) {
    Renderer* renderer = Renderer::Current();
    if (!renderer || !GpuContext::Available()) {
        return false;
    }
    const Affine2D world = GetRectTransform()->LocalToWorld();
    if (std::fabs(world.Determinant()) < kSmallestDeterminant) {
        return false;
    }
    const float ppu = PixelsPerUnit();
    const Rect area = Area(size);
    const Affine2D view = SubtreeRender::Onto(area, ppu) * world.Inverse();
    std::shared_ptr<RenderTexture> surroundings = Surroundings(*renderer, view, size);
    if (!surroundings) {
        return false;
    }
    SubtreeRender source;
    const PixelRect bounds = SourceBounds(view, size);
    const int supersampling = SupersamplingFor(bounds);
    if (bounds.width > 0 && bounds.height > 0) {
        const auto scale = static_cast<float>(supersampling);
        source.Batch(
            *source_.Get(), SubtreeRender::Onto(FromPixels(bounds), scale) * view,
            {scale * static_cast<float>(bounds.width), scale * static_cast<float>(bounds.height)});
    }
    if (source.Empty()) {
        // Nothing of its own to add: the shared image is this snapshot's image.
        image_ = surroundings;
    } else if (!RenderOwnImage(*renderer, surroundings, supersampling, source, bounds, size)) {
        return false;
    }
    surroundings_ = std::move(surroundings);
    image_->SetFilter(FilterFor(world));
    rendered_ = true;
    renderedKey_ = contentKey_;
    renderedSize_ = size;
    ++renders_;
    return true;
}

int SubtreeSnapshot::SupersamplingFor(const PixelRect& bounds) {
    return std::max(bounds.width, bounds.height) <= kSupersampledMaxSide ? kSupersampling : 1;
}

PixelRect SubtreeSnapshot::SourceBounds(const Affine2D& view, PixelSize size) const {
    const RectTransform* source = source_.Get();
    if (!source) {
        return {};
    }
    return PixelRect::Intersection(
        ToPixels((view * source->LocalToWorld()).MappedBounds(source->GetRect())),
        {0, 0, size.width, size.height});
}

// What lies around the source (a card, its shadow) is made of images whose edges are smooth in
// their textures, so it is drawn single-sampled. Snapshots that draw the very same share the
// image, found by what its batches hold.
std::shared_ptr<RenderTexture> SubtreeSnapshot::Surroundings(Renderer& renderer,
                                                             const Affine2D& view, PixelSize size) {
    const Vector2 imageSize{static_cast<float>(size.width), static_cast<float>(size.height)};
    std::vector<SubtreeRender> parts;
    ContentHash hash;
    hash.Add(static_cast<std::uint64_t>(size.width)).Add(static_cast<std::uint64_t>(size.height));
    AddColor(hash, background_);
    for (const auto& child : GetGameObject()->Children()) {
        const RectTransform* rect = RectTransform::Of(child.get());
        if (!child->ActiveSelf() || !rect || rect == source_.Get()) {
            continue;
        }
        SubtreeRender& part = parts.emplace_back();
        part.Batch(*rect, view, imageSize);
        AddBatches(hash, part.Batcher());
    }
    const std::uint64_t key = hash.Value();
    auto& shared = SharedSurroundings();
    if (auto found = shared.find(key); found != shared.end()) {
        if (std::shared_ptr<RenderTexture> image = found->second.lock()) {
            return image;
        }
    }
    auto image = std::make_shared<RenderTexture>(size.width, size.height, 1, "subtree snapshot");
    if (!SubtreeRender::DrawInto(renderer, *image, background_, parts)) {
        return nullptr;
    }
    std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
    shared[key] = image;
    return image;
}

// The surroundings copied as they are, then the source's triangles rendered anti-aliased into
// the multisampled scratch, supersampled when small, over the source's own pixels only, and laid
// over them at their size.
bool SubtreeSnapshot::RenderOwnImage(Renderer& renderer,
                                     const std::shared_ptr<RenderTexture>& surroundings,
                                     int supersampling, const SubtreeRender& source,
                                     const PixelRect& bounds, PixelSize size) {
    SubtreeRender::EnsureTarget(ownImage_, size.width, size.height, 1, "subtree snapshot");
    if (!scratch_) {
        scratch_ = SharedScratch();
    }
    const int scratchWidth = bounds.width * supersampling;
    const int scratchHeight = bounds.height * supersampling;
    if (scratch_->Width() < scratchWidth || scratch_->Height() < scratchHeight) {
        scratch_->Resize(std::max(scratch_->Width(), scratchWidth),
                         std::max(scratch_->Height(), scratchHeight));
    }
    if (!source.DrawInto(renderer, *scratch_, Color::Clear())) {
        return false;
    }
    if (!renderer.BeginTarget(ownImage_.get(), std::nullopt)) {
        return false;
    }
    // Copied as it is, coverage and all; then the source, whose colours are premultiplied.
    surroundings->SetFilter(FilterMode::Point);
    copy_.texture = surroundings;
    copy_.opaque = true;
    renderer.Draw(Quad(copy_, {0, 0, size.width, size.height}, *surroundings));
    lay_.texture = scratch_;
    lay_.premultiplied = true;
    renderer.Draw(Quad(lay_, bounds, *scratch_, supersampling));
    renderer.EndTarget();
    image_ = ownImage_;
    return true;
}

std::size_t SubtreeSnapshot::CoveredImageBytes() {
    return CoveredBytes();
}

// The scratch serves rendering only, and goes; the image stays while the covered snapshots'
// images fit the budget between them.
void SubtreeSnapshot::KeepWhileCovered() {
    scratch_.reset();
    const std::size_t bytes =
        static_cast<std::size_t>(image_->Width()) * static_cast<std::size_t>(image_->Height()) * 4;
    if (CoveredBytes() + bytes > kCoveredImageBudgetBytes) {
        Release();
        return;
    }
    CoveredBytes() += bytes;
    coveredBytes_ = bytes;
}

void SubtreeSnapshot::Uncover() {
    CoveredBytes() -= coveredBytes_;
    coveredBytes_ = 0;
}

void SubtreeSnapshot::Release() {
    Uncover();
    image_.reset();
    ownImage_.reset();
    surroundings_.reset();
    scratch_.reset();
    rendered_ = false;
    renderedSize_ = {};
}

}  // namespace tessera
