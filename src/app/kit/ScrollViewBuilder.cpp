/*
 * Builds scroll views as three nested elements: the scrolling view, a clipped viewport and the
 * content. Frame makes and wires these; each public builder then locks one scroll direction, pins
 * the content to the edge where scrolling starts and adds a layout group with a size fitter. The
 * group works out the space its items need, and the fitter gives the content that size along the
 * scrolling axis.
 */
#include "app/kit/ScrollViewBuilder.h"

#include "app/kit/TouchArea.h"
#include "app/kit/UiBuilder.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace tessera {

namespace {
// The scroll view, its clipped viewport and an empty content placed by the caller. The viewport
// takes touches itself, so that a drag anywhere in it, also between items, scrolls.
ScrollViewParts Frame(GameObject* parent, const std::string& name, const Placement& placement) {
    // The grid, row and column pointers stay null here; each public builder sets just the one it
    // uses, so callers must read the matching field.
    ScrollViewParts parts;
    GameObject* view = UiBuilder::Element(parent, name, placement)->GetGameObject();
    parts.scroll = view->AddComponent<ScrollRect>();
    parts.viewport = UiBuilder::Element(view, "viewport");
    GameObject* viewport = parts.viewport->GetGameObject();
    viewport->AddComponent<RectMask2D>();
    viewport->AddComponent<TouchArea>();
    parts.content = UiBuilder::Element(viewport, "content");
    parts.scroll->SetViewport(parts.viewport);
    parts.scroll->SetContent(parts.content);
    return parts;
}
}  // namespace

ScrollViewParts ScrollViewBuilder::VerticalGrid(GameObject* parent, const std::string& name,
                                                const Placement& placement, int columns,
                                                Vector2 cellSize, Vector2 spacing,
                                                RectOffset padding) {
    ScrollViewParts parts = Frame(parent, name, placement);
    parts.scroll->SetHorizontal(false);
    // Full width, hanging from the top; its height follows the rows.
    Placement::Top(0).ApplyTo(*parts.content);
    GameObject* content = parts.content->GetGameObject();
    parts.grid = content->AddComponent<GridLayoutGroup>();
    // The column count is fixed, so rows grow with the items: ten items in three columns make four
    // rows, and the height follows from four cells and three gaps.
    parts.grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, columns);
    parts.grid->SetCellSize(cellSize);
    parts.grid->SetSpacing(spacing);
    parts.grid->SetPadding(padding);
    parts.grid->SetChildAlignment(TextAnchor::UpperLeft);
    // Only the height is fitted; the width stays with the anchors, which stretch across the
    // viewport.
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    return parts;
}

ScrollViewParts ScrollViewBuilder::HorizontalRow(GameObject* parent, const std::string& name,
                                                 const Placement& placement, float spacing,
                                                 RectOffset padding) {
    ScrollViewParts parts = Frame(parent, name, placement);
    parts.scroll->SetVertical(false);
    // Full height, starting at the left; its width follows the items.
    Placement::Left(0).ApplyTo(*parts.content);
    GameObject* content = parts.content->GetGameObject();
    parts.row = content->AddComponent<HorizontalLayoutGroup>();
    parts.row->SetSpacing(spacing);
    parts.row->SetPadding(padding);
    parts.row->SetChildAlignment(TextAnchor::MiddleLeft);
    // Placement::Left puts the pivot on the left edge, so the fitted width grows to the right and
    // the first item stays put.
    content->AddComponent<ContentSizeFitter>()->SetHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    return parts;
}

ScrollViewParts ScrollViewBuilder::VerticalList(GameObject* parent, const std::string& name,
                                                const Placement& placement, float spacing,
                                                RectOffset padding) {
    ScrollViewParts parts = Frame(parent, name, placement);
    parts.scroll->SetHorizontal(false);
    // The zero height is only a start. With the pivot on the top edge, the content grows downward
    // as items are added.
    Placement::Top(0).ApplyTo(*parts.content);
    GameObject* content = parts.content->GetGameObject();
    parts.column = content->AddComponent<VerticalLayoutGroup>();
    parts.column->SetSpacing(spacing);
    parts.column->SetPadding(padding);
    parts.column->SetChildAlignment(TextAnchor::UpperLeft);
    parts.column->SetChildControlsSize(true, true);
    // Spare width goes to the items so that they span the list, but spare height does not, so each
    // keeps the height it asks for.
    parts.column->SetChildForceExpand(true, false);
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    return parts;
}

}  // namespace tessera
