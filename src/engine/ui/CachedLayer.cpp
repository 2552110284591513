/*
 * Draws an element with its children into images and composites those as textured quads, so an
 * unchanged picture need not be drawn again. Prepare drives the work: it lists the content, and
 * while the element's transform holds still it keeps a rest image that matches the target's
 * pixels. While the transform changes, that image is reused in its moved place, and the area it
 * leaves bare is filled from an overview of the whole element. Index 0 of pieces_ and keys_ is the
 * rest image, index 1 the overview. Piece versions, TakeChange and TakeRedrawn report the results.
 */
#include "engine/ui/CachedLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectPixels.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChangeCounter.h"

namespace tessera {

namespace {
bool IsEmpty(const Rect& rect) {
    return rect.width <= 0 || rect.height <= 0;
}

// The parts of the area outside the hole, as at most four rectangles.
std::vector<Rect> Subtract(const Rect& area, const Rect& hole) {
    // For an area of 0 to 100 both ways and a hole of x 20 to 60, y 30 to 70, the parts are two
    // full-width bands, y 0 to 30 and 70 to 100, and two side pieces, x 0 to 20 and 60 to 100,
    // between them. A hole that touches an edge leaves a part of no size there, which is erased.
    const Rect inside = Rect::Intersection(area, hole);
    if (IsEmpty(inside)) {
        return {area};
    }
    std::vector<Rect> parts{
        Rect::MinMax(area.x, area.y, area.XMax(), inside.y),
        Rect::MinMax(area.x, inside.YMax(), area.XMax(), area.YMax()),
        Rect::MinMax(area.x, inside.y, inside.x, inside.YMax()),
        Rect::MinMax(inside.XMax(), inside.y, area.XMax(), inside.YMax()),
    };
    std::erase_if(parts, IsEmpty);
    return parts;
}

// Corners top-left, top-right, bottom-right, bottom-left of the area, with texture coordinates
// from the map.
void AddQuad(Mesh& mesh, const Rect& area, const Affine2D& toUv) {
    const Color32 white = Color32::From(Color::White());
    auto corner = [&](float x, float y) { return Vertex{{x, y}, white, toUv.Apply({x, y})}; };
    mesh.AddQuad(corner(area.x, area.YMax()), corner(area.XMax(), area.YMax()),
                 corner(area.XMax(), area.y), corner(area.x, area.y));
}

// A pan by whole pixels moves every texel onto a pixel: sampling the nearest one is exact.
bool IsWholePixelShift(const Affine2D& map) {
    return map.a == 1.0f && map.b == 0.0f && map.c == 0.0f && map.d == 1.0f &&
           map.tx == std::round(map.tx) && map.ty == std::round(map.ty);
}

Affine2D Scaling(float x, float y) {
    return {x, 0, 0, y, 0, 0};
}

// Far below what moves a drawn edge across a sample, at any zoom the layer is shown at.
constexpr float kLayoutNoise = 1e-3f;

// Each of the six entries is compared on its own, so a translation of 10.0005 equals one of 10,
// while 10.01 does not.
bool NearlyEqual(const Affine2D& a, const Affine2D& b) {
    const float differences[] = {a.a - b.a, a.b - b.b,   a.c - b.c,
                                 a.d - b.d, a.tx - b.tx, a.ty - b.ty};
    return std::all_of(std::begin(differences), std::end(differences),
                       [](float d) { return std::fabs(d) <= kLayoutNoise; });
}

}  // namespace

CachedLayer::CachedLayer() = default;

CachedLayer::~CachedLayer() = default;

void CachedLayer::SetAntiAliasing(int samples) {
    // Clamping comes before the comparison, so asking for 0 when 1 is set keeps the images.
    samples = std::max(samples, 1);
    if (samples != antiAliasing_) {
        antiAliasing_ = samples;
        Release();
    }
}

void CachedLayer::SetOverviewMaxSide(int pixels) {
    pixels = std::max(pixels, 1);
    if (pixels != overviewMaxSide_) {
        overviewMaxSide_ = pixels;
        // The cap enters only into the overview's scale, yet the rest image is dropped with it and
        // both are rendered anew when next needed.
        Release();
    }
}

void CachedLayer::SetPattern(std::shared_ptr<Texture> pattern, RectTransform* space,
                             const Affine2D& spaceToPattern, Color ink) {
    // The key images are drawn only while there is a pattern: one appearing needs them whole.
    if ((pattern != nullptr) != Keyed()) {
        rest_.valid = false;
        overview_.valid = false;
        overviewTracking_ = false;
        keys_ = {};
    }
    pattern_ = std::move(pattern);
    patternSpace_ = space;
    spaceToPattern_ = spaceToPattern;
    ink_ = ink;
    UiChangeCounter::Touch();
}

void CachedLayer::SelectKey(int key) {
    if (key != selectedKey_) {
        selectedKey_ = key;
        // Without a list of changed areas the new key cannot be shown in place, so ShowPatternKeys
        // publishes the whole piece.
        keyAreasKnown_ = false;
        selectedAreasKnown_ = false;
        selectedAreasChanged_ = true;
        UiChangeCounter::Touch();
    }
}

void CachedLayer::SelectKey(int key, std::span<const Rect> changedAreas) {
    if (key != selectedKey_) {
        selectedKey_ = key;
        // Areas add up until the next ShowPatternKeys, so going from key 1 to 2 to 3 between two
        // frames still recomposites what key 2 touched. keyAreasKnown_ is left alone: if a choice
        // without areas came earlier in the same frame, the whole piece must still be published.
        keyAreas_.insert(keyAreas_.end(), changedAreas.begin(), changedAreas.end());
        selectedAreasKnown_ = false;
        selectedAreasChanged_ = true;
        UiChangeCounter::Touch();
    }
}

void CachedLayer::ShowKeyAreas(std::span<const Rect> keyAreas) {
    // The areas belong to the key selected now and are in the pattern space's coordinates.
    // SelectKey forgets them when the key changes, so this has to be called after it.
    selectedAreas_.assign(keyAreas.begin(), keyAreas.end());
    selectedAreasKnown_ = true;
    selectedAreasChanged_ = true;
    UiChangeCounter::Touch();
}

void CachedLayer::SetOpaque(bool opaque) {
    if (opaque != opaque_) {
        opaque_ = opaque;
        changed_ = true;
        UiChangeCounter::Touch();
    }
}

bool CachedLayer::TakeChange() {
    // Reading clears the flag, so a change is reported to one caller only.
    return std::exchange(changed_, false);
}

void CachedLayer::TakeRedrawn(RedrawArea& into) {
    // Hands over the areas gathered since the last call and starts afresh; they cover patches of
    // the rest image and key changes shown in place, while whole-piece changes go through Publish.
    into.Add(redrawn_);
    redrawn_.Clear();
}

bool CachedLayer::Prepare(const Canvas& canvas, bool clipped, Rect clip) {
    Renderer* renderer = Renderer::Current();
    const RectTransform* root = RectTransform::Of(GetGameObject());
    if (!renderer || !root || !GpuContext::Available()) {
        return false;
    }
    View view{root->LocalToWorld(), {}, canvas.TargetPixelSize()};
    const Rect target{0, 0, view.targetSize.x, view.targetSize.y};
    // Limited to the target, and to the clip if there is one, all in target pixels.
    view.visible = Rect::Intersection(view.world.MappedBounds(root->GetRect()), target);
    if (clipped) {
        view.visible = Rect::Intersection(view.visible, clip);
    }
    content_.clear();
    Describe(*root, Affine2D::Identity(), 1.0f);
    // Goes from the element's space back to the pattern space and on to the pattern. Computed on
    // each call, since the rects between the pattern space and the element may have moved.
    toPattern_ = spaceToPattern_ * SpaceToElement().Inverse();
    // Only a change of the element's world transform counts as moving. A change of clip or target
    // size alone takes the path at rest, and so does the first call after a release, as there is
    // no earlier transform to compare with.
    const bool moving = seen_ && view.world != lastWorld_;
    if (moving && !moving_) {
        // A new movement may check the overview against the content once more.
        overviewChecked_ = false;
    }
    seen_ = true;
    lastWorld_ = view.world;
    moving_ = moving;
    if (!moving) {
        // Cheapest first: keep the image, patch it, or render it whole. After a movement the view
        // differs from the captured one, so the first still frame ends in a whole render.
        if (!RestCurrent(view) && !RenderRestChanges(*renderer, view, root->GetRect())) {
            RenderRest(*renderer, view, root->GetRect());
        }
        ComposeAtRest(view);
        ShowPatternKeys(view, true);
        return true;
    }
    const std::vector<Rect> uncovered = Uncovered(view);
    const bool overviewStale =
        !overview_.valid || overview_.content != content_ || overview_.bounds != root->GetRect();
    // A missing overview is rendered whenever something is uncovered, but a stale one only at the
    // first uncovered frame of a movement. Content that changes later in the same movement does
    // not bring a render of the overview in every frame.
    if (!uncovered.empty() && (!overview_.valid || (!overviewChecked_ && overviewStale))) {
        RenderOverview(*renderer, view, root->GetRect());
    }
    if (!uncovered.empty()) {
        // While the rest image covers the view the check stays open, so a short pan that uncovers
        // nothing costs no overview render.
        overviewChecked_ = true;
    }
    ComposeMoving(view, uncovered);
    ShowPatternKeys(view, false);
    return true;
}

// The element's own group is applied where the layer is composited, not inside it.
void CachedLayer::Describe(const RectTransform& rect, const Affine2D& local, float alpha) {
    // Builds the flat list that decides whether an image is still current. Parents come before
    // children, and each part carries its transform relative to the element and its accumulated
    // group alpha, so moving the element itself leaves the list equal.
    const bool isRoot = rect.GetGameObject() == GetGameObject();
    if (const CanvasGroup* group = rect.GetCanvasGroup();
        !isRoot && CanvasBatcher::IsLivePart(group)) {
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
    }
    if (alpha <= 0.0f) {
        return;
    }
    if (Graphic* graphic = rect.GetGraphic(); CanvasBatcher::IsLivePart(graphic)) {
        const Mesh& mesh = graphic->GetMesh();
        content_.push_back({&mesh, graphic->MeshVersion(), local, graphic->Tint(), alpha,
                            graphic->MainTexture().get()});
    }
    for (const auto& child : rect.GetGameObject()->Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        if (const RectTransform* childRect = RectTransform::Of(child.get())) {
            const Affine2D placement = Affine2D::TranslateRotateScale(
                childRect->LocalPosition(), childRect->LocalRotation(), childRect->LocalScale());
            Describe(*childRect, local * placement, alpha);
        }
    }
}

bool CachedLayer::RestCurrent(const View& view) const {
    return rest_.valid && rest_.content == content_ && rest_.view == view;
}

void CachedLayer::RenderRest(Renderer& renderer, const View& view, Rect bounds) {
    // Recorded before the test for an empty view, so an element out of sight counts as current and
    // is not tried again every frame. The higher render count makes the next composition rebuild
    // its quads.
    rest_ = {true, content_, view, bounds};
    ++renders_;
    if (IsEmpty(view.visible)) {
        return;
    }
    // Laid over the whole target, so that every vertex lands where it would on the target itself
    // and the image matches a direct drawing pixel for pixel.
    auto& texture = pieces_[0].texture;
    SubtreeRender::EnsureTarget(texture, static_cast<int>(view.targetSize.x),
                                static_cast<int>(view.targetSize.y), antiAliasing_, "cached layer");
    const RectTransform& root = *RectTransform::Of(GetGameObject());
    restRender_.Batch(root, Affine2D::Identity(), view.targetSize, view.visible);
    restRender_.DrawInto(renderer, *texture, Color::Clear());
    RenderRestKey(renderer, view);
    ++restRenders_;
}

void CachedLayer::RenderRestKey(Renderer& renderer, const View& view) {
    if (!Keyed()) {
        return;
    }
    SubtreeRender::EnsureTarget(keys_[0], static_cast<int>(view.targetSize.x),
                                static_cast<int>(view.targetSize.y), 1, "cached layer key",
                                RenderTextureFormat::Rg);
    // Key values are never blended between texels.
    keys_[0]->SetFilter(FilterMode::Point);
    // Draws from the batch that RenderRest has just built for the colour image, so keys and
    // colours line up texel for texel.
    restRender_.DrawKeysInto(renderer, *keys_[0]);
}

// The rest image is kept and only what changed inside it is rendered again, as long as it shows
// the same view of the same element and the target still holds it.
bool CachedLayer::RenderRestChanges(Renderer& renderer, const View& view, Rect bounds) {
    const auto& texture = pieces_[0].texture;
    const bool keyHeld = !Keyed() || (keys_[0] && keys_[0]->HoldsDrawing());
    // A patch relies on every other pixel being right already: the capture has the same view and
    // bounds, and both the colour and the key target still hold their drawing.
    if (!rest_.valid || rest_.view != view || rest_.bounds != bounds || IsEmpty(view.visible) ||
        !texture || !texture->HoldsDrawing() || !keyHeld) {
        return false;
    }
    const RectTransform& root = *RectTransform::Of(GetGameObject());
    restRender_.Batch(root, Affine2D::Identity(), view.targetSize, view.visible);
    // Must come before rest_.content is replaced below, because it compares the overview's tracked
    // content with the content before this change.
    NoteOverviewChanges(view, restRender_.Batcher().Reached());
    RedrawArea changed = restRender_.Batcher().Redrawn();
    changed.ClipTo(ToPixels(view.visible));
    // If either patch fails, rest_.content stays as it was and the caller renders the image whole.
    if (!changed.Empty() &&
        (!restRender_.DrawInto(renderer, *texture, Color::Clear(), changed.Rects()) ||
         (Keyed() && !restRender_.DrawKeysInto(renderer, *keys_[0], changed.Rects())))) {
        return false;
    }
    // renders_ is not raised here: the quad stays the same, and the patched areas are reported
    // through redrawn_ instead.
    rest_.content = content_;
    if (!changed.Empty()) {
        redrawn_.Add(changed);
        ++partialRenders_;
    }
    return true;
}

bool CachedLayer::SameDrawing(const std::vector<Part>& a, const std::vector<Part>& b) {
    // Placement is compared with a tolerance, so layout rounding does not break the overview's
    // tracking; mesh, version, tint, alpha and texture must match exactly.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Part& x, const Part& y) {
        return x.mesh == y.mesh && x.meshVersion == y.meshVersion && x.tint == y.tint &&
               x.alpha == y.alpha && x.texture == y.texture && NearlyEqual(x.local, y.local);
    });
}

