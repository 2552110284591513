#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/runtime/Callback.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/WeakHandle.h"
#include "ui/ObjectPool.h"
#include "ui/ObjectTemplate.h"

namespace tessera {

class ColorListItem;
class RectTransform;
class ScrollRect;

// The palette under the picture: one swatch per colour of the active level, numbered from 1 in
// palette order as the picture numbers its regions. Exactly one colour is selected; a colour
// whose regions are all coloured is marked completed.
class ColorList : public Component {
public:
    // Scene settings.
    ObjectTemplate colorListItemTemplate;
    // Holds the swatches; its layout arranges them in creation order.
    WeakHandle<RectTransform> colorListContainer;
    // The scroll view that moves the container, if any: it is scrolled so that the selected
    // swatch is in view whenever the selection or the palette changes.
    WeakHandle<ScrollRect> colorListScrollView;

    int SelectedColorIndex = 0;
    Delegate<void(int colorIndex)> OnColorSelected;

    void Initialize();
    // Shows the palette of the active level, if any, with that colour selected.
    void Setup(int selectedColorIndex);
    void Clear();
    void CheckCompleted(int colorIndex);
    // Selects a colour as a click on its swatch does (and scrolls it into view); an index with
    // no swatch, or the selected one, changes nothing.
    void Select(int colorIndex);

    // The swatches in use, index = colour index.
    int ItemCount() const { return static_cast<int>(items_.size()); }
    ColorListItem* Item(int colorIndex) const;

private:
    void OnItemClicked(int index, const std::any& data);
    void RevealSelected();

    std::unique_ptr<ObjectPool> pool_;
    std::vector<WeakHandle<ColorListItem>> items_;
};

}  // namespace tessera
