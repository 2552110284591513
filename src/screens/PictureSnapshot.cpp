#include "screens/PictureSnapshot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectPixels.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChangeCounter.h"
#include "levels/LevelData.h"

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

constexpr std::uint64_t kHashStart = 14695981039346656037ull;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    for (int i = 0; i < 8; ++i) {
        hash = (hash ^ ((value >> (8 * i)) & 0xff)) * kPrime;
    }
    return hash;
}

std::uint64_t MixStep(std::uint64_t hash, float value, float step) {
    return Mix(hash, static_cast<std::uint64_t>(std::llround(value / step)));
}

std::uint64_t MixColor(std::uint64_t hash, Color color) {
    for (float channel : {color.r, color.g, color.b, color.a}) {
        hash = MixStep(hash, channel, kUvStep);
    }
    return hash;
}

Rect Mapped(const Affine2D& map, const Rect& rect) {
    const Vector2 a = map.Apply(rect.Min());
    const Vector2 b = map.Apply(rect.Max());
    const Vector2 c = map.Apply({rect.x, rect.YMax()});
    const Vector2 d = map.Apply({rect.XMax(), rect.y});
    return Rect::MinMax(std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}),
                        std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y}));
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// One anti-aliased target serves every snapshot in turn; it lives while a snapshot holds it.
std::shared_ptr<RenderTexture> SharedScratch() {
    static std::weak_ptr<RenderTexture> shared;
    std::shared_ptr<RenderTexture> scratch = shared.lock();
    if (!scratch) {
        scratch = std::make_shared<RenderTexture>(1, 1, PictureSnapshot::kAntiAliasing,
                                                  "picture snapshot scratch");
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

void PictureSnapshot::SetSource(RectTransform* source) {
    source_ = source;
    HideSubtree();
    rendered_ = false;
    SetVerticesDirty();
}

void PictureSnapshot::SetBackground(Color color) {
    if (background_ != color) {
        background_ = color;
        rendered_ = false;
        SetVerticesDirty();
    }
}

void PictureSnapshot::Show(std::uint64_t contentKey) {
    if (showing_ && contentKey == contentKey_) {
        return;
    }
    HideSubtree();
    showing_ = true;
    contentKey_ = contentKey;
    SetVerticesDirty();
}

void PictureSnapshot::Clear() {
    if (showing_) {
        showing_ = false;
        SetVerticesDirty();
    }
}

std::uint64_t PictureSnapshot::ContentKey(LevelData& level) {
    std::uint64_t hash = Mix(kHashStart, reinterpret_cast<std::uintptr_t>(&level));
    for (int region : level.LevelSaveData().coloredRegions) {
        hash = Mix(hash, static_cast<std::uint64_t>(region));
    }
    return hash;
}

void PictureSnapshot::OnPopulateMesh(Mesh& mesh) {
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

bool PictureSnapshot::NeedsRebuild() const {
    return pending_ || (showing_ && CurrentPixelSize() != renderedSize_);
}

void PictureSnapshot::OnUpdate() {
    // The canvas replans only after something changed, so a deferred render asks for the next
    // pass.
    if (pending_) {
        UiChangeCounter::Touch();
    }
    // A snapshot under a group faded out to nothing, such as the tiles of a screen the colouring
    // screen covers, holds no image; it renders again when its group shows it.
    if (rendered_ && FadedOut()) {
        Release();
        SetVerticesDirty();
        return;
    }
    if (image_) {
        image_->SetFilter(FilterFor(GetRectTransform()->LocalToWorld()));
    }
}

bool PictureSnapshot::FadedOut() const {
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
void PictureSnapshot::OnDisable() {
    Graphic::OnDisable();
    Release();
}

// Everything below the snapshot is drawn into its image, so the canvas must not draw it too.
void PictureSnapshot::HideSubtree() {
    if (RectTransform* source = source_.Get()) {
        HideFromCanvas(*source->GetGameObject());
    }
    for (const auto& child : GetGameObject()->Children()) {
        HideFromCanvas(*child);
    }
}

// Shown pixel for pixel, as in a list, each texel lands on its pixel and the nearest one is
// exact, at about half the cost of filtering; scaled, as while a popup zooms in, it is filtered.
FilterMode PictureSnapshot::FilterFor(const Affine2D& world) const {
    constexpr float kTolerance = 1e-4f;
    const float ppu = PixelsPerUnit();
    const bool pixelForPixel = world.IsAxisAligned() && std::fabs(world.a - ppu) < kTolerance &&
                               std::fabs(world.d - ppu) < kTolerance;
    return pixelForPixel ? FilterMode::Point : FilterMode::Bilinear;
}

PictureSnapshot::PixelSize PictureSnapshot::CurrentPixelSize() const {
    const Vector2 size = GetRectTransform()->Size() * PixelsPerUnit();
    return {static_cast<int>(std::lround(std::max(size.x, 0.0f))),
            static_cast<int>(std::lround(std::max(size.y, 0.0f)))};
}

Rect PictureSnapshot::Area(PixelSize size) const {
    const Rect rect = GetRectTransform()->GetRect();
    const float ppu = PixelsPerUnit();
    return {std::round(rect.x * ppu) / ppu, std::round(rect.y * ppu) / ppu, size.width / ppu,
            size.height / ppu};
}

bool PictureSnapshot::Render(PixelSize size) {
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
    const Affine2D view = Affine2D{ppu, 0, 0, ppu, -area.x * ppu, -area.y * ppu} * world.Inverse();
    std::shared_ptr<RenderTexture> surroundings = Surroundings(*renderer, view, size);
    if (!surroundings) {
        return false;
    }
    CanvasBatcher picture;
    const PixelRect bounds = PictureBounds(view, size);
    const int supersampling = SupersamplingFor(bounds);
    if (bounds.width > 0 && bounds.height > 0) {
        const auto scale = static_cast<float>(supersampling);
        const Affine2D toScratch{scale,
                                 0,
                                 0,
                                 scale,
                                 -scale * static_cast<float>(bounds.x),
                                 -scale * static_cast<float>(bounds.y)};
        picture.UpdateSubtree(*source_.Get(), toScratch * view,
                              {0, 0, scale * static_cast<float>(bounds.width),
                               scale * static_cast<float>(bounds.height)},
                              false, {});
    }
    if (picture.Batches().empty()) {
        // Nothing of its own to add: the shared image is this snapshot's image.
        image_ = surroundings;
    } else if (!RenderOwnImage(*renderer, surroundings, supersampling, picture, bounds, size)) {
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

int PictureSnapshot::SupersamplingFor(const PixelRect& bounds) {
    return std::max(bounds.width, bounds.height) <= kSupersampledMaxSide ? kSupersampling : 1;
}

PixelRect PictureSnapshot::PictureBounds(const Affine2D& view, PixelSize size) const {
    const RectTransform* source = source_.Get();
    if (!source) {
        return {};
    }
    return Intersection(ToPixels(Mapped(view * source->LocalToWorld(), source->GetRect())),
                        {0, 0, size.width, size.height});
}

// What lies around the picture (a card, its shadow) is made of images whose edges are smooth in
// their textures, so it is drawn single-sampled. Snapshots that draw the very same share the
// image, found by what its batches hold.
std::shared_ptr<RenderTexture> PictureSnapshot::Surroundings(Renderer& renderer,
                                                             const Affine2D& view, PixelSize size) {
    const Rect visible{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    std::vector<std::unique_ptr<CanvasBatcher>> batchers;
    std::uint64_t key = Mix(Mix(kHashStart, static_cast<std::uint64_t>(size.width)),
                            static_cast<std::uint64_t>(size.height));
    key = MixColor(key, background_);
    for (const auto& child : GetGameObject()->Children()) {
        const RectTransform* rect = RectTransform::Of(child.get());
        if (!child->ActiveSelf() || !rect || rect == source_.Get()) {
            continue;
        }
        auto batcher = std::make_unique<CanvasBatcher>();
        batcher->UpdateSubtree(*rect, view, visible, false, {});
        key = MixBatches(key, *batcher);
        batchers.push_back(std::move(batcher));
    }
    auto& shared = SharedSurroundings();
    if (auto found = shared.find(key); found != shared.end()) {
        if (std::shared_ptr<RenderTexture> image = found->second.lock()) {
            return image;
        }
    }
    auto image = std::make_shared<RenderTexture>(size.width, size.height, 1, "picture snapshot");
    if (!renderer.BeginTarget(image.get(), background_)) {
        return nullptr;
    }
    for (const auto& batcher : batchers) {
        renderer.Draw(batcher->Batches());
    }
    renderer.EndTarget();
    std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
    shared[key] = image;
    return image;
}

std::uint64_t PictureSnapshot::MixBatches(std::uint64_t key, const CanvasBatcher& batcher) {
    for (const auto& batch : batcher.Batches()) {
        key = Mix(key, reinterpret_cast<std::uintptr_t>(batch->texture.get()));
        key = Mix(key, (batch->premultiplied ? 1u : 0u) | (batch->opaque ? 2u : 0u) |
                           (batch->clipped ? 4u : 0u));
        for (const Vertex& vertex : batch->vertices) {
            key = MixStep(key, vertex.position.x, kPositionStep);
            key = MixStep(key, vertex.position.y, kPositionStep);
            key = MixStep(key, vertex.uv.x, kUvStep);
            key = MixStep(key, vertex.uv.y, kUvStep);
            std::uint32_t color = 0;
            std::memcpy(&color, &vertex.color, sizeof(color));
            key = Mix(key, color);
        }
        for (std::uint32_t index : batch->indices) {
            key = Mix(key, index);
        }
    }
    return key;
}

// The surroundings copied as they are, then the picture's triangles rendered anti-aliased into
// the multisampled scratch, supersampled when small, over the picture's own pixels only, and laid
// over them at their size.
bool PictureSnapshot::RenderOwnImage(Renderer& renderer,
                                     const std::shared_ptr<RenderTexture>& surroundings,
                                     int supersampling, const CanvasBatcher& picture,
                                     const PixelRect& bounds, PixelSize size) {
    if (!ownImage_ || ownImage_->Width() != size.width || ownImage_->Height() != size.height) {
        ownImage_ = std::make_shared<RenderTexture>(size.width, size.height, 1, "picture snapshot");
    }
    if (!scratch_) {
        scratch_ = SharedScratch();
    }
    const int scratchWidth = bounds.width * supersampling;
    const int scratchHeight = bounds.height * supersampling;
    if (scratch_->Width() < scratchWidth || scratch_->Height() < scratchHeight) {
        scratch_->Resize(std::max(scratch_->Width(), scratchWidth),
                         std::max(scratch_->Height(), scratchHeight));
    }
    if (!renderer.BeginTarget(scratch_.get(), Color::Clear())) {
        return false;
    }
    renderer.Draw(picture.Batches());
    renderer.EndTarget();
    if (!renderer.BeginTarget(ownImage_.get(), std::nullopt)) {
        return false;
    }
    // Copied as it is, coverage and all; then the picture, whose colours are premultiplied.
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

void PictureSnapshot::Release() {
    image_.reset();
    ownImage_.reset();
    surroundings_.reset();
    scratch_.reset();
    rendered_ = false;
    renderedSize_ = {};
}

}  // namespace tessera