// What changed outside the view counts too: the overview shows all of the element.
void CachedLayer::NoteOverviewChanges(const View& view, const RedrawArea& changed) {
    // Pending areas are complete only if every change since the overview was rendered passed
    // through here. One gap, such as a whole rest render with new content in between, ends the
    // tracking until the next overview render, which then draws everything.
    if (!overviewTracking_ || !SameDrawing(overviewTracked_, rest_.content) ||
        !restRender_.Batcher().SeesEveryChange()) {
        overviewTracking_ = false;
        return;
    }
    // From target pixels back to the element's space, then to the overview's pixels.
    const Affine2D toOverview =
        SubtreeRender::Onto(overview_.bounds, overviewScale_) * view.world.Inverse();
    for (const PixelRect& rect : changed.Rects()) {
        overviewPending_.Add(RedrawArea::Covering(toOverview, FromPixels(rect)));
    }
    overviewTracked_ = content_;
}

bool CachedLayer::OverviewPatchable(Rect bounds, float scale, int width, int height) const {
    const auto& texture = pieces_[1].texture;
    const auto& key = keys_[1];
    const bool keyHeld = !Keyed() || (key && key->Width() == width && key->Height() == height &&
                                      key->HoldsDrawing());
    // The tracked content must reach up to the present one; otherwise some change is missing from
    // the pending areas and a patch would leave old pixels behind.
    return overview_.valid && overviewTracking_ && SameDrawing(overviewTracked_, content_) &&
           overview_.bounds == bounds && overviewScale_ == scale && texture &&
           texture->Width() == width && texture->Height() == height && texture->HoldsDrawing() &&
           keyHeld;
}

