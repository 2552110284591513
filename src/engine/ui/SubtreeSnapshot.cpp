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
#include "engine/runtime/Time.h"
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

// Images of surroundings by what they draw: the tiles of a list all have the same card, and
// render it once between them. An image lives while a snapshot holds it.
std::unordered_map<std::uint64_t, std::weak_ptr<RenderTexture>>& SharedSurroundings() {
    static std::unordered_map<std::uint64_t, std::weak_ptr<RenderTexture>> images;
    return images;
}

struct FrameBudget {
    std::int64_t frame = -1;
    std::size_t used = 0;
};

// Rows of the scratch the snapshot may draw now: as many as the frame's budget has room for,
// taking the source's triangles as spread evenly over its rows, and a few in a frame that has
// drawn none yet, so that every render goes on.
FrameBudget& ThisFrame() {
    static FrameBudget budget;
    if (budget.frame != Time::FrameCount()) {
        budget = {Time::FrameCount(), 0};
    }
    return budget;
}

bool FrameHasRoom() {
    return ThisFrame().used < SubtreeSnapshot::kPixelWorkPerFrame;
}

int RowsThisFrame(std::size_t triangles, int width, int height, int rowsLeft) {
    constexpr int kFewestRows = 8;
    FrameBudget& budget = ThisFrame();
    const std::size_t room = budget.used < SubtreeSnapshot::kPixelWorkPerFrame
                                 ? SubtreeSnapshot::kPixelWorkPerFrame - budget.used
                                 : 0;
    const std::size_t perRow = static_cast<std::size_t>(std::max(width, 1)) +
                               triangles * SubtreeSnapshot::kPixelWorkPerTriangle /
                                   static_cast<std::size_t>(std::max(height, 1));
    int rows =
        static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(rowsLeft), room / perRow));
    if (budget.used == 0) {
        rows = std::max(rows, std::min(rowsLeft, kFewestRows));
    }
    budget.used += static_cast<std::size_t>(rows) * perRow;
    return rows;
}

