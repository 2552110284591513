/*
 * Draws one palette swatch and reports peeks at it. The selected and completed marks have no
 * fields of their own: the setters switch scene objects on or off, and IsSelected and IsCompleted
 * read that state back. Mouse hover and holds both end in Peek, which passes the swatch's Index to
 * OnPeek.
 */
#include "screens/ColorListItem.h"

#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"

namespace tessera {

namespace {
// Above this a colour counts as light: dark digits read better on it than white ones.
constexpr float kLightLuminance = 0.55f;

void SetShown(const WeakHandle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

bool IsShown(const WeakHandle<GameObject>& object) {
    const GameObject* target = object.Get();
    // A mark without a scene object reads as off, even after it was set.
    return target && target->ActiveSelf();
}
}  // namespace

float ColorListItem::Luminance(Color color) {
    return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
}

void ColorListItem::Setup(Color color, int number) {
    if (Graphic* image = colorImage.Get()) {
        image->SetColor(color);
    }
    if (Text* text = numberText.Get()) {
        text->SetText(std::to_string(number));
        // Pure green has a luminance of 0.7152 and takes the colour for light swatches; pure red,
        // at 0.2126, takes the one for dark swatches.
        text->SetColor(Luminance(color) > kLightLuminance ? numberColorOnLight : numberColorOnDark);
        // A pooled swatch may have been completed in its last use, which disabled the number, so
        // it is enabled again and both marks are hidden.
        text->SetEnabled(true);
    }
    SetShown(selectedObj, false);
    SetShown(completedObj, false);
}

void ColorListItem::SetSelected(bool selected) {
    SetShown(selectedObj, selected);
}

void ColorListItem::SetCompleted() {
    if (Text* text = numberText.Get()) {
        text->SetEnabled(false);
    }
    SetShown(completedObj, true);
}

void ColorListItem::SetProgress(int left, int total) {
    regionsLeft_ = left;
    if (Image* ring = progressRing.Get()) {
        // With 3 of 12 regions left the ring is (12 - 3) / 12 = 0.75 full. A colour without
        // regions shows a full ring, which also avoids dividing by zero.
        ring->SetFillAmount(total > 0 ? static_cast<float>(total - left) / static_cast<float>(total)
                                      : 1.0f);
    }
}

// A finger is "over" a swatch only while it presses it, and a press is a pick: only the mouse
// hovers.
void ColorListItem::OnPointerEnter(PointerEventData& data) {
    if (data.pointerId == Input::kMousePointer) {
        Peek(true);
    }
}

void ColorListItem::OnPointerExit(PointerEventData& data) {
    if (data.pointerId == Input::kMousePointer) {
        Peek(false);
    }
}

void ColorListItem::BeginPeek() {
    Peek(true);
}

void ColorListItem::EndPeek() {
    Peek(false);
}

void ColorListItem::Peek(bool shown) {
    if (OnPeek) {
        OnPeek(Index, shown);
    }
}

bool ColorListItem::IsSelected() const {
    return IsShown(selectedObj);
}

bool ColorListItem::IsCompleted() const {
    return IsShown(completedObj);
}

}  // namespace tessera
