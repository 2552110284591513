/*
 * Turns an outline with holes into triangles by linking its points into circular lists of nodes,
 * joining the lists into one loop and cutting corners off that loop until two nodes are left.
 * Nodes refer to each other and to the mesh's vertices by index, so several nodes can stand for
 * one vertex and the node array can grow without breaking links. The steps depend on their order:
 * the rings are linked, the holes bridged, the bucket grid built over the finished loop, and then
 * the ears clipped. The winding matters throughout, since a positive cross product is taken to
 * mean a corner that bulges outward.
 */
#include "builder/Triangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessera {
namespace {

// Twice the area at or below which three points count as in line. Callers that snap their
// points to a fine binary grid get exact orientation tests, so any positive area is real.
constexpr double kFlat = 1e-9;

// One place in a loop. `vertex` indexes the mesh's vertices, while `prev` and `next` index the
// node array; both ends of a bridge have two nodes with the same vertex.
struct Node {
    int vertex;
    int prev;
    int next;
    bool removed = false;
};

class EarClipper {
public:
    EarClipper(const std::vector<Ring>& rings, Triangulator::Mesh& mesh) : mesh_(mesh) {
        for (const Ring& ring : rings) {
            mesh_.vertices.insert(mesh_.vertices.end(), ring.begin(), ring.end());
        }
        // A bridge adds two nodes, one copy for each of its ends.
        nodes_.reserve(mesh_.vertices.size() + 2 * rings.size());
        int offset = 0;
        for (const Ring& ring : rings) {
            ringStarts_.push_back(LinkRing(offset, static_cast<int>(ring.size())));
            // Moves on even when the ring was too short to link, because its points are in the
            // vertex list all the same and later rings must keep matching indices.
            offset += static_cast<int>(ring.size());
        }
    }

    bool Run() {
        // A missing outline, or one with fewer than three points, fails here, whereas a hole that
        // short is merely left out.
        if (ringStarts_.empty() || ringStarts_[0] < 0) {
            return false;
        }
        int start = ringStarts_[0];
        if (!BridgeHoles(start)) {
            return false;
        }
        BuildBuckets(start);
        return ClipEars(start);
    }

private:
    Vec2 At(int node) const { return mesh_.vertices[nodes_[node].vertex]; }
    // Positive at a convex corner, negative at a reflex one and zero where the neighbours are in
    // line with the node.
    double Turn(int node) const {
        return Cross(At(nodes_[node].prev), At(node), At(nodes_[node].next));
    }

    int LinkRing(int offset, int count) {
        if (count < 3) {
            return -1;
        }
        const int first = static_cast<int>(nodes_.size());
        for (int i = 0; i < count; ++i) {
            nodes_.push_back(
                Node{offset + i, first + (i + count - 1) % count, first + (i + 1) % count});
        }
        return first;
    }

    int Copy(int node) {
        // The links stay at -1 until Splice sets them, so a copy must not be walked before that.
        nodes_.push_back(Node{nodes_[node].vertex, -1, -1});
        return static_cast<int>(nodes_.size()) - 1;
    }

    // The node keeps its own links and its place in the buckets; `removed` is what tells IsEar to
    // pass over it.
    void Unlink(int node) {
        nodes_[nodes_[node].prev].next = nodes_[node].next;
        nodes_[nodes_[node].next].prev = nodes_[node].prev;
        nodes_[node].removed = true;
    }

    int RightmostNode(int start) const {
        int best = start;
        int node = start;
        do {
            const Vec2 p = At(node);
            const Vec2 b = At(best);
            if (p.x > b.x || (p.x == b.x && p.y < b.y)) {
                best = node;
            }
            node = nodes_[node].next;
        } while (node != start);
        return best;
    }

    bool BridgeHoles(int outer) {
        std::vector<int> holes;
        for (std::size_t r = 1; r < ringStarts_.size(); ++r) {
            if (ringStarts_[r] >= 0) {
                holes.push_back(RightmostNode(ringStarts_[r]));
            }
        }
        // Rightmost hole first, the lower y on a tie. The ray in FindBridgeTarget sees just the
        // loop that starts at `outer`, so a hole further right has to be part of that loop
        // already, or the bridge could run through it.
        std::sort(holes.begin(), holes.end(), [&](int a, int b) {
            return At(a).x != At(b).x ? At(a).x > At(b).x : At(a).y < At(b).y;
        });
        for (const int hole : holes) {
            const int target = FindBridgeTarget(hole, outer);
            if (target < 0) {
                return false;
            }
            Splice(target, hole);
        }
        return true;
    }