std::size_t Triangles(const CanvasBatcher& batcher) {
    std::size_t triangles = 0;
    for (const auto& batch : batcher.Batches()) {
        triangles += batch->indices.size() / 3;
    }
    return triangles;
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

struct SubtreeSnapshot::Slices {
    std::uint64_t key = 0;
    PixelSize size;
    std::shared_ptr<RenderTexture> surroundings;
    SubtreeRender source;
    std::shared_ptr<RenderTexture> scratch;
    PixelRect bounds;
    int supersampling = 1;
    std::size_t triangles = 0;
    // The scratch's rows drawn so far, from the bottom.
    int rowsDone = 0;
};

SubtreeSnapshot::SubtreeSnapshot() = default;
SubtreeSnapshot::~SubtreeSnapshot() = default;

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
    const Step step = current ? Step::Done : Render(size);
    if (step != Step::Done) {
        pending_ = true;
    }
    if (step == Step::Failed || !image_) {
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
    if (covered && slices_) {
        slices_.reset();
        SetVerticesDirty();
    }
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

SubtreeSnapshot::Step SubtreeSnapshot::Render(PixelSize size) {
    Renderer* renderer = Renderer::Current();
    if (!renderer || !GpuContext::Available()) {
        return Step::Failed;
    }
    if (!slices_ || slices_->key != contentKey_ || slices_->size != size) {
        slices_ = std::make_unique<Slices>();
        slices_->key = contentKey_;
        slices_->size = size;
    }
    const Step step = RenderSlices(*renderer);
    if (step != Step::Partial) {
        slices_.reset();
    }
    return step;
}

SubtreeSnapshot::Step SubtreeSnapshot::RenderSlices(Renderer& renderer) {
    Slices& slices = *slices_;
    const Affine2D world = GetRectTransform()->LocalToWorld();
    if (std::fabs(world.Determinant()) < kSmallestDeterminant) {
        return Step::Failed;
    }
    const Affine2D view = SubtreeRender::Onto(Area(slices.size), PixelsPerUnit()) * world.Inverse();
    if (!slices.surroundings) {
        slices.surroundings = Surroundings(renderer, view, slices.size);
        if (!slices.surroundings) {
            return Step::Failed;
        }
        if (!image_) {
            // Until the picture is drawn, what lies around it.
            image_ = slices.surroundings;
        }
    }
    if (!slices.scratch) {
        // A snapshot waiting for its turn holds no copy of its picture.
        if (!FrameHasRoom()) {
            return Step::Partial;
        }
        if (!BatchSource(slices, view)) {
            // Nothing of its own to add: the shared image is this snapshot's image.
            image_ = slices.surroundings;
            Finish(slices.size, std::move(slices.surroundings));
            return Step::Done;
        }
    }
    return DrawSlices(renderer);
}

bool SubtreeSnapshot::BatchSource(Slices& slices, const Affine2D& view) const {
    slices.bounds = SourceBounds(view, slices.size);
    slices.supersampling = SupersamplingFor(slices.bounds);
    if (slices.bounds.width > 0 && slices.bounds.height > 0) {
        const auto scale = static_cast<float>(slices.supersampling);
        slices.source.Batch(*source_.Get(),
                            SubtreeRender::Onto(FromPixels(slices.bounds), scale) * view,
                            {scale * static_cast<float>(slices.bounds.width),
                             scale * static_cast<float>(slices.bounds.height)});
    }
    if (slices.source.Empty()) {
        return false;
    }
    slices.triangles = Triangles(slices.source.Batcher());
    SubtreeRender::EnsureTarget(slices.scratch, slices.bounds.width * slices.supersampling,
                                slices.bounds.height * slices.supersampling, kAntiAliasing,
                                "subtree snapshot scratch");
    // Laid onto the image at its size, each pixel the average of a block of texels.
    slices.scratch->SetFilter(FilterMode::Bilinear);
    return true;
}

SubtreeSnapshot::Step SubtreeSnapshot::DrawSlices(Renderer& renderer) {
    Slices& slices = *slices_;
    const int height = slices.scratch->Height();
    const int rows =
        RowsThisFrame(slices.triangles, slices.scratch->Width(), height, height - slices.rowsDone);
    if (rows == 0) {
        return Step::Partial;
    }
    const PixelRect part{0, slices.rowsDone, slices.scratch->Width(), rows};
    if (!slices.source.DrawInto(renderer, *slices.scratch, Color::Clear(), {&part, 1})) {
        return Step::Failed;
    }
    slices.rowsDone += rows;
    if (slices.rowsDone < height) {
        return Step::Partial;
    }
    if (!LayOwnImage(renderer, slices)) {
        return Step::Failed;
    }
    Finish(slices.size, std::move(slices.surroundings));
    return Step::Done;
}

void SubtreeSnapshot::Finish(PixelSize size, std::shared_ptr<RenderTexture> surroundings) {
    surroundings_ = std::move(surroundings);
    image_->SetFilter(FilterFor(GetRectTransform()->LocalToWorld()));
    rendered_ = true;
    renderedKey_ = contentKey_;
    renderedSize_ = size;
    ++renders_;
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

// The surroundings copied as they are, then the source's scratch, rendered anti-aliased and
// supersampled when small over the source's own pixels only, laid over them at their size.
bool SubtreeSnapshot::LayOwnImage(Renderer& renderer, const Slices& slices) {
    const PixelSize size = slices.size;
    SubtreeRender::EnsureTarget(ownImage_, size.width, size.height, 1, "subtree snapshot");
    if (!renderer.BeginTarget(ownImage_.get(), std::nullopt)) {
        return false;
    }
    // Copied as it is, coverage and all; then the source, whose colours are premultiplied.
    slices.surroundings->SetFilter(FilterMode::Point);
    copy_.texture = slices.surroundings;
    copy_.opaque = true;
    renderer.Draw(Quad(copy_, {0, 0, size.width, size.height}, *slices.surroundings));
    lay_.texture = slices.scratch;
    lay_.premultiplied = true;
    renderer.Draw(Quad(lay_, slices.bounds, *slices.scratch, slices.supersampling));
    renderer.EndTarget();
    image_ = ownImage_;
    return true;
}

std::size_t SubtreeSnapshot::CoveredImageBytes() {
    return CoveredBytes();
}

// The image stays while the covered snapshots' images fit the budget between them.
void SubtreeSnapshot::KeepWhileCovered() {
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
    slices_.reset();
    rendered_ = false;
    renderedSize_ = {};
}

}  // namespace tessera
