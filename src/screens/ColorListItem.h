#pragma once

#include "engine/runtime/Color.h"
#include "engine/runtime/WeakHandle.h"
#include "engine/ui/PointerHandlers.h"
#include "ui/ClickableListItem.h"

namespace tessera {

class GameObject;
class Graphic;
class Image;
class Text;

// One swatch of the palette: the colour, its number, and the marks for selected and completed.
// Its Index is the colour's index in the picture's palette. A ring around it fills as the
// colour's regions are coloured; hovering it with the mouse, or holding it, asks for the number
// of regions left to be shown.
class ColorListItem : public ClickableListItem,
                      public IPointerEnterHandler,
                      public IPointerExitHandler {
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
    // A radially filled image; optional.
    WeakHandle<Image> progressRing;

    // Raised with the swatch's index when the regions left should be shown, and when no more.
    Delegate<void(int index, bool shown)> OnPeek;

    void Setup(Color color, int number);
    void SetSelected(bool selected);
    void SetCompleted();
    // Fills the ring to the share of the colour's regions that are coloured.
    void SetProgress(int left, int total);
    int RegionsLeft() const { return regionsLeft_; }

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    // A hold of the swatch, for touch screens that have no hover.
    void BeginPeek();
    void EndPeek();

    bool IsSelected() const;
    bool IsCompleted() const;

    // Relative luminance, 0 for black and 1 for white.
    static float Luminance(Color color);

private:
    void Peek(bool shown);

    int regionsLeft_ = 0;
};

}  // namespace tessera
