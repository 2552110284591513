/*
 * Caches one mesh per graphic and keeps a numbered log of how each version differs from the one
 * before. Changes mark the mesh dirty, in whole or by area, and GetMesh rebuilds it on demand;
 * RecolorVertices paints the built mesh in place when no rebuild is due. Both paths raise
 * meshVersion_ and record the step through NoteChange, and ChangedAreasSince and RecoloredSince
 * read that log for holders of an older copy. UiChangeCounter is touched whenever the graphic is
 * marked, tinted, repainted or disabled.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiChangeCounter.h"

namespace tessera {

void Graphic::SetColor(Color color) {
    if (color_ != color) {
        color_ = color;
        SetVerticesDirty();
    }
}

// The default mesh does not contain the tint, so a new one needs no rebuild, only a touch of the
// change counter.
void Graphic::SetTint(Color tint) {
    if (tint_ != tint) {
        tint_ = tint;
        UiChangeCounter::Touch();
    }
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Enclosing(GetGameObject());
}

float Graphic::PixelsPerUnit() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

void Graphic::SetVerticesDirty() {
    dirty_ = true;
    // A whole mark outranks area marks: those collected so far are dropped, and later ones are
    // ignored until the rebuild.
    pendingWhole_ = true;
    pendingAreas_.clear();
    UiChangeCounter::Touch();
}

void Graphic::SetVerticesDirty(Rect changedArea) {
    // The first mark since the last rebuild starts a fresh collection of areas. When the mesh is
    // already dirty, the earlier marks, whole or by area, must stay in force.
    if (!dirty_) {
        pendingWhole_ = false;
        pendingAreas_.clear();
    }
    dirty_ = true;
    if (!pendingWhole_) {
        pendingAreas_.push_back(changedArea);
    }
    // Many small areas cost more to redraw one by one than their bounds at once.
    if (pendingAreas_.size() > kMaxPendingAreas) {
        // Reached with the 4097th area: all of them fold into one bounding rectangle, and later
        // marks are appended after it.
        Rect all = pendingAreas_.front();
        for (const Rect& area : pendingAreas_) {
            all =
                Rect::MinMax(std::min(all.x, area.x), std::min(all.y, area.y),
                             std::max(all.XMax(), area.XMax()), std::max(all.YMax(), area.YMax()));
        }
        pendingAreas_ = {all};
    }
    UiChangeCounter::Touch();
}

// A resized rectangle and a subclass's own condition set no flag, so they are tested here each
// time; dirty_ alone does not tell whether the mesh is current.
bool Graphic::RebuildPending() const {
    return dirty_ || rect_->GetRect() != builtRect_ || NeedsRebuild();
}

const Mesh& Graphic::GetMesh() {
    if (RebuildPending()) {
        Rebuild();
    }
    return mesh_;
}

bool Graphic::HasMeshEffects() const {
    for (const auto& component : GetGameObject()->Components()) {
        // Must stay the same test as in Rebuild's effect loop, or a mesh that an effect reshaped
        // could be painted or logged as if it were untouched.
        if (auto* effect = dynamic_cast<MeshEffect*>(component.get());
            effect && !effect->IsDestroyed()) {
            return true;
        }
    }
    return false;
}

void Graphic::Rebuild() {
    // What the marks promise holds only for a rebuild they alone asked for.
    const bool limited = dirty_ && !pendingWhole_ && rect_->GetRect() == builtRect_ &&
                         !NeedsRebuild() && !HasMeshEffects();
    // Has to follow the computation of limited, which compares against the rectangle of the
    // previous build.
    builtRect_ = rect_->GetRect();
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    // Effects run in component order, each working on the mesh the one before it left.
    for (const auto& component : GetGameObject()->Components()) {
        if (auto* effect = dynamic_cast<MeshEffect*>(component.get());
            effect && !effect->IsDestroyed()) {
            effect->ModifyMesh(mesh_);
        }
    }
    dirty_ = false;
    ++meshVersion_;
    if (limited) {
        // Three areas become three entries with one version number, which together form a single
        // step. There is at least one, as a dirty mesh without a whole mark has a pending area.
        for (const Rect& area : pendingAreas_) {
            NoteChange({meshVersion_, true, area, {}});
        }
    } else {
        NoteChange({meshVersion_, false, {}, {}});
    }
    pendingWhole_ = false;
    pendingAreas_.clear();
}

void Graphic::RecolorVertices(VertexRun run, Color32 color, std::optional<Vector2> uv) {
    const VertexPaint paint{run, color, uv};
    RecolorVertices(std::span(&paint, 1));
}

void Graphic::RecolorVertices(std::span<const VertexPaint> paints) {
    const std::size_t vertexCount = mesh_.Vertices().size();
    bool any = false;
    for (const VertexPaint& paint : paints) {
        if (paint.run.count == 0) {
            continue;
        }
        // Every run is checked before any vertex is written. With 8 vertices, a run of 3 starting
        // at 6 ends at 9, so the whole call gives way to a full rebuild.
        if (static_cast<std::size_t>(paint.run.first) + paint.run.count > vertexCount) {
            SetVerticesDirty();
            return;
        }
        any = true;
    }
    if (!any) {
        return;
    }
    // An effect may have moved or added vertices, so run indices need not match the final mesh.
    if (HasMeshEffects()) {
        SetVerticesDirty();
        return;
    }
    // Only the areas are kept here and the paints are dropped: the caller's new colours must come
    // out of OnPopulateMesh at the coming rebuild.
    if (RebuildPending()) {
        for (const VertexPaint& paint : paints) {
            if (paint.run.count > 0) {
                SetVerticesDirty(RunBounds(paint.run));
            }
        }
        return;
    }
    ++meshVersion_;
    std::vector<Vertex>& vertices = mesh_.Vertices();
    for (const VertexPaint& paint : paints) {
        const VertexRun run = paint.run;
        if (run.count == 0) {
            continue;
        }
        for (std::uint32_t i = run.first; i < run.first + run.count; ++i) {
            vertices[i].color = paint.color;
            vertices[i].uv = paint.uv.value_or(vertices[i].uv);
        }
        NoteChange({meshVersion_, true, RunBounds(run), run});
    }
    UiChangeCounter::Touch();
}

// Needs a non-empty run inside the mesh, as it reads the first vertex unchecked; RecolorVertices
// makes sure of both.
Rect Graphic::RunBounds(VertexRun run) const {
    const std::vector<Vertex>& vertices = mesh_.Vertices();
    Vector2 min = vertices[run.first].position;
    Vector2 max = min;
    for (std::uint32_t i = run.first; i < run.first + run.count; ++i) {
        const Vector2 p = vertices[i].position;
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return Rect::MinMax(min.x, min.y, max.x, max.y);
}

void Graphic::NoteChange(MeshChange change) {
    // After a step that may have changed anything, whoever is behind it refreshes in full
    // whatever came before, so what came before need not be kept.
    if (!change.known) {
        changes_.clear();
    }
    changes_.push_back(change);
    // Whole steps are forgotten; a step that outgrows the list on its own is forgotten too.
    while (changes_.size() > kMaxChanges) {
        const std::uint64_t oldest = changes_.front().version;
        while (!changes_.empty() && changes_.front().version == oldest) {
            changes_.pop_front();
        }
        // More entries of this same step may still be appended afterwards. The mark keeps the step
        // known as incomplete, so a copy from before it is refused.
        forgottenVersion_ = std::max(forgottenVersion_, oldest);
    }
}

template <class Visit>
bool Graphic::ForEachChangeSince(std::uint64_t version, Visit visit) const {
    if (version == meshVersion_) {
        return true;
    }
    // With forgottenVersion_ at 7, a copy at 7 needs only steps from 8 on and can be served, while
    // one at 6 is refused. The front test catches steps dropped by clear: if the log starts at 10,
    // a copy at 8 lacks step 9.
    if (version > meshVersion_ || version < forgottenVersion_ || changes_.empty() ||
        changes_.front().version > version + 1) {
        return false;
    }
    for (const MeshChange& change : changes_) {
        if (change.version > version && !visit(change)) {
            return false;
        }
    }
    return true;
}

// Appends to areas without clearing it, and may already have added some when it returns false.
bool Graphic::ChangedAreasSince(std::uint64_t version, std::vector<Rect>& areas) const {
    return ForEachChangeSince(version, [&](const MeshChange& change) {
        areas.push_back(change.area);
        return change.known;
    });
}

bool Graphic::RecoloredSince(std::uint64_t version, std::vector<VertexRun>& runs) const {
    return ForEachChangeSince(version, [&](const MeshChange& change) {
        runs.push_back(change.recolored);
        // A rebuild's entry has an empty run, so the walk ends there with false.
        return change.recolored.count > 0;
    });
}

void Graphic::OnPopulateMesh(Mesh& mesh) {
    const Rect r = rect_->GetRect();
    const Color32 color = Color32::From(color_);
    mesh.AddQuad({{r.x, r.YMax()}, color, {0, 1}}, {{r.XMax(), r.YMax()}, color, {1, 1}},
                 {{r.XMax(), r.y}, color, {1, 0}}, {{r.x, r.y}, color, {0, 0}});
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* camera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(*rect_, screenPoint, camera);
}

void Graphic::OnCreate() {
    // The rectangle and mesh methods use rect_ without a null check, so this must run before them.
    rect_ = RectTransform::Ensure(GetGameObject());
    rect_->Attach(this);
}

void Graphic::OnEnable() {
    SetVerticesDirty();
}

void Graphic::OnDisable() {
    UiChangeCounter::Touch();
}

void Graphic::OnDestroy() {
    // Looks the transform up again and does nothing if there is none. The typed null selects the
    // Attach that takes a graphic.
    if (RectTransform* rect = RectTransform::Of(GetGameObject())) {
        rect->Attach(static_cast<Graphic*>(nullptr));
    }
}

}  // namespace tessera
