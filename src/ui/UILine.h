#pragma once

#include <vector>

#include "engine/runtime/Vector2.h"
#include "engine/ui/Graphic.h"

namespace tessera {

// A polyline through points of the element's own space, drawn with round caps and round joins.
class UILine : public Graphic {
public:
    // Scene settings: half the line's width, and the triangles of each cap or join fan.
    float thickness = 1;
    int lineRoundness = 0;

    std::vector<Vector2>& LinePoints() { return linePoints_; }
    const std::vector<Vector2>& LinePoints() const { return linePoints_; }
    // Takes the points in order, dropping a point equal to the one before it.
    void SetPoints(const std::vector<Vector2>& points);
    // Call after changing LinePoints directly.
    void LinePointsUpdated() { SetVerticesDirty(); }

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    void AddFan(Mesh& mesh, Vector2 center, Vector2 direction, float angleDegrees) const;
    void AddTriangle(Mesh& mesh, Vector2 a, Vector2 b, Vector2 c) const;

    std::vector<Vector2> linePoints_;
};

}  // namespace tessera
