#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Color32.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Vector2.h"

namespace tessera {

// A shape as its signed distance: negative inside, positive outside, in design units where the
// canvas spans 0 to 1 on both axes (y upward).
using ShapeDistance = std::function<float(Vector2 point)>;

// Paints shapes given by their distance functions into a square texture, each edge covered in
// proportion to how far it runs through the pixel, so icons are anti-aliased at any size.
class IconPainter {
public:
    IconPainter(int size, std::string name);

    // Composites the shape in the colour over what is painted already.
    void Fill(const ShapeDistance& shape, Color32 color);
    std::shared_ptr<Texture2D> Finish();

    // Distance functions of the few shapes icons are made of.
    static ShapeDistance Circle(Vector2 center, float radius);
    static ShapeDistance Ring(Vector2 center, float radius, float thickness);
    static ShapeDistance Box(Vector2 center, Vector2 halfSize, float cornerRadius);
    // A stroke from a to b with round caps.
    static ShapeDistance Stroke(Vector2 a, Vector2 b, float thickness);
    static ShapeDistance Union(ShapeDistance a, ShapeDistance b);
    static ShapeDistance Subtract(ShapeDistance from, ShapeDistance cut);
    static ShapeDistance Intersect(ShapeDistance a, ShapeDistance b);
    // The half-plane above y (or below it when `above` is false).
    static ShapeDistance HalfPlaneY(float y, bool above);

private:
    int size_;
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace tessera
