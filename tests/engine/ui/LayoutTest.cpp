/*
 * Checks where layout groups put the children of a container and how large they make them. Each
 * test builds a container on the fixture's canvas, adds a layout component and children, has a
 * layout pass run and then compares exact corners and sizes. Coordinates grow upwards, so a stack
 * that starts at the top shows falling y values. The tests force the rebuild themselves except for
 * the last one, which leaves it to the platform's frame.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace tessera::testing {
namespace {

class LayoutTest : public UiFixture {
protected:
    // Lower-left corners of the children in the container's own space.
    std::vector<Vector2> Corners(RectTransform* container) {
        std::vector<Vector2> corners;
        // One conversion serves the whole loop, as nothing moves the container while its children
        // are read.
        const Affine2D toLocal = container->WorldToLocal();
        for (const auto& child : container->GetGameObject()->Children()) {
            // Inactive children leave no gap in the result, so an index counts active children
            // only.
            if (child->ActiveSelf()) {
                corners.push_back(toLocal.Apply(RectTransform::Of(child.get())->WorldCorners()[0]));
            }
        }
        return corners;
    }
    RectTransform* Container(float w, float h) {
        RectTransform* rect = Box(canvasObject, "container", 0, 0, w, h);
        // With the pivot at the lower-left corner, local (0, 0) is that corner and the top edge
        // lies at y = h, which is what the expected corners are written against.
        rect->SetPivot({0, 0});
        return rect;
    }
    // The children all start at the same spot, so any difference between their corners afterwards
    // comes from the layout.
    void AddChildren(RectTransform* container, int count, Vector2 size) {
        for (int i = 0; i < count; ++i) {
            Box(container->GetGameObject(), "child", 0, 0, size.x, size.y);
        }
    }
};

TEST_F(LayoutTest, VerticalStacksFromTheTopWithPaddingAndSpacing) {
    RectTransform* container = Container(200, 300);
    auto* layout = container->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding({10, 0, 20, 0});
    layout->SetSpacing(5);
    AddChildren(container, 3, {50, 40});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
    // The top edge is 300 and the top padding 20, so the first child spans 280 to 240. Each next
    // one lies 40 + 5 lower: 195, then 150. The left padding gives x = 10.
    EXPECT_EQ(Corners(container), (std::vector<Vector2>{{10, 240}, {10, 195}, {10, 150}}));
    EXPECT_EQ(layout->PreferredSize(Axis::Vertical), 20 + 3 * 40 + 2 * 5);
}

TEST_F(LayoutTest, HorizontalAlignmentAndControlledSizes) {
    struct Case {
        TextAnchor alignment;
        // Switches both control and force-expand, on both axes.
        bool control;
        std::vector<Vector2> expected;
        float childWidth;
    };
    // Two 20-wide children and a gap of 10 take 50 x 40 of the 120 x 100 container, which leaves
    // 70 x 60 free. Centring puts half of that before the content (35, 30), and lower right puts
    // all 70 on the left. Controlled children get (120 - 10) / 2 = 55 each, so the second starts
    // at 65, and they fill the height down to y = 0.
    const Case cases[] = {
        {TextAnchor::UpperLeft, false, {{0, 60}, {30, 60}}, 20},
        {TextAnchor::MiddleCenter, false, {{35, 30}, {65, 30}}, 20},
        {TextAnchor::LowerRight, false, {{70, 0}, {100, 0}}, 20},
        // Controlled and force-expanded, two children share the width minus the spacing.
        {TextAnchor::UpperLeft, true, {{0, 0}, {65, 0}}, 55},
    };
    for (const Case& c : cases) {
        RectTransform* container = Container(120, 100);
        auto* layout = container->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        layout->SetSpacing(10);
        layout->SetChildAlignment(c.alignment);
        layout->SetChildControlsSize(c.control, c.control);
        // Set for the false cases too, so that no expected value rests on the group's defaults.
        layout->SetChildForceExpand(c.control, c.control);
        AddChildren(container, 2, {20, 40});
        LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
        EXPECT_EQ(Corners(container), c.expected) << static_cast<int>(c.alignment);
        EXPECT_EQ(RectTransform::Of(container->GetGameObject()->Children()[0].get())->Size().x,
                  c.childWidth);
        // The container stays under the canvas when the next case builds its own, so it is
        // switched off first.
        container->GetGameObject()->SetActive(false);
    }
}

TEST_F(LayoutTest, LayoutElementsAndFlexibleSpace) {
    RectTransform* container = Container(300, 50);
    auto* layout = container->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetChildControlsSize(true, true);
    // Children without a size of their own make the widths below come from the layout elements
    // alone.
    AddChildren(container, 3, {0, 0});
    const auto& children = container->GetGameObject()->Children();
    auto* fixed = children[0]->AddComponent<LayoutElement>();
    fixed->SetPreferredSize(Axis::Horizontal, 60);
    auto* flexible = children[1]->AddComponent<LayoutElement>();
    flexible->SetPreferredSize(Axis::Horizontal, 40);
    flexible->SetFlexibleSize(Axis::Horizontal, 1);
    children[2]->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
    EXPECT_EQ(RectTransform::Of(children[0].get())->Size().x, 60);
    // The preferred widths 60 and 40 leave 200 of the 300. Only this child has a flexible size, so
    // it takes the whole rest: 40 + 200.
    EXPECT_EQ(RectTransform::Of(children[1].get())->Size().x, 240);
    EXPECT_EQ(RectTransform::Of(children[2].get())->Size().x, 0);
}

TEST_F(LayoutTest, GridWithFixedColumnOrRowCount) {
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        std::vector<Vector2> expected;
    };
    // The first row's corner is at 110 - 5 - 30 = 75 and the next one 35 lower. Columns start at
    // 5, 40 and 75. A fixed row count keeps all three cells in one row even though the third runs
    // past the 80-wide container. Flexible wraps by width: two cells need 65 of the 70 inside the
    // padding, three would need 100.
    const Case cases[] = {
        {GridLayoutGroup::Constraint::FixedColumnCount, 2, {{5, 75}, {40, 75}, {5, 40}}},
        {GridLayoutGroup::Constraint::FixedRowCount, 1, {{5, 75}, {40, 75}, {75, 75}}},
        {GridLayoutGroup::Constraint::Flexible, 1, {{5, 75}, {40, 75}, {5, 40}}},
    };
    for (const Case& c : cases) {
        RectTransform* container = Container(80, 110);
        auto* grid = container->GetGameObject()->AddComponent<GridLayoutGroup>();
        grid->SetPadding({5, 5, 5, 5});
        grid->SetCellSize({30, 30});
        grid->SetSpacing({5, 5});
        grid->SetConstraint(c.constraint, c.count);
        AddChildren(container, 3, {1, 1});
        LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
        EXPECT_EQ(Corners(container), c.expected) << static_cast<int>(c.constraint);
        container->GetGameObject()->SetActive(false);
    }
}

TEST_F(LayoutTest, FitterSizesNestedLayoutsToTheirContentInOnePass) {
    RectTransform* list = Container(200, 10);
    // A top pivot keeps the upper edge in place, so the fitted list grows downwards from its
    // initial height of 10.
    list->SetPivot({0, 1});
    auto* column = list->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(4);
    column->SetChildControlsSize(true, true);
    list->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 5; ++i) {
        RectTransform* row = Box(list->GetGameObject(), "row", 0, 0, 0, 0);
        auto* rowLayout = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        rowLayout->SetPadding({0, 0, 3, 3});
        AddChildren(row, 2, {30, 20.0f + i});
    }
    // The single call has to settle both levels: the rows' heights come from their children, and
    // the list's height comes from the rows.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    // Rows are 26..30 high: the tallest child plus padding.
    EXPECT_EQ(list->Size().y, 26 + 27 + 28 + 29 + 30 + 4 * 4);
    const auto& rows = list->GetGameObject()->Children();
    // The last row is as wide as its two 30-wide children, not stretched to the list's 200.
    EXPECT_EQ(RectTransform::Of(rows[4].get())->Size(), (Vector2{60, 30}));
}

TEST_F(LayoutTest, FramePassRunsOnlyAfterChanges) {
    RectTransform* container = Container(100, 100);
    container->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    AddChildren(container, 1, {10, 10});
    platform.RunFrame();
    RectTransform* child = RectTransform::Of(container->GetGameObject()->Children()[0].get());
    // The child was created at (0, 0), so a corner at 100 - 10 = 90 shows that the frame alone ran
    // the layout.
    EXPECT_EQ(Corners(container)[0], (Vector2{0, 90}));
    // The size change is all the next frame gets to go by; no rebuild is asked for. The corner
    // then drops to 100 - 30 = 70.
    child->SetSizeDelta({10, 30});
    platform.RunFrame();
    EXPECT_EQ(Corners(container)[0], (Vector2{0, 70}));
}

}  // namespace
}  // namespace tessera::testing
