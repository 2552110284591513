#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Callback.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"
#include "engine/runtime/Vector2.h"
#include "engine/runtime/WeakHandle.h"
#include "screens/ColorListProgress.h"
#include "ui/ObjectPool.h"
#include "ui/ObjectTemplate.h"

namespace tessera {

class ColorListItem;
class RectTransform;
class ScrollRect;
class Text;

// The palette under the picture: one swatch per colour of the active level, numbered from 1 in
// palette order as the picture numbers its regions. Exactly one colour is selected; a colour
// whose regions are all coloured is marked completed. Each swatch shows how much of its colour
// is done, and on request how many of its regions are left.
class ColorList : public Component {
public:
    // Scene settings.
    ObjectTemplate colorListItemTemplate;
    // Holds the swatches; its layout arranges them in creation order.
    WeakHandle<RectTransform> colorListContainer;
    // The scroll view that moves the container, if any: it is scrolled so that the selected
    // swatch is in view whenever the selection or the palette changes.
    WeakHandle<ScrollRect> colorListScrollView;
    // Once the selected colour is finished, the next colour with blank regions is selected.
    bool autoSelectNextColor = true;
    // Shown over a swatch with the number of its regions left; its pivot goes to the middle of
    // the swatch's top edge. Optional.
    WeakHandle<RectTransform> regionsLeftBubble;
    WeakHandle<Text> regionsLeftText;

    int SelectedColorIndex = 0;
    Delegate<void(int colorIndex)> OnColorSelected;

    void Initialize();
    // Shows the palette of the active level, if any, with that colour selected.
    void Setup(int selectedColorIndex);
    void Clear();
    void CheckCompleted(int colorIndex);
    // A region of the colour was coloured: its swatch's count and ring follow, a finished
    // colour's swatch is marked completed, and a finished selected colour hands the selection
    // on.
    void NotifyRegionColored(int colorIndex);

    const ColorListProgress& Progress() const { return progress_; }
    // Blank colourable regions of the whole picture.
    int RegionsLeft() const { return progress_.RegionsLeft(); }
    static std::string RegionsLeftCaption(int left);

    // Selects a colour as a click on its swatch does (and scrolls it into view); an index with
    // no swatch, or the selected one, changes nothing.
    void Select(int colorIndex);

    // The swatches in use, index = colour index.
    int ItemCount() const { return static_cast<int>(items_.size()); }
    ColorListItem* Item(int colorIndex) const;

private:
    void OnItemClicked(int index, const std::any& data);
    void RevealSelected();
    void ShowProgress(int colorIndex);
    void SelectNextUnfinished();
    void OnItemPeek(int index, bool shown);
    void HideRegionsLeft();
    void OnPaletteScrolled(Vector2 position);

    std::unique_ptr<ObjectPool> pool_;
    std::vector<WeakHandle<ColorListItem>> items_;
    ColorListProgress progress_;
    // The swatch the bubble is over; -1 while it is hidden.
    int peekedIndex_ = -1;
    Subscription paletteScrolled_;
};

}  // namespace tessera