    // Casts a ray from the hole's rightmost point to the right, takes the nearest outline edge it
    // hits, then the point of that edge (or a reflex point in front of it) that the hole can see.
    int FindBridgeTarget(int hole, int outer) const {
        const Vec2 m = At(hole);
        double nearestX = std::numeric_limits<double>::infinity();
        int candidate = -1;
        bool hitsPoint = false;
        int node = outer;
        do {
            const int next = nodes_[node].next;
            const Vec2 a = At(node);
            const Vec2 b = At(next);
            // Level edges are left out, which also avoids dividing by zero; an edge that touches
            // the ray with one end counts. For m = (2, 1) and an edge from (4, 0) to (6, 4), x is
            // 4 + 1 * 2 / 4 = 4.5, and the candidate is the end further right, (6, 4).
            if (a.y != b.y && ((a.y <= m.y && m.y <= b.y) || (b.y <= m.y && m.y <= a.y))) {
                const double x = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
                if (x >= m.x && x < nearestX) {
                    nearestX = x;
                    hitsPoint = a.y == m.y || b.y == m.y;
                    candidate = a.y == m.y ? node : b.y == m.y ? next : a.x > b.x ? node : next;
                }
            }
            node = next;
        } while (node != outer);
        if (candidate < 0) {
            return -1;
        }
        // The ray ends exactly on an outline point, so the ray itself is the bridge and no reflex
        // point needs to be looked for.
        if (hitsPoint) {
            return PickWedge(candidate, m);
        }
        const Vec2 hit{nearestX, m.y};
        const Vec2 p = At(candidate);
        int best = candidate;
        double bestSlope = std::numeric_limits<double>::infinity();
        node = outer;
        do {
            const Vec2 q = At(node);
            // A reflex point inside the triangle of m, the hit and the candidate can block the
            // view to the candidate. The one at the flattest angle to the ray wins: from m = (0,
            // 0), the point (4, 1) with slope 0.25 beats (2, 1) with slope 0.5.
            if (node != candidate && q.x >= m.x && q.x <= p.x && !(q == m) && !(q == p) &&
                InTriangle(m, hit, p, q) && Turn(node) < 0) {
                const double slope = std::abs(q.y - m.y) / std::max(q.x - m.x, 1e-12);
                if (slope < bestSlope && SeesFrom(node, m)) {
                    bestSlope = slope;
                    best = node;
                }
            }
            node = nodes_[node].next;
        } while (node != outer);
        return PickWedge(best, m);
    }

    // Outside means that the signs are mixed, so either winding works, which the bridge search
    // needs because its candidate may lie above or below the ray. Points on the border count as
    // inside.
    static bool InTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
        const double d1 = Cross(a, b, p);
        const double d2 = Cross(b, c, p);
        const double d3 = Cross(c, a, p);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        return !(negative && positive);
    }

    // Whether the direction from `node` toward `p` points into the polygon's inside at `node`.
    bool SeesFrom(int node, Vec2 p) const {
        const Vec2 prev = At(nodes_[node].prev);
        const Vec2 at = At(node);
        const Vec2 next = At(nodes_[node].next);
        // At a convex corner the inside is where both edges have the point on their left; at a
        // reflex corner, being left of one of them is enough.
        if (Cross(prev, at, next) >= 0) {
            return Cross(at, next, p) >= 0 && Cross(prev, at, p) >= 0;
        }
        return Cross(at, next, p) >= 0 || Cross(prev, at, p) >= 0;
    }

    // Several nodes may share the bridge point (earlier bridges end there); the bridge must
    // leave from the one whose corner opens toward the hole.
    int PickWedge(int chosen, Vec2 m) const {
        const Vec2 p = At(chosen);
        int node = chosen;
        do {
            if (At(node) == p && SeesFrom(node, m)) {
                return node;
            }
            node = nodes_[node].next;
        } while (node != chosen);
        return chosen;
    }

    // Opens both loops and closes them into one: outerNode, holeNode, round the hole to holePrev,
    // holeCopy, outerCopy, outerNext. The old neighbours are read before any link changes. A
    // 4-point outline and a 3-point hole become one loop of 9 nodes.
    void Splice(int outerNode, int holeNode) {
        const int outerCopy = Copy(outerNode);
        const int holeCopy = Copy(holeNode);
        const int outerNext = nodes_[outerNode].next;
        const int holePrev = nodes_[holeNode].prev;
        nodes_[outerNode].next = holeNode;
        nodes_[holeNode].prev = outerNode;
        nodes_[holePrev].next = holeCopy;
        nodes_[holeCopy].prev = holePrev;
        nodes_[holeCopy].next = outerCopy;
        nodes_[outerCopy].prev = holeCopy;
        nodes_[outerCopy].next = outerNext;
        nodes_[outerNext].prev = outerCopy;
    }

    void BuildBuckets(int start) {
        double minX = std::numeric_limits<double>::infinity();
        double minY = minX;
        double maxX = -minX;
        double maxY = -minX;
        int count = 0;
        int node = start;
        do {
            const Vec2 p = At(node);
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
            ++count;
            node = nodes_[node].next;
        } while (node != start);
        originX_ = minX;
        originY_ = minY;
        const double span = std::max({maxX - minX, maxY - minY, 1e-9});
        // Aims at about two nodes per cell of a square grid: 200 nodes give 10 columns and 100
        // cells.
        columns_ = std::clamp(static_cast<int>(std::sqrt(count / 2.0)), 1, 256);
        cellSize_ = span / columns_ * (1 + 1e-9);
        buckets_.assign(static_cast<std::size_t>(columns_) * columns_, {});
        node = start;
        do {
            buckets_[Bucket(At(node))].push_back(node);
            node = nodes_[node].next;
        } while (node != start);
    }

