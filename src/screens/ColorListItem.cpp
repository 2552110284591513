#include "screens/ColorListItem.h"

#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Graphic.h"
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
        text->SetColor(Luminance(color) > kLightLuminance ? numberColorOnLight : numberColorOnDark);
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

bool ColorListItem::IsSelected() const {
    return IsShown(selectedObj);
}

bool ColorListItem::IsCompleted() const {
    return IsShown(completedObj);
}

}  // namespace tessera
