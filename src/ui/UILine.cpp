/*
 * Builds the mesh of a thick polyline: a quad for each segment, a fan at both ends and a fan on
 * the outer side of each turn. SetPoints stores the points and marks the vertices dirty;
 * OnPopulateMesh later rebuilds the whole mesh from what is stored. Fans use thickness as their
 * radius and quads use it as their half width, so their edges meet.
 */
#include "ui/UILine.h"

#include <cmath>
#include <numbers>

#include "engine/render/Color32.h"

namespace tessera {

namespace {
// A zero-length vector comes back as zero instead of being divided by its length.
Vector2 Normalized(Vector2 v) {
    const float length = v.Length();
    return length > 0 ? v / length : Vector2{};
}

// Counter-clockwise for positive angles.
Vector2 Rotated(Vector2 v, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Degrees from the first vector to the second, positive when counter-clockwise: (1, 0) to (0, 1)
// has cross 1 and dot 0, which gives 90.
float SignedAngle(Vector2 from, Vector2 to) {
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = from.x * to.x + from.y * to.y;
    return std::atan2(cross, dot) * 180.0f / std::numbers::pi_v<float>;
}
}  // namespace

void UILine::SetPoints(const std::vector<Vector2>& points) {
    linePoints_.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0 || points[i] != points[i - 1]) {
            linePoints_.push_back(points[i]);
        }
    }
    LinePointsUpdated();
}

void UILine::AddTriangle(Mesh& mesh, Vector2 a, Vector2 b, Vector2 c) const {
    const Color32 color = Color32::From(GetColor());
    const auto first = static_cast<std::uint32_t>(mesh.VertexCount());
    mesh.AddVertex(a, color);
    mesh.AddVertex(b, color);
    mesh.AddVertex(c, color);
    mesh.AddTriangle(first, first + 1, first + 2);
}

// The direction is the middle of the arc. The sweep starts half the angle counter-clockwise of it
// and goes clockwise: 180 degrees with a roundness of 4 runs from +90 to -90 in steps of 45.
void UILine::AddFan(Mesh& mesh, Vector2 center, Vector2 direction, float angleDegrees) const {
    // Without roundness the line has flat ends and unfilled joins.
    if (lineRoundness <= 0) {
        return;
    }
    const Vector2 start = Normalized(Rotated(direction, angleDegrees / 2));
    Vector2 previous = start;
    for (int k = 1; k <= lineRoundness; ++k) {
        const Vector2 next =
            Normalized(Rotated(start, -static_cast<float>(k) * angleDegrees / lineRoundness));
        AddTriangle(mesh, center + previous * thickness, center + next * thickness, center);
        previous = next;
    }
}

void UILine::OnPopulateMesh(Mesh& mesh) {
    mesh.Clear();
    const std::vector<Vector2>& points = linePoints_;
    if (points.size() < 2) {
        return;
    }
    // The cap faces away from the second point, so its half circle lies beyond the start of the
    // line.
    AddFan(mesh, points.front(), Normalized(points[0] - points[1]), 180);
    const Color32 color = Color32::From(GetColor());
    bool drewSegment = false;
    Vector2 previousDirection;
    Vector2 previousNormal;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vector2 start = points[i - 1];
        const Vector2 end = points[i];
        // Points edited through LinePoints can still repeat, and a repeated point has no direction
        // to build a quad from.
        if (start == end) {
            continue;
        }
        const Vector2 direction = Normalized(end - start);
        // The right-hand side of the direction of travel.
        const Vector2 normal = Rotated(direction, -90) * thickness;
        const auto first = static_cast<std::uint32_t>(mesh.VertexCount());
        // The normal points right, so the order is left start, left end, right end, right start;
        // the two triangles share the diagonal from left start to right end.
        mesh.AddVertex(start - normal, color);
        mesh.AddVertex(end - normal, color);
        mesh.AddVertex(end + normal, color);
        mesh.AddVertex(start + normal, color);
        mesh.AddTriangle(first, first + 1, first + 2);
        mesh.AddTriangle(first + 2, first + 3, first);
        if (drewSegment) {
            const float turn = SignedAngle(previousDirection, direction);
            if (turn != 0) {
                // A left turn opens a gap on the right-hand side, a right turn on the left.
                const float side = turn > 0 ? 1.0f : -1.0f;
                // Going right and then up is a left turn. The unit normals (0, -1) and (1, 0)
                // average to (0.5, -0.5), which points at the outer corner, and the fan spans the
                // 90 degrees between them.
                const Vector2 outer = (previousNormal + normal) * (0.5f * side);
                AddFan(mesh, start, Normalized(outer), std::abs(turn));
            }
        }
        drewSegment = true;
        previousDirection = direction;
        previousNormal = normal;
    }
    const std::size_t last = points.size() - 1;
    AddFan(mesh, points[last], Normalized(points[last] - points[last - 1]), 180);
}

}  // namespace tessera
