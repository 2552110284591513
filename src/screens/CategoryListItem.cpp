/*
 * Fills in a tab's label and switches its look: label and underline take the same colour, while
 * the underline's object is active only for the selected tab.
 */
#include "screens/CategoryListItem.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tessera {

void CategoryListItem::Setup(const std::string& text) {
    if (Text* label = categoryText.Get()) {
        label->SetText(text);
    }
}

void CategoryListItem::SetSelected(bool on) {
    const Color color = on ? selectedColor : normalColor;
    if (Text* label = categoryText.Get()) {
        label->SetColor(color);
    }
    if (Image* underline = underlineObject.Get()) {
        underline->SetColor(color);
        underline->GetGameObject()->SetActive(on);
    }
}

}  // namespace tessera
