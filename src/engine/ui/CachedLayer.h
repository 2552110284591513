#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/PatternKey.h"
#include "engine/render/PixelRect.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/WeakHandle.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RedrawArea.h"
#include "engine/ui/SubtreeRender.h"

namespace tessera {

class Canvas;
class RectTransform;
class Renderer;
class Texture;

// Keeps what an element and everything below it draw as images, so that a large, mostly still
// drawing that is panned and zoomed costs a textured quad a frame instead of all its triangles.
//
// At rest the subtree is rendered, anti-aliased, into an image laid exactly over the target and
// shown pixel for pixel, which is what drawing the subtree directly shows. While the element
// moves the images move with it: the rest image where it still covers the view, and an overview
// of the whole element at a bounded resolution for what comes into view. Changes inside the
// subtree made while it moves show once it comes to rest, when it is rendered afresh. A change
// at rest renders again only the rectangles the changed graphics say they reach, when they can
// tell, into the kept image, which then matches a whole render pixel for pixel. Only what
// lies inside the element's rectangle is kept; an opaque graphic on the element itself makes
// the layer composite exactly.
//
// Given a pattern, the layer also keeps a key image beside each image, drawn with the keys of
// the subtree's key graphics, and shows the pattern over the white of the areas whose key is the
// selected one: choosing another key costs the composite, not a render.
class CachedLayer final : public Component {
public:
    static constexpr int kDefaultAntiAliasing = 4;
    static constexpr int kDefaultOverviewMaxSide = 768;

    CachedLayer();
    ~CachedLayer() override;

    // Quads in target pixels over one of the layer's images, whose colours are premultiplied.
    struct Piece {
        std::shared_ptr<RenderTexture> texture;
        Mesh mesh;
        std::uint64_t version = 0;
        PatternKey patternKey;
        // When set, the pattern can show only within the quads of `patternMesh`: the mesh is
        // drawn without the pattern and they over it with it, which costs the pattern only where
        // it may show.
        bool patternAreasOnly = false;
        Mesh patternMesh;
    };

    int AntiAliasing() const { return antiAliasing_; }
    void SetAntiAliasing(int samples);
    // Set when a graphic on the element covers its rectangle opaquely: the images then replace
    // what lies below instead of blending over it, which is cheaper.
    bool IsOpaque() const { return opaque_; }
    void SetOpaque(bool opaque);
    // The overview's longer side, in pixels, at most.
    int OverviewMaxSide() const { return overviewMaxSide_; }
    void SetOverviewMaxSide(int pixels);
    // The pattern shown over the keyed areas: `space` is an element of the subtree and the map
    // takes its local space to the pattern's texture coordinates; `ink` is the colour drawn over
    // the white that stays on top. Null keeps no key images.
    void SetPattern(std::shared_ptr<Texture> pattern, RectTransform* space,
                    const Affine2D& spaceToPattern, Color ink);
    // The key whose areas show the pattern; 0 shows it nowhere. Given the areas, in the pattern
    // space's local units, outside which neither the key before nor the new one lies, only they
    // are composited anew at rest; without them all of the layer is.
    int SelectedKey() const { return selectedKey_; }
    void SelectKey(int key);
    void SelectKey(int key, std::span<const Rect> changedAreas);
    // The areas, in the same units, outside which the selected key does not lie: while the layer
    // moves, only they are composited through the pattern. A choice of key forgets them.
    void ShowKeyAreas(std::span<const Rect> keyAreas);

    // Times the subtree was rendered at rest and for the overview.
    int RestRenders() const { return restRenders_; }
    int OverviewRenders() const { return overviewRenders_; }
    // Times the overview was brought up to date by rendering again only what changed at rest
    // since it was made, instead of all of it.
    int PartialOverviewRenders() const { return partialOverviewRenders_; }
    // Times changed parts of the rest image were rendered again instead of all of it.
    int PartialRenders() const { return partialRenders_; }

