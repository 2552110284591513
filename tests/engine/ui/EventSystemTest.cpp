/*
 * Drives simulated pointers, keys and the wheel through a platform object and checks which UI
 * element is hit and what it is told. Hit tests ask the raycaster directly, while the notification
 * tests attach recorders that append to one shared list, so a single comparison checks both the
 * receivers and their order across elements. Key, wheel and touch state is read back after a frame
 * has been run, because queued input shows up there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectMask2D.h"

namespace tessera::testing {
namespace {

class EventSystemTest : public UiFixture {
protected:
    // Records every notification an element receives as "name:event".
    EventTrigger* Record(GameObject* object) {
        auto* trigger = object->AddComponent<EventTrigger>();
        const std::string name = object->Name();
        // The handlers hold the name by value, since the local string is gone when they run, and
        // reach the shared list through the fixture.
        auto log = [this, name](const char* event) {
            return [this, name, event](PointerEventData&) { events.push_back(name + ":" + event); };
        };
        trigger->PointerDown += log("down");
        trigger->PointerUp += log("up");
        trigger->PointerClick += log("click");
        trigger->BeginDrag += log("begin");
        trigger->Drag += log("drag");
        trigger->EndDrag += log("end");
        return trigger;
    }
    std::string TopName(Vector2 point) {
        // The first hit is the topmost one; an empty string stands for a point that hits nothing.
        auto hits = GraphicRaycaster::RaycastAll(point);
        return hits.empty() ? "" : hits.front().object->Name();
    }

    std::vector<std::string> events;
};

TEST_F(EventSystemTest, TopMostReceiverWinsAndGroupsThatDoNotBlockArePassedThrough) {
    ImageBox(canvasObject, "back", 0, 0, 400, 400);
    Image* front = ImageBox(canvasObject, "front", 100, 100, 100, 100);
    // The child is placed relative to its parent, so it covers 100 to 150 on both axes. That puts
    // {120, 120} on all three images, {180, 180} on front and back, and {300, 300} on back alone.
    Image* child = ImageBox(front->GetGameObject(), "child", 0, 0, 50, 50);
    EXPECT_EQ(TopName({120, 120}), "child");
    EXPECT_EQ(TopName({180, 180}), "front");
    EXPECT_EQ(TopName({300, 300}), "back");

    child->SetRaycastTarget(false);
    EXPECT_EQ(TopName({120, 120}), "front");

    // The child has already stopped taking hits, so once the group lets rays through, back is the
    // one left under the point.
    auto* group = front->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(TopName({180, 180}), "back");
    // Blocking is restored first, so that the miss that follows can come only from the inactive
    // object.
    group->SetBlocksRaycasts(true);
    front->GetGameObject()->SetActive(false);
    EXPECT_EQ(TopName({180, 180}), "back");

    // The overlay covers 250 to 350 and shares {300, 300} with back, so canvas order decides: 20
    // against 10 favours back, 0 against 10 the overlay.
    GameObject* overlayObject = GetScene().CreateObject("overlay_canvas");
    overlayObject->AddComponent<Canvas>()->SetSortingOrder(10);
    ImageBox(overlayObject, "overlay", 250, 250, 100, 100);
    canvas->SetSortingOrder(20);
    EXPECT_EQ(TopName({300, 300}), "back");
    canvas->SetSortingOrder(0);
    EXPECT_EQ(TopName({300, 300}), "overlay");
}

TEST_F(EventSystemTest, MasksClipHitsToTheirRectangle) {
    RectTransform* viewport = Box(canvasObject, "viewport", 0, 0, 100, 100);
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    // The image reaches from 50 to 250 but its mask ends at 100, so {150, 150} lies on the image
    // and still hits nothing.
    ImageBox(viewport->GetGameObject(), "inside", 50, 50, 200, 200);
    EXPECT_EQ(TopName({80, 80}), "inside");
    EXPECT_EQ(TopName({150, 150}), "");
}

TEST_F(EventSystemTest, NotificationsBubbleToTheNearestReceiver) {
    Image* panel = ImageBox(canvasObject, "panel", 0, 0, 300, 300);
    // The icon covers the tapped point but has no trigger of its own, so the events climb to the
    // panel.
    ImageBox(panel->GetGameObject(), "icon", 10, 10, 50, 50);
    Record(panel->GetGameObject());
    platform.Tap({20, 20});
    EXPECT_EQ(events, (std::vector<std::string>{"panel:down", "panel:up", "panel:click"}));
}

TEST_F(EventSystemTest, DragStartsOnlyPastTheThresholdAndThenIsNoClick) {
    Image* area = ImageBox(canvasObject, "area", 0, 0, 500, 500);
    Record(area->GetGameObject());
    EventSystem::Current()->SetPixelDragThreshold(10);

    // Nine pixels stay under the threshold of ten, so the gesture still counts as a click.
    platform.Drag({100, 100}, {109, 100}, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"area:down", "area:up", "area:click"}));

    events.clear();
    // Thirty pixels in three steps give three drag events, with the begin event ahead of the
    // first. On release, up comes before end, and no click follows.
    platform.Drag({100, 100}, {130, 100}, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"area:down", "area:begin", "area:drag", "area:drag",
                                                "area:drag", "area:up", "area:end"}));
}

TEST_F(EventSystemTest, PointersAreTrackedByIdAndReleasedWhereTheyWentDown) {
    Image* left = ImageBox(canvasObject, "left", 0, 0, 100, 100);
    Image* right = ImageBox(canvasObject, "right", 200, 0, 100, 100);
    Record(left->GetGameObject());
    Record(right->GetGameObject());
    platform.PointerDown(1, {50, 50});
    platform.PointerDown(2, {250, 50});
    platform.RunFrame();
    EXPECT_EQ(Input::TouchCount(), 2);
    // Pointer 1 is lifted over the right element, which must not receive that release.
    platform.PointerUp(1, {250, 50});
    platform.RunFrame();
    // A touch lifted in this frame is still listed, as ended.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Stationary);
    platform.PointerUp(2, {250, 50});
    platform.RunFrame();
    // Pointer 1 was listed as ended for one frame and is now gone; pointer 2 takes its turn as the
    // ended touch.
    EXPECT_EQ(Input::TouchCount(), 1);
    // Pointer 1 moved off its element: its release goes to where it went down and is no click.
    EXPECT_EQ(events, (std::vector<std::string>{"left:down", "right:down", "left:up", "right:up",
                                                "right:click"}));
    platform.RunFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileItAndItsGroupsAreInteractable) {
    Image* image = ImageBox(canvasObject, "button", 0, 0, 200, 100);
    auto* button = image->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->OnClick += [&clicks] { ++clicks; };
    platform.Tap({50, 50});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    platform.Tap({50, 50});
    // The button's own flag is switched back on, so the group on the canvas is the sole reason the
    // next tap is ignored and the disabled tint appears.
    button->SetInteractable(true);
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    platform.Tap({50, 50});
    platform.RunFrames(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->Tint(), button->Colors().disabled);
}

TEST_F(EventSystemTest, BackKeyAndWheelReachTheFrame) {
    platform.PressKey(KeyCode::Escape);
    platform.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    platform.RunFrame();
    // The key counts as pressed down for one frame, so a second frame without new input clears it.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));

    // A scroll carries its position as well, which moves the reported mouse position.
    platform.Scroll({10, 10}, {0, 2});
    platform.RunFrame();
    EXPECT_EQ(Input::MouseScrollDelta(), (Vector2{0, 2}));
    EXPECT_EQ(Input::MousePosition(), (Vector2{10, 10}));
}

}  // namespace
}  // namespace tessera::testing