// The first move after a change at rest renders only the changed pixels into the overview; a
// whole render of a large picture would be one long frame.
void CachedLayer::RenderOverview(Renderer& renderer, const View& view, Rect bounds) {
    // The square root of the determinant is the mean scale on screen: 2 by 2 gives 4, so 2. With
    // bounds of 2048 by 1024 shown at scale 1 and a longest side of 1024, the scale becomes 0.5
    // and the image 1024 by 512.
    const float onScreen = std::sqrt(std::fabs(view.world.Determinant()));
    const float longer = std::max(bounds.width, bounds.height);
    if (onScreen <= 0.0f || longer <= 0.0f) {
        return;
    }
    const float scale = std::min(onScreen, overviewMaxSide_ / longer);
    const int width = std::max(1, static_cast<int>(std::ceil(bounds.width * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(bounds.height * scale)));
    // Asked before overviewScale_ is overwritten, as it compares the new scale with the one the
    // image was drawn at.
    const bool patchable = OverviewPatchable(bounds, scale, width, height);
    overviewScale_ = scale;
    auto& texture = pieces_[1].texture;
    const RectTransform& root = *RectTransform::Of(GetGameObject());
    overviewRender_.Batch(root, SubtreeRender::Onto(bounds, overviewScale_) * view.world.Inverse(),
                          {static_cast<float>(width), static_cast<float>(height)});
    // Keys use the same batch and pending areas as the colours, so they are drawn before Drop and
    // before the pending areas are cleared.
    RenderOverviewKey(renderer, width, height, patchable);
    // With nothing pending the held image is already right and only its capture is brought up to
    // date.
    if (patchable &&
        (overviewPending_.Empty() ||
         overviewRender_.DrawInto(renderer, *texture, Color::Clear(), overviewPending_.Rects()))) {
        ++partialOverviewRenders_;
    } else {
        SubtreeRender::EnsureTarget(texture, width, height, 1, "cached layer overview");
        overviewRender_.DrawInto(renderer, *texture, Color::Clear());
        ++overviewRenders_;
    }
    // Between overviews most of the picture stays as it is; its copy of every vertex is not
    // worth keeping.
    overviewRender_.Drop();
    overview_ = {true, content_, view, bounds};
    overviewTracking_ = true;
    overviewTracked_ = content_;
    overviewPending_.Clear();
    ++renders_;
}

void CachedLayer::RenderOverviewKey(Renderer& renderer, int width, int height, bool patchable) {
    if (!Keyed()) {
        return;
    }
    // When the image can be patched and nothing is pending, the held keys stay; a failed patch
    // falls back to a whole drawing.
    if (!patchable ||
        (!overviewPending_.Empty() &&
         !overviewRender_.DrawKeysInto(renderer, *keys_[1], overviewPending_.Rects()))) {
        SubtreeRender::EnsureTarget(keys_[1], width, height, 1, "cached layer overview key",
                                    RenderTextureFormat::Rg);
        keys_[1]->SetFilter(FilterMode::Point);
        overviewRender_.DrawKeysInto(renderer, *keys_[1]);
    }
}

std::vector<Rect> CachedLayer::Uncovered(const View& view) const {
    if (IsEmpty(view.visible)) {
        return {};
    }
    // Maps target pixels of the rest capture to where they lie now; if the element has doubled in
    // scale since, delta scales by 2.
    const Affine2D delta = view.world * rest_.view.world.Inverse();
    // After a rotation the bounds of the moved image would claim corners it does not fill, so the
    // whole view counts as uncovered.
    if (!rest_.valid || !pieces_[0].texture || rest_.view.targetSize != view.targetSize ||
        !delta.IsAxisAligned()) {
        return {view.visible};
    }
    return Subtract(view.visible, delta.MappedBounds(FromPixels(ToPixels(rest_.view.visible))));
}

void CachedLayer::ComposeAtRest(const View& view) {
    // Patches at rest do not raise renders_, so they leave the quad and its version untouched.
    if (!composedMoving_ && composedRenders_ == renders_ && composedView_ == view) {
        return;
    }
    for (Piece& piece : pieces_) {
        piece.mesh.Clear();
        piece.patternMesh.Clear();
        piece.patternAreasOnly = false;
    }
    Piece& rest = pieces_[0];
    if (rest.texture && !IsEmpty(view.visible)) {
        rest.texture->SetFilter(FilterMode::Point);
        // The image spans the whole target, so texture coordinates are target pixels over the
        // target size: x = 50 of 200 gives 0.25.
        AddQuad(rest.mesh, FromPixels(ToPixels(view.visible)),
                Scaling(1.0f / view.targetSize.x, 1.0f / view.targetSize.y));
    }
    Publish(0);
    Publish(1);
    composedMoving_ = false;
    composedRenders_ = renders_;
    composedView_ = view;
}

void CachedLayer::ComposeMoving(const View& view, const std::vector<Rect>& uncovered) {
    // A new choice of key or areas changes the pattern quads even if the view and images are the
    // same, so it forces a rebuild.
    if (composedMoving_ && composedRenders_ == renders_ && composedView_ == view &&
        !selectedAreasChanged_) {
        return;
    }
    selectedAreasChanged_ = false;
    const std::vector<Rect> selected = SelectedAreasShown(view);
    for (Piece& piece : pieces_) {
        piece.patternMesh.Clear();
        // Tells a known but empty list, with no pattern to show, apart from areas that are not
        // known.
        piece.patternAreasOnly = selectedAreasKnown_;
    }
    // Each quad's part over a selected area is drawn again through the pattern.
    auto addQuad = [&](Piece& piece, const Rect& area, const Affine2D& toUv) {
        AddQuad(piece.mesh, area, toUv);
        for (const Rect& keyed : selected) {
            const Rect shown = Rect::Intersection(area, keyed);
            if (!IsEmpty(shown)) {
                AddQuad(piece.patternMesh, shown, toUv);
            }
        }
    };
    Piece& rest = pieces_[0];
    rest.mesh.Clear();
    const Affine2D delta = view.world * rest_.view.world.Inverse();
    // Uncovered returns exactly the visible rectangle when the rest image is unusable or lies
    // wholly outside it; no quad is drawn for it then.
    const bool restShown = uncovered.size() != 1 || uncovered.front() != view.visible;
    if (rest.texture && restShown) {
        rest.texture->SetFilter(IsWholePixelShift(delta) ? FilterMode::Point
                                                         : FilterMode::Bilinear);
        const Rect region = FromPixels(ToPixels(rest_.view.visible));
        // Read from right to left: a pixel of the present view goes back to its place in the rest
        // image, then to texture coordinates.
        const Affine2D toUv =
            Scaling(1.0f / view.targetSize.x, 1.0f / view.targetSize.y) * delta.Inverse();
        addQuad(rest, delta.MappedBounds(region), toUv);
    }
    Piece& overview = pieces_[1];
    overview.mesh.Clear();
    if (overview.texture && overview_.valid) {
        const Rect covered = view.world.MappedBounds(overview_.bounds);
        // From target pixels to the element's space, to an offset from the overview's corner, then
        // through its scale to texture coordinates. The division uses the texture's real size,
        // which was rounded up from the scaled bounds.
        const Affine2D toUv = Scaling(overviewScale_ / overview.texture->Width(),
                                      overviewScale_ / overview.texture->Height()) *
                              Affine2D{1, 0, 0, 1, -overview_.bounds.x, -overview_.bounds.y} *
                              view.world.Inverse();
        for (const Rect& area : uncovered) {
            // The overview is drawn only where the rest image is not, so the two quads do not
            // blend over each other.
            const Rect shown = Rect::Intersection(area, covered);
            if (!IsEmpty(shown)) {
                addQuad(overview, shown, toUv);
            }
        }
    }
    Publish(0);
    Publish(1);
    composedMoving_ = true;
    composedRenders_ = renders_;
    composedView_ = view;
}

// In target pixels, widened by what the filters and the anti-aliased edges reach beyond them, as
// rows of grid cells that never overlap: overlapping areas would each be composited again.
std::vector<Rect> CachedLayer::SelectedAreasShown(const View& view) const {
    std::vector<Rect> shown;
    if (!selectedAreasKnown_ || !Keyed() || IsEmpty(view.visible)) {
        return shown;
    }
    constexpr float kReach = 2;
    constexpr float kCell = 32;
    const Rect& visible = view.visible;
    const int columns = static_cast<int>(std::ceil(visible.width / kCell));
    const int rows = static_cast<int>(std::ceil(visible.height / kCell));
    std::vector<bool> covered(static_cast<std::size_t>(columns) * rows);
    auto cell = [](float offset, int count) {
        // Clamped because an edge at the far side falls one cell too far: offset 128 of a view 128
        // wide gives 4, while the last column is 3.
        return std::clamp(static_cast<int>(std::floor(offset / kCell)), 0, count - 1);
    };
    const Affine2D toTarget = view.world * SpaceToElement();
    for (const Rect& area : selectedAreas_) {
        const Rect mapped = toTarget.MappedBounds(area);
        // An area from x = 32 to 64 is widened to 30 to 66 and marks columns 0 to 2, which come
        // out as one rectangle from 0 to 96.
        const Rect widened =
            Rect::Intersection({mapped.x - kReach, mapped.y - kReach, mapped.width + 2 * kReach,
                                mapped.height + 2 * kReach},
                               visible);
        if (IsEmpty(widened)) {
            continue;
        }
        for (int row = cell(widened.y - visible.y, rows);
             row <= cell(widened.YMax() - visible.y, rows); ++row) {
            for (int column = cell(widened.x - visible.x, columns);
                 column <= cell(widened.XMax() - visible.x, columns); ++column) {
                covered[static_cast<std::size_t>(row) * columns + column] = true;
            }
        }
    }
    // Neighbouring cells of a row are joined into one rectangle, and the outer cells are cut back
    // to the visible area, which need not be a multiple of the cell size.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns;) {
            if (!covered[static_cast<std::size_t>(row) * columns + column]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && covered[static_cast<std::size_t>(row) * columns + column]) {
                ++column;
            }
            shown.push_back(Rect::Intersection(
                Rect::MinMax(visible.x + first * kCell, visible.y + row * kCell,
                             visible.x + column * kCell, visible.y + (row + 1) * kCell),
                visible));
        }
    }
    return shown;
}