    // Called by the canvas batcher when its walk reaches the element: brings the images and
    // their quads up to date. False when nothing renders, and the subtree is drawn directly.
    bool Prepare(const Canvas& canvas, bool clipped, Rect clip);
    std::span<const Piece> Pieces() const { return pieces_; }
    // Whether the pieces changed since the last call.
    bool TakeChange();
    // Adds the target pixels rendered again inside the unchanged pieces since the last call.
    void TakeRedrawn(RedrawArea& into);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // What one graphic of the subtree draws, relative to the element.
    struct Part {
        const Mesh* mesh = nullptr;
        std::uint64_t meshVersion = 0;
        Affine2D local;
        Color tint;
        float alpha = 1;
        const Texture* texture = nullptr;

        friend bool operator==(const Part&, const Part&) = default;
    };
    struct View {
        Affine2D world;
        Rect visible;
        Vector2 targetSize;

        friend bool operator==(const View&, const View&) = default;
    };
    struct Capture {
        bool valid = false;
        std::vector<Part> content;
        View view;
        // The element's rectangle in its own space.
        Rect bounds;
    };

    void Describe(const RectTransform& rect, const Affine2D& local, float alpha);
    bool RestCurrent(const View& view) const;
    bool Keyed() const { return pattern_ != nullptr; }
    void RenderRest(Renderer& renderer, const View& view, Rect bounds);
    void RenderRestKey(Renderer& renderer, const View& view);
    bool RenderRestChanges(Renderer& renderer, const View& view, Rect bounds);
    void RenderOverview(Renderer& renderer, const View& view, Rect bounds);
    // Equal but for the rounding that moving the element leaves in its children's places.
    static bool SameDrawing(const std::vector<Part>& a, const std::vector<Part>& b);
    void NoteOverviewChanges(const View& view, const RedrawArea& changed);
    void RenderOverviewKey(Renderer& renderer, int width, int height, bool patchable);
    bool OverviewPatchable(Rect bounds, float scale, int width, int height) const;
    std::vector<Rect> Uncovered(const View& view) const;
    void ComposeAtRest(const View& view);
    void ComposeMoving(const View& view, const std::vector<Rect>& uncovered);
    std::vector<Rect> SelectedAreasShown(const View& view) const;
    void Publish(std::size_t index);
    void ShowPatternKeys(const View& view, bool atRest);
    bool ShowKeyChangeInPlace(const View& view, const PatternKey& key);
    PatternKey PieceKey(std::size_t index) const;
    // From the pattern's space to the element's, through the placements down to the space.
    Affine2D SpaceToElement() const;
    void Release();

    int antiAliasing_ = kDefaultAntiAliasing;
    int overviewMaxSide_ = kDefaultOverviewMaxSide;
    bool opaque_ = false;
    int restRenders_ = 0;
    int overviewRenders_ = 0;
    int partialRenders_ = 0;
    int partialOverviewRenders_ = 0;
    std::uint64_t renders_ = 0;

    std::vector<Part> content_;
    Capture rest_;
    Capture overview_;
    SubtreeRender restRender_;
    SubtreeRender overviewRender_;
    // Beside the rest image and the overview, texel for texel.
    std::array<std::shared_ptr<RenderTexture>, 2> keys_;
    std::shared_ptr<Texture> pattern_;
    WeakHandle<RectTransform> patternSpace_;
    Affine2D spaceToPattern_;
    Affine2D toPattern_;
    Color ink_;
    int selectedKey_ = 0;
    // Where the key choices since the last composite change what is shown, when all of them
    // told.
    std::vector<Rect> keyAreas_;
    bool keyAreasKnown_ = true;
    // Where the selected key lies, when the choice told.
    std::vector<Rect> selectedAreas_;
    bool selectedAreasKnown_ = false;
    bool selectedAreasChanged_ = false;
    Affine2D lastWorld_;
    bool seen_ = false;
    bool moving_ = false;
    // Whether this motion already brought the overview up to date.
    bool overviewChecked_ = false;
    // Overview pixels per unit of the element.
    float overviewScale_ = 1;
    // While tracking, the overview with the pending pixels rendered again shows the tracked
    // content: every change since the overview was made was rendered at rest in parts, and the
    // parts are pending here in overview pixels.
    bool overviewTracking_ = false;
    std::vector<Part> overviewTracked_;
    RedrawArea overviewPending_;

    std::array<Piece, 2> pieces_;
    bool changed_ = false;
    RedrawArea redrawn_;
    std::uint64_t composedRenders_ = 0;
    View composedView_;
    bool composedMoving_ = false;
};

}  // namespace tessera
