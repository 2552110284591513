/*
 * Pins down the arithmetic of rectangles on a canvas: how anchors, pivot, position and size give a
 * rectangle, how scale and rotation carry over to children, and how screen points and screen sizes
 * are mapped. The tests place elements under a parent whose lower-left corner and scale are known,
 * change one set of values and compare local and world results. Most of them need no frame, since
 * the values are read straight back after being set; the canvas scaler's effect on the canvas is
 * the exception.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Display.h"
#include "engine/ui/RectTransformUtility.h"

namespace tessera::testing {
namespace {

using RectTransformTest = UiFixture;

// Allows for rounding where pivots such as 0.3 or a rotation enter the sums; the other tests
// compare exactly.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Measured from the pivot: its x and y are minus the pivot times the size, so a 100 x 50
    // element with a central pivot starts at (-50, -25).
    Rect expectedRect;       // in the element's own space
    Vector2 expectedCorner;  // lower-left corner in the parent's space (parent 400 x 200, pivot 0)
};

TEST_F(RectTransformTest, RectAndPositionFollowAnchorsPivotAndSize) {
    // The size is the anchor span plus the size delta, and the anchored position runs from the
    // anchors' pivot point to the element's pivot. For the top-left case the anchor point is (0,
    // 200), the pivot lands on (10, 180), and a height of 40 below it gives the corner (10, 140).
    // For the bottom-pivot stretch, the pivot is at 200 + 5 and half the width of 400 goes back to
    // x = 5.
    const RectCase cases[] = {
        {"centred point anchors",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {150, 75}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {-190, -95, 380, 190},
         {10, 5}},
        {"top-left pivot",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -20},
         {60, 40},
         {0, -40, 60, 40},
         {10, 140}},
        {"horizontal stretch, bottom pivot",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {5, 30},
         {0, 20},
         {-200, 0, 400, 20},
         {5, 30}},
        {"anchors spanning half",
         {0.25f, 0.5f},
         {0.75f, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0, 200, 100},
         {100, 100}},
    };
    RectTransform* parent = Box(canvasObject, "parent", 0, 0, 400, 200);
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built without Box, which would tie both anchors to the parent's lower-left corner.
        auto* rect = parent->GetGameObject()->CreateChild(c.name)->AddComponent<RectTransform>();
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.anchoredPosition);
        rect->SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(rect->GetRect(), c.expectedRect);
        // The parent sits at the screen's origin with no scaling, so world corners can be compared
        // with values in the parent's space.
        EXPECT_EQ(rect->WorldCorners()[0], c.expectedCorner);
    }
}

TEST_F(RectTransformTest, OffsetsMoveEdgesAndKeepTheOtherEdge) {
    RectTransform* parent = Box(canvasObject, "parent", 0, 0, 400, 200);
    auto* rect = parent->GetGameObject()->CreateChild("child")->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    // With an uneven pivot, moving an edge has to change both the size delta and the anchored
    // position; a central one could hide a mix-up of the two axes.
    rect->SetPivot({0.3f, 0.7f});
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    ExpectNear(rect->OffsetMin(), {10, 20});
    ExpectNear(rect->OffsetMax(), {-30, -40});
    // 400 - 10 - 30 by 200 - 20 - 40.
    ExpectNear(rect->Size(), {360, 140});
    ExpectNear(rect->WorldCorners()[0], {10, 20});
    ExpectNear(rect->WorldCorners()[2], {370, 160});

    // Only the lower-left corner may move. The upper right stays at (370, 160), so the element
    // grows by the 10 x 20 it was inset.
    rect->SetOffsetMin({0, 0});
    ExpectNear(rect->WorldCorners()[0], {0, 0});
    ExpectNear(rect->WorldCorners()[2], {370, 160});
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsAccountsForTheAnchorSpan) {
    RectTransform* parent = Box(canvasObject, "parent", 0, 0, 400, 200);
    auto* rect = parent->GetGameObject()->CreateChild("child")->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {0.5f, 1});
    rect->SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
    rect->SetSizeWithCurrentAnchors(Axis::Vertical, 50);
    EXPECT_EQ(rect->Size(), (Vector2{300, 50}));
    // The anchors span 200 x 200 of the parent, so the deltas are 300 - 200 and 50 - 200. A delta
    // is negative whenever the wanted size is below the span.
    EXPECT_EQ(rect->SizeDelta(), (Vector2{100, -150}));
}

TEST_F(RectTransformTest, WorldTransformComposesScaleAndRotationAndCanBeSet) {
    RectTransform* parent = Box(canvasObject, "parent", 100, 100, 200, 200);
    parent->SetLocalScale({2, 2});
    RectTransform* child = Box(parent->GetGameObject(), "child", 10, 0, 20, 10);
    // The parent's scale applies to the child's offset and size alike: 100 + 2 * 10 = 120, and the
    // far corner is another 40 x 20 away.
    EXPECT_EQ(child->WorldPosition(), (Vector2{120, 100}));
    EXPECT_EQ(child->WorldCorners()[2], (Vector2{160, 120}));

    // A quarter turn anticlockwise about the pivot takes the local corner (20, 10) to (-10, 20),
    // which the parent's scale doubles to (-20, 40).
    child->SetLocalRotation(90);
    const Vector2 upperRight = child->WorldCorners()[2];
    EXPECT_NEAR(upperRight.x, 120 - 20, 1e-3);
    EXPECT_NEAR(upperRight.y, 100 + 40, 1e-3);

    child->SetWorldPosition({300, 300});
    EXPECT_NEAR(child->WorldPosition().x, 300, 1e-3);
    // The world position is turned back into the parent's units: (300 - 100) / 2.
    EXPECT_NEAR(child->AnchoredPosition().x, 100, 1e-3);
}

TEST_F(RectTransformTest, ReparentingKeepsLocalValues) {
    RectTransform* a = Box(canvasObject, "a", 0, 0, 100, 100);
    RectTransform* b = Box(canvasObject, "b", 500, 500, 100, 100);
    RectTransform* child = Box(a->GetGameObject(), "child", 10, 10, 5, 5);
    child->GetGameObject()->SetParent(b->GetGameObject());
    EXPECT_EQ(child->AnchoredPosition(), (Vector2{10, 10}));
    // The offset of 10 is kept and now counts from the new parent's corner at 500, so the element
    // jumps on screen.
    EXPECT_EQ(child->WorldPosition(), (Vector2{510, 510}));
}

TEST_F(RectTransformTest, ScreenPointMapsIntoAnElementWithAndWithoutCamera) {
    RectTransform* rect = Box(canvasObject, "target", 200, 300, 100, 50);
    rect->SetPivot({0.5f, 0.5f});
    // Centre of the box, so moving the pivot leaves it covering x 200 to 300 and y 300 to 350.
    rect->SetAnchoredPosition({250, 325});
    const auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {260, 330}, nullptr);
    ASSERT_TRUE(local);
    // Local points are measured from the pivot: 260 - 250 and 330 - 325.
    EXPECT_EQ(*local, (Vector2{10, 5}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {201, 301}, nullptr));
    // The right edge itself, x = 300, is already outside.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {300, 301}, nullptr));

    auto* camera = GetScene().CreateObject("camera")->AddComponent<Camera>();
    GameObject* cameraCanvasObject = GetScene().CreateObject("camera_canvas");
    auto* cameraCanvas = cameraCanvasObject->AddComponent<Canvas>();
    cameraCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    cameraCanvas->SetWorldCamera(camera);
    cameraCanvas->SetScaleFactor(2);
    // No frame runs in this test, so the canvas is fitted by hand once its mode, camera and scale
    // are set.
    cameraCanvas->FitToTarget();
    RectTransform* scaled = Box(cameraCanvasObject, "scaled", 100, 100, 10, 10);
    const auto inCamera =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*scaled, {210, 204}, camera);
    ASSERT_TRUE(inCamera);
    // At scale 2 the box's corner is on screen pixel (200, 200), so the point is 10 x 4 pixels in,
    // or 5 x 2 canvas units.
    EXPECT_EQ(*inCamera, (Vector2{5, 2}));
}

TEST_F(RectTransformTest, ScalerFitsTheReferenceResolution) {
    struct Case {
        Vector2 screen;
        CanvasScaler::Match match;
        float weight;
        float expected;
    };
    // The reference is 1080 x 1920. A 1080 x 1080 screen has the ratios 1 and 0.5625: Expand takes
    // the smaller and Shrink the larger. With a match weight, 0 follows the width and 1 the
    // height. The last case mixes the ratios 2 and 0.5 evenly into 1, as a geometric mean does; a
    // plain average would give 1.25.
    const Case cases[] = {
        {{540, 960}, CanvasScaler::Match::Expand, 0, 0.5f},
        {{1080, 1080}, CanvasScaler::Match::Expand, 0, 0.5625f},
        {{1080, 1080}, CanvasScaler::Match::Shrink, 0, 1.0f},
        {{2160, 1920}, CanvasScaler::Match::WidthOrHeight, 0, 2.0f},
        {{2160, 1920}, CanvasScaler::Match::WidthOrHeight, 1, 1.0f},
        {{2160, 960}, CanvasScaler::Match::WidthOrHeight, 0.5f, 1.0f},
    };
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        scaler->SetScreenMatch(c.match);
        scaler->SetMatchWidthOrHeight(c.weight);
        EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.expected, 1e-5)
            << c.screen.x << "x" << c.screen.y;
    }
    Display::SetSize(540, 960);
    scaler->SetScreenMatch(CanvasScaler::Match::Expand);
    // Up to here the factor was only computed. The frame is what carries the new display size to
    // the canvas, whose own size stays 540 / 0.5 by 960 / 0.5.
    platform.RunFrame();
    EXPECT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas->GetRectTransform()->Size(), (Vector2{1080, 1920}));
}

}  // namespace
}  // namespace tessera::testing