// The pieces carry what the composite needs to show the pattern: a choice of key or pattern
// changes them without rendering anything.
void CachedLayer::ShowPatternKeys(const View& view, bool atRest) {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        PatternKey key = PieceKey(i);
        if (key == pieces_[i].patternKey) {
            continue;
        }
        // Only the rest image may take the short way; a moving view or the overview is published
        // whole.
        const bool inPlace = atRest && i == 0 && ShowKeyChangeInPlace(view, key);
        pieces_[i].patternKey = std::move(key);
        if (!inPlace) {
            Publish(i);
        }
    }
    // Both pieces now show the selected key, so later areas are counted from here and are known to
    // be complete.
    keyAreas_.clear();
    keyAreasKnown_ = true;
}

// Only the choice of key changed, and the areas it changes are known: the rest image's quad
// stays and they alone are composited anew.
bool CachedLayer::ShowKeyChangeInPlace(const View& view, const PatternKey& key) {
    PatternKey before = pieces_[0].patternKey;
    // With the selection evened out, any difference left means that the pattern, its placement,
    // the ink or the key image changed too, and areas alone would not cover that.
    before.selected = key.selected;
    if (!keyAreasKnown_ || before != key || !before.key) {
        return false;
    }
    const Affine2D toTarget = view.world * SpaceToElement();
    RedrawArea shown;
    for (const Rect& area : keyAreas_) {
        shown.Add(RedrawArea::Covering(toTarget, area));
    }
    shown.ClipTo(ToPixels(view.visible));
    redrawn_.Add(shown);
    return true;
}

