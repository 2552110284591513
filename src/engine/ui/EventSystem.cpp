/*
 * Keeps one PointerEventData per pointer id and drives it through press, move and release as
 * Process reads the frame's input in order. Each step casts a ray at the pointer's position and
 * sends the resulting events through ExecuteEvents. Press decides which elements may later be
 * clicked or dragged, Move turns a press into a drag, and Release sends the closing events and
 * clears the press. UpdateHover compares the element now hit with the one remembered in the same
 * data.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerHandlers.h"

namespace tessera {

namespace {
// Kept in the order of enabling. The last one is current, so disabling it hands the role back to
// the one enabled before it.
std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

std::optional<RaycastHit> TopHit(Vector2 position) {
    auto hits = GraphicRaycaster::RaycastAll(position);
    if (hits.empty()) {
        return std::nullopt;
    }
    // Relies on RaycastAll putting the top-most hit first.
    return hits.front();
}
}  // namespace

EventSystem* EventSystem::Current() {
    return EnabledSystems().empty() ? nullptr : EnabledSystems().back();
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(EnabledSystems(), this);
}

void EventSystem::OnDestroy() {
    // Erasing a system that OnDisable already took out does nothing.
    std::erase(EnabledSystems(), this);
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = Pointer(pointerId);
    // Casts a new ray at the last known position, so the answer follows elements that moved under
    // a resting pointer. An unknown pointer id gives false.
    return data && TopHit(data->position).has_value();
}

void EventSystem::Process() {
    for (const PointerInput& input : Input::PointerEvents()) {
        PointerEventData& data = pointers_[input.pointerId];
        data.pointerId = input.pointerId;
        switch (input.kind) {
            case PointerInput::Kind::Down: {
                // A second down without an up ends the earlier press first, at its old position,
                // since the new one is stored only afterwards.
                if (data.pressed) {
                    Release(data);
                }
                data.delta = input.position - data.position;
                data.position = input.position;
                const auto hit = TopHit(input.position);
                UpdateHover(data, hit ? &*hit : nullptr);
                Press(data, hit ? &*hit : nullptr);
                break;
            }
            case PointerInput::Kind::Move:
                Move(data, input.position);
                break;
            case PointerInput::Kind::Up:
                data.delta = input.position - data.position;
                data.position = input.position;
                if (data.pressed) {
                    Release(data);
                }
                // A lifted pointer other than the mouse is over nothing, so what it hovered gets
                // its exits before the entry is dropped. The erase comes last because data refers
                // into the map. The mouse keeps its entry and its hover.
                if (input.pointerId != Input::kMousePointer) {
                    UpdateHover(data, nullptr);
                    pointers_.erase(input.pointerId);
                }
                break;
        }
    }
    ProcessScroll();
}

void EventSystem::Press(PointerEventData& data, const RaycastHit* hit) {
    GameObject* target = hit ? hit->object : nullptr;
    // The press state is reset before any handler runs, so handlers see this press and not the
    // previous one.
    data.pressed = true;
    data.dragging = false;
    data.eligibleForClick = true;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pressEventCamera = hit ? hit->camera : nullptr;
    data.rawPointerPress = target;
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        target, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    // When nothing takes the down event, the nearest click handler is remembered instead, so that
    // Release can still click it.
    if (!pressed) {
        pressed = ExecuteEvents::FindHandler<IPointerClickHandler>(target);
    }
    data.pointerPress = pressed;
    // The drag target is fixed at press time and may be a different element from the pressed one,
    // such as a list around a button.
    GameObject* draggable = ExecuteEvents::FindHandler<IDragHandler>(target);
    data.pointerDrag = draggable;
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        draggable,
        [&](IInitializePotentialDragHandler& handler) { handler.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(PointerEventData& data, Vector2 position) {
    data.delta = position - data.position;
    data.position = position;
    // Other pointers hover only while pressed.
    if (data.pointerId == Input::kMousePointer || data.pressed) {
        const auto hit = TopHit(position);
        UpdateHover(data, hit ? &*hit : nullptr);
    }
    GameObject* draggable = data.pointerDrag.Get();
    if (!data.pressed || !draggable) {
        return;
    }
    // Measured from the press position, not the last move, so slow movement adds up. With the
    // threshold at 10, going from (100, 100) to (106, 108) is exactly 10 and starts the drag.
    const float moved = Vector2::Distance(data.position, data.pressPosition);
    if (!data.dragging && (!data.useDragThreshold || moved >= dragThreshold_)) {
        data.dragging = true;
        // Once a drag has begun the press can no longer click, even if the pointer returns to
        // where it started.
        data.eligibleForClick = false;
        ExecuteEvents::Execute<IBeginDragHandler>(
            draggable, [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
        // A drag taken over by another element (a list scrolled from a button on it) ends the
        // press of the element that went down.
        if (GameObject* pressed = data.pointerPress.Get(); pressed && pressed != draggable) {
            ExecuteEvents::Execute<IPointerUpHandler>(
                pressed, [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
            // Cleared so that Release sends this element neither a second up nor a click.
            data.pointerPress = nullptr;
        }
    }
    if (data.dragging) {
        ExecuteEvents::Execute<IDragHandler>(draggable,
                                             [&](IDragHandler& handler) { handler.OnDrag(data); });
    }
}

void EventSystem::Release(PointerEventData& data) {
    GameObject* pressed = data.pointerPress.Get();
    // The up event goes to the pressed element wherever the pointer is now; a click, then the end
    // of a drag, follow it.
    ExecuteEvents::Execute<IPointerUpHandler>(
        pressed, [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    const auto hit = TopHit(data.position);
    GameObject* clickTarget =
        ExecuteEvents::FindHandler<IPointerClickHandler>(hit ? hit->object : nullptr);
    // Press and release may hit different children of one button, since both resolve to the
    // button. An element that took the down event but handles no click gets none.
    if (pressed && pressed == clickTarget && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    if (GameObject* dragged = data.pointerDrag.Get(); dragged && data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(
            dragged, [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

void EventSystem::UpdateHover(PointerEventData& data, const RaycastHit* hit) {
    GameObject* now = hit ? hit->object : nullptr;
    GameObject* before = data.pointerEnter.Get();
    if (now == before) {
        return;
    }
    // Exit the elements left and enter the ones newly under the pointer, stopping at the
    // ancestor both share.
    for (GameObject* node = before; node && !(now && (now == node || now->IsChildOf(node)));
         node = node->Parent()) {
        // Moving from C in B in A to D in A exits C, then B, and enters D; A hears nothing.
        ExecuteEvents::Execute<IPointerExitHandler>(
            node, [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
    }
    // Switched between the two walks, so exit handlers still see the old element in the data and
    // enter handlers see the new one.
    data.pointerEnter = now;
    data.enterEventCamera = hit ? hit->camera : nullptr;
    for (GameObject* node = now; node && !(before && (before == node || before->IsChildOf(node)));
         node = node->Parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            node, [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
    }
}

// Runs once a frame after the pointer events and uses the mouse's entry, creating it if the wheel
// turns before any other mouse input.
void EventSystem::ProcessScroll() {
    const Vector2 notches = Input::MouseScrollDelta();
    if (notches == Vector2{}) {
        return;
    }
    PointerEventData& data = pointers_[Input::kMousePointer];
    data.position = Input::MousePosition();
    // Two notches at the default 60 pixels scroll by 120.
    data.scrollDelta = notches * pixelsPerNotch_;
    const auto hit = TopHit(data.position);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
        hit ? hit->object : nullptr, [&](IScrollHandler& handler) { handler.OnScroll(data); });
}

}  // namespace tessera