    // Clamped so that rounding at the far border cannot give an index outside the grid.
    int Cell(double value, double origin) const {
        return std::clamp(static_cast<int>((value - origin) / cellSize_), 0, columns_ - 1);
    }

    std::size_t Bucket(Vec2 p) const {
        return static_cast<std::size_t>(Cell(p.y, originY_)) * columns_ + Cell(p.x, originX_);
    }

    bool IsEar(int ear) const {
        const int prev = nodes_[ear].prev;
        const int next = nodes_[ear].next;
        const Vec2 a = At(prev);
        const Vec2 b = At(ear);
        const Vec2 c = At(next);
        if (Cross(a, b, c) <= kFlat) {
            return false;
        }
        // A point inside the ear also lies inside the ear's bounding box, so the cells under that
        // box are enough to search.
        const int x0 = Cell(std::min({a.x, b.x, c.x}), originX_);
        const int x1 = Cell(std::max({a.x, b.x, c.x}), originX_);
        const int y0 = Cell(std::min({a.y, b.y, c.y}), originY_);
        const int y1 = Cell(std::max({a.y, b.y, c.y}), originY_);
        for (int cy = y0; cy <= y1; ++cy) {
            for (int cx = x0; cx <= x1; ++cx) {
                for (const int other : buckets_[static_cast<std::size_t>(cy) * columns_ + cx]) {
                    if (nodes_[other].removed || other == prev || other == ear || other == next) {
                        continue;
                    }
                    const Vec2 p = At(other);
                    // Bridge ends have twin nodes at the same position. As InTriangle counts the
                    // border as inside, a twin of a corner would otherwise block the ear.
                    if (p == a || p == b || p == c) {
                        continue;
                    }
                    if (InTriangle(a, b, c, p)) {
                        return false;
                    }
                }
            }
        }
        return true;
    }

    // Drops points that add nothing: repeats, and points in line with both neighbours.
    bool DropFlatPoint(int& start, int& remaining) {
        int node = start;
        do {
            const int next = nodes_[node].next;
            // A fold that runs back over itself is in line too: (0, 0), (2, 0), (1, 0) has a cross
            // product of 0. One point goes per call, without a triangle, and `start` moves to the
            // node after it.
            if (At(node) == At(next) || std::abs(Turn(node)) <= kFlat) {
                start = next == node ? -1 : nodes_[node].next;
                Unlink(node);
                --remaining;
                return true;
            }
            node = next;
        } while (node != start);
        return false;
    }

    bool ClipEars(int start) {
        int remaining = 0;
        int node = start;
        do {
            ++remaining;
            node = nodes_[node].next;
        } while (node != start);

        // `stop` marks where the current lap began. A clipped ear changes its neighbours' corners,
        // so nodes turned down earlier may now be ears and a new lap starts.
        int ear = start;
        int stop = start;
        while (remaining > 2) {
            if (IsEar(ear)) {
                const int prev = nodes_[ear].prev;
                const int next = nodes_[ear].next;
                mesh_.indices.insert(mesh_.indices.end(), {nodes_[prev].vertex, nodes_[ear].vertex,
                                                           nodes_[next].vertex});
                Unlink(ear);
                --remaining;
                ear = next;
                stop = next;
                continue;
            }
            ear = nodes_[ear].next;
            if (ear == stop) {
                // A whole lap found no ear. Dropping a flat point may free one; if there is none
                // to drop, the loop cannot be reduced further.
                if (!DropFlatPoint(ear, remaining)) {
                    return false;
                }
                stop = ear;
            }
        }
        return true;
    }

    Triangulator::Mesh& mesh_;
    std::vector<Node> nodes_;
    // First node of each ring, in the order of the input, or -1 for a ring that was too short.
    std::vector<int> ringStarts_;
    // Node indices per grid cell, row by row. Filled once and not updated as nodes are unlinked.
    std::vector<std::vector<int>> buckets_;
    double originX_ = 0;
    double originY_ = 0;
    double cellSize_ = 1;
    int columns_ = 1;
};

}  // namespace

// After a false result the mesh may still hold the vertices and the triangles cut so far, so its
// content should not be used as a full triangulation.
bool Triangulator::Triangulate(const std::vector<Ring>& rings, Mesh& mesh) {
    // The clipper appends its points but numbers them from zero, so leftover vertices would shift
    // what the indices refer to.
    mesh.vertices.clear();
    mesh.indices.clear();
    return EarClipper(rings, mesh).Run();
}

}  // namespace tessera
