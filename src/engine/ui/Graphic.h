#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Rect.h"

namespace tessera {

class Camera;
class Canvas;
class RectTransform;

// Something drawn in a canvas. A graphic builds its mesh in its own element's space only when
// it was marked dirty (or its rectangle changed size), and the canvas reuses that mesh every
// frame until then. Derived graphics fill the mesh in OnPopulateMesh.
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

    void SetVerticesDirty();
    void SetAllDirty() { SetVerticesDirty(); }
    bool IsDirty() const { return dirty_; }
    // Rebuilds first when dirty. The version changes with every rebuild.
    const Mesh& GetMesh();
    std::uint64_t MeshVersion() const { return meshVersion_; }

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

private:
    void Rebuild();

    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    bool dirty_ = true;
    std::uint64_t meshVersion_ = 0;
    Rect builtRect_;
    RectTransform* rect_ = nullptr;
    Mesh mesh_;
};

}  // namespace tessera
