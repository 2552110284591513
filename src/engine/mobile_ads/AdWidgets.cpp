/*
 * Builds ad elements in steps: Fill or At creates a named child with its rect, and Panel or Label
 * then adds the graphic to that same object. Both graphics start with taps switched off, and
 * MakeButton switches them on again for the one surface that should react.
 */
#include "engine/mobile_ads/AdWidgets.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessera {

RectTransform* AdWidgets::Fill(GameObject* parent, const std::string& name, RectOffset inset) {
    auto* rect = parent->CreateChild(name)->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    // The anchors span the parent, so the size delta is relative to the parent's size: insets of
    // 10 left and 30 right make the element 40 narrower.
    rect->SetSizeDelta({-inset.Horizontal(), -inset.Vertical()});
    // Unequal insets also move the centre: 10 left and 30 right shift it by -10.
    rect->SetAnchoredPosition({(inset.left - inset.right) / 2, (inset.bottom - inset.top) / 2});
    return rect;
}

RectTransform* AdWidgets::At(GameObject* parent, const std::string& name, Vector2 anchor,
                             Vector2 size, Vector2 offset) {
    auto* rect = parent->CreateChild(name)->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    // With the pivot on the anchor, an element at (1, 1) with no offset sits flush in the
    // upper-right corner and extends inwards.
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

Image* AdWidgets::Panel(RectTransform* rect, Color color, float radius,
                        const AdCanvasStyle& style) {
    auto* image = rect->GetGameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    // Corners stay square when the style has no roundedRect function. Slicing keeps the corners
    // from stretching with the panel.
    if (radius > 0 && style.roundedRect) {
        image->SetSprite(style.roundedRect(static_cast<int>(std::lround(radius))));
        image->SetType(Image::Type::Sliced);
    }
    return image;
}

Text* AdWidgets::Label(RectTransform* rect, const std::string& text,
                       const std::shared_ptr<Font>& font, int size, Color color,
                       TextAnchor alignment) {
    auto* label = rect->GetGameObject()->AddComponent<Text>();
    if (font) {
        label->SetFont(font);
    }
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetText(text);
    label->SetRaycastTarget(false);
    return label;
}

Button* AdWidgets::MakeButton(Image* surface, const AdCanvasStyle& style) {
    surface->SetRaycastTarget(true);
    auto* button = surface->GetGameObject()->AddComponent<Button>();
    button->SetTargetGraphic(surface);
    button->SetColors(style.pressTint);
    return button;
}

void AdWidgets::SetShown(GameObject* part, bool shown) {
    // Accepts null, and leaves a part already in the wanted state untouched, so callers may repeat
    // the call freely.
    if (part && part->ActiveSelf() != shown) {
        part->SetActive(shown);
    }
}

}  // namespace tessera
