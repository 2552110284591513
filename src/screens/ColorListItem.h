#pragma once

#include "engine/runtime/Color.h"
#include "engine/runtime/WeakHandle.h"
#include "ui/ClickableListItem.h"

namespace tessera {

class GameObject;
class Graphic;
class Text;

// One swatch of the palette: the colour, its number, and the marks for selected and completed.
// Its Index is the colour's index in the picture's palette.
class ColorListItem : public ClickableListItem {
public:
    // Scene settings.
    WeakHandle<Graphic> colorImage;
    WeakHandle<Text> numberText;
    WeakHandle<GameObject> completedObj;
    WeakHandle<GameObject> selectedObj;
    // The number is written in whichever of these stands out from the swatch's colour, so it
    // reads on pale and on deep colours alike.
    Color numberColorOnLight = Color::Black();
    Color numberColorOnDark = Color::White();

    void Setup(Color color, int number);
    void SetSelected(bool selected);
    void SetCompleted();

    bool IsSelected() const;
    bool IsCompleted() const;

    // Relative luminance, 0 for black and 1 for white.
    static float Luminance(Color color);
};

}  // namespace tessera
