#pragma once

#include "engine/runtime/Color.h"
#include "engine/runtime/Vector2.h"
#include "engine/ui/MeshEffect.h"

namespace tessera {

// Draws the graphic four more times behind itself, shifted diagonally by the distance in the
// outline colour, which reads as an outline around shapes and text.
class Outline final : public MeshEffect {
public:
    Color EffectColor() const { return color_; }
    void SetEffectColor(Color color);
    Vector2 EffectDistance() const { return distance_; }
    void SetEffectDistance(Vector2 distance);
    // The copies take the graphic's own opacity as well as the outline colour's.
    bool UseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool use);

    void ModifyMesh(Mesh& mesh) override;

private:
    Color color_{0, 0, 0, 0.5f};
    Vector2 distance_{1, -1};
    bool useGraphicAlpha_ = true;
};

}  // namespace tessera
