#include "screens/PictureSnapshot.h"

#include <cmath>
#include <cstring>

#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChangeCounter.h"
#include "levels/LevelData.h"

namespace tessera {

namespace {
// Below this the element is scaled to nothing, as at the start of a zoom-in, and its space
// cannot be mapped back.
constexpr float kSmallestDeterminant = 1e-6f;

// One anti-aliased target serves every snapshot in turn; it lives while a snapshot holds it.
std::shared_ptr<RenderTexture> SharedScratch() {
    static std::weak_ptr<RenderTexture> shared;
    std::shared_ptr<RenderTexture> scratch = shared.lock();
    if (!scratch) {
        scratch = std::make_shared<RenderTexture>(1, 1, PictureSnapshot::kAntiAliasing,
                                                  "picture snapshot scratch");
        shared = scratch;
    }
    return scratch;
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    for (int i = 0; i < 8; ++i) {
        hash = (hash ^ ((value >> (8 * i)) & 0xff)) * kPrime;
    }
    return hash;
}
}  // namespace

void PictureSnapshot::SetSource(RectTransform* source) {
    source_ = source;
    if (source) {
        GameObject* object = source->GetGameObject();
        CanvasGroup* group = object->GetComponent<CanvasGroup>();
        if (!group) {
            group = object->AddComponent<CanvasGroup>();
        }
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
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
    std::uint64_t hash = 14695981039346656037ull;
    hash = Mix(hash, reinterpret_cast<std::uintptr_t>(&level));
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

// The canvas replans only after something changed, so a deferred render asks for the next pass.
void PictureSnapshot::OnUpdate() {
    if (pending_) {
        UiChangeCounter::Touch();
    }
}

// Parked snapshots, such as the tiles a list keeps in its pool, hold no image.
void PictureSnapshot::OnDisable() {
    Graphic::OnDisable();
    Release();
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
    if (!renderer || !source_ || !GpuContext::Available()) {
        return false;
    }
    if (std::fabs(GetRectTransform()->LocalToWorld().Determinant()) < kSmallestDeterminant) {
        return false;
    }
    if (!RenderScratch(*renderer, size)) {
        return false;
    }
    CopyScratchToImage(*renderer, size);
    rendered_ = true;
    renderedKey_ = contentKey_;
    renderedSize_ = size;
    ++renders_;
    return true;
}

bool PictureSnapshot::RenderScratch(Renderer& renderer, PixelSize size) {
    if (!scratch_) {
        scratch_ = SharedScratch();
    }
    if (scratch_->Width() < size.width || scratch_->Height() < size.height) {
        scratch_->Resize(std::max(scratch_->Width(), size.width),
                         std::max(scratch_->Height(), size.height));
    }
    const float ppu = PixelsPerUnit();
    const Rect area = Area(size);
    const Affine2D toPixels{ppu, 0, 0, ppu, -area.x * ppu, -area.y * ppu};
    const Affine2D view = toPixels * GetRectTransform()->WorldToLocal();
    const Rect visible{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    // A batcher of its own for each render: the picture's triangles are sent once, so keeping
    // their buffers between renders would only hold memory.
    CanvasBatcher batcher;
    batcher.UpdateSubtree(*source_.Get(), view, visible, false, {});
    if (!renderer.BeginTarget(scratch_.get(), background_)) {
        return false;
    }
    renderer.Draw(batcher.Batches());
    renderer.EndTarget();
    return true;
}

void PictureSnapshot::CopyScratchToImage(Renderer& renderer, PixelSize size) {
    if (!image_ || image_->Width() != size.width || image_->Height() != size.height) {
        image_ = std::make_shared<RenderTexture>(size.width, size.height, 1, "picture snapshot");
    }
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    const float u = w / static_cast<float>(scratch_->Width());
    const float v = h / static_cast<float>(scratch_->Height());
    const Color32 white = Color32::From(Color::White());
    copy_.texture = scratch_;
    copy_.opaque = true;
    copy_.vertices = {{{0, h}, white, {0, v}},
                      {{w, h}, white, {u, v}},
                      {{w, 0}, white, {u, 0}},
                      {{0, 0}, white, {0, 0}}};
    copy_.indices = {0, 1, 2, 2, 3, 0};
    copy_.MarkChanged();
    if (renderer.BeginTarget(image_.get(), std::nullopt)) {
        renderer.Draw(copy_);
        renderer.EndTarget();
    }
}

void PictureSnapshot::Release() {
    image_.reset();
    scratch_.reset();
    copy_.texture.reset();
    rendered_ = false;
    renderedSize_ = {};
}

}  // namespace tessera