Affine2D CachedLayer::SpaceToElement() const {
    Affine2D spaceToElement;
    // Climbs from the pattern space to the element, putting each parent's placement in front of
    // what is gathered so far. With no pattern space, or when it is the element itself, the result
    // is the identity.
    for (const RectTransform* rect = patternSpace_.Get();
         rect && rect->GetGameObject() != GetGameObject();) {
        spaceToElement = Affine2D::TranslateRotateScale(rect->LocalPosition(),
                                                        rect->LocalRotation(), rect->LocalScale()) *
                         spaceToElement;
        const GameObject* parent = rect->GetGameObject()->Parent();
        rect = parent ? RectTransform::Of(parent) : nullptr;
    }
    return spaceToElement;
}

PatternKey CachedLayer::PieceKey(std::size_t index) const {
    const std::shared_ptr<RenderTexture>& key = keys_[index];
    const Capture& capture = index == 0 ? rest_ : overview_;
    // An empty key means that this piece shows no pattern.
    if (!Keyed() || !key || !capture.valid) {
        return {};
    }
    // From texture coordinates to the image's texels, then to the element's space.
    const Affine2D texels =
        Scaling(static_cast<float>(key->Width()), static_cast<float>(key->Height()));
    const Affine2D toElement =
        index == 0 ? rest_.view.world.Inverse() * texels
                   : Affine2D{1, 0, 0, 1, overview_.bounds.x, overview_.bounds.y} *
                         Scaling(1.0f / overviewScale_, 1.0f / overviewScale_) * texels;
    const Affine2D m = toPattern_ * toElement;
    return {key, pattern_, selectedKey_, {m.a, m.b, m.c, m.d, m.tx, m.ty}, ink_};
}

