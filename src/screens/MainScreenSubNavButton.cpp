/*
 * Gives the icon and the caption one colour, picked by the selected state; a part that is not set
 * is skipped.
 */
#include "screens/MainScreenSubNavButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tessera {

void MainScreenSubNavButton::SetSelected(bool on) {
    const Color color = on ? selectedColor : normalColor;
    if (Image* icon = buttonIcon.Get()) {
        icon->SetColor(color);
    }
    if (Text* text = buttonText.Get()) {
        text->SetColor(color);
    }
}

}  // namespace tessera
