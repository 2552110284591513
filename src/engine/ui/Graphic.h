#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/VertexRun.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Rect.h"

namespace tessera {

class Camera;
class Canvas;
class RectTransform;

// Something drawn in a canvas. A graphic builds its mesh in its own element's space only when
// it was marked dirty (or its rectangle changed size), and the canvas reuses that mesh every
// frame until then. Derived graphics fill the mesh in OnPopulateMesh. Each new version of the
// mesh notes what changed, where the graphic knows it, so that whoever keeps a copy of the mesh
// or of what it drew can bring just that part up to date.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    // The colour multiplier a button's tint sets, applied on top of the graphic's colour.
    Color Tint() const { return tint_; }
    void SetTint(Color tint);
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    RectTransform* GetRectTransform() const { return rect_; }
    Canvas* GetCanvas() const;
    // The texture to draw with; null draws the mesh in its vertex colours only.
    virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }
    // Text snaps to whole target pixels so glyphs stay crisp.
    virtual bool SnapsToPixels() const { return false; }
    // The texture holds colours already multiplied by their alpha, as images rendered into a
    // target do; they are blended as such.
    virtual bool PremultipliedTexture() const { return false; }
    // Its vertices' first texture coordinate holds a key value (0: none), which the cached layer
    // it lies in draws its key image with.
    virtual bool DrawsLayerKey() const { return false; }

    void SetVerticesDirty();
    // Marks the mesh for rebuilding when the caller knows that the new mesh draws what the old
    // one drew everywhere outside the area (local units). Marks made before the rebuild add up.
    void SetVerticesDirty(Rect changedArea);
    void SetAllDirty() { SetVerticesDirty(); }
    bool IsDirty() const { return dirty_; }
    // Rebuilds first when dirty. The version changes with every rebuild and every recolouring.
    const Mesh& GetMesh();
    std::uint64_t MeshVersion() const { return meshVersion_; }

    // The local areas outside which the mesh of an earlier version and the current one draw
    // the same; false when that is not known and anything may have changed.
    bool ChangedAreasSince(std::uint64_t version, std::vector<Rect>& areas) const;
    // The vertex runs whose colours (and texture coordinates, with them) are all that changed
    // since an earlier version; false when anything else changed.
    bool RecoloredSince(std::uint64_t version, std::vector<VertexRun>& runs) const;
    // The steps kept for copies to catch up with; at most kMaxChanges entries.
    std::size_t KeptChanges() const { return changes_.size(); }
    // The changed areas and runs remembered, over all versions: enough for every region of a
    // large picture changing at once.
    static constexpr std::size_t kMaxChanges = 4096;

    // Whether the screen point falls inside the element's rectangle.
    virtual bool Raycast(Vector2 screenPoint, const Camera* camera) const;

protected:
    // Default: one quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(Mesh& mesh);
    // Lets a graphic ask for a rebuild on conditions of its own (text: the scale changed).
    virtual bool NeedsRebuild() const { return false; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The canvas's scale factor: target pixels per unit.
    float PixelsPerUnit() const;

    // Vertices of the built mesh to paint in one colour, and give one texture coordinate when
    // set.
    struct VertexPaint {
        VertexRun run;
        Color32 color;
        std::optional<Vector2> uv;
    };
    // Paints vertices of the built mesh in place, as one new version of the mesh, so that
    // copies of the mesh are brought up to date by sending those vertices alone. When the mesh
    // is due for a rebuild anyway, or an effect reshapes it, this marks it for rebuilding
    // instead.
    void RecolorVertices(std::span<const VertexPaint> paints);
    void RecolorVertices(VertexRun run, Color32 color, std::optional<Vector2> uv = std::nullopt);

private:
    // One step from a version of the mesh to the next; a step may have several entries.
    struct MeshChange {
        std::uint64_t version = 0;
        // Unknown: anything may have changed.
        bool known = false;
        Rect area;
        // Empty for a rebuild.
        VertexRun recolored;
    };
    static constexpr std::size_t kMaxPendingAreas = kMaxChanges;

    void Rebuild();
    bool HasMeshEffects() const;
    bool RebuildPending() const;
    void NoteChange(MeshChange change);
    Rect RunBounds(VertexRun run) const;
    // The entries of the steps after the version; false when any of them was forgotten.
    template <class Visit>
    bool ForEachChangeSince(std::uint64_t version, Visit visit) const;

    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    bool dirty_ = true;
    // Whether the pending rebuild may change anything, or only the pending areas.
    bool pendingWhole_ = true;
    std::vector<Rect> pendingAreas_;
    std::uint64_t meshVersion_ = 0;
    std::deque<MeshChange> changes_;
    // The latest version whose step was forgotten, wholly or in part.
    std::uint64_t forgottenVersion_ = 0;
    Rect builtRect_;
    RectTransform* rect_ = nullptr;
    Mesh mesh_;
};

}  // namespace tessera