void CachedLayer::Publish(std::size_t index) {
    // Each rebuilt piece gets a new version, by which a consumer can tell it from what it drew
    // before.
    ++pieces_[index].version;
    changed_ = true;
}

void CachedLayer::Release() {
    for (Piece& piece : pieces_) {
        piece.texture.reset();
        piece.mesh.Clear();
        piece.patternMesh.Clear();
        piece.patternAreasOnly = false;
        piece.patternKey = {};
        // Versions go on counting rather than starting over, so a dropped piece is not mistaken
        // for an earlier one.
        ++piece.version;
    }
    keys_ = {};
    rest_ = {};
    overview_ = {};
    overviewTracking_ = false;
    overviewPending_.Clear();
    redrawn_.Clear();
    // Forgetting the last transform makes the next Prepare take the path at rest, which renders a
    // fresh image.
    seen_ = false;
    moving_ = false;
    changed_ = true;
    UiChangeCounter::Touch();
}

void CachedLayer::OnCreate() {
    RectTransform::Ensure(GetGameObject())->Attach(this);
}

void CachedLayer::OnEnable() {
    UiChangeCounter::Touch();
}

void CachedLayer::OnDisable() {
    // A disabled layer holds no images; they are rendered again when Prepare next runs.
    Release();
}

void CachedLayer::OnDestroy() {
    if (RectTransform* rect = RectTransform::Of(GetGameObject())) {
        // The cast gives the null its type, so this picks the Attach that takes a CachedLayer.
        rect->Attach(static_cast<CachedLayer*>(nullptr));
    }
}

}  // namespace tessera
