/*
 * Turns button presses into tab requests carrying the index given to Setup. A press changes no
 * state here; the listener is expected to answer with SetSelected, which recolours the tab.
 */
#include "debug/TabItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tessera {

void TabItem::Setup(int index, const std::string& name) {
    index_ = index;
    if (tabText) {
        tabText->SetText(name);
    }
    if (button) {
        button->OnClick += Delegate<void()>::Bind<&TabItem::OnPressed>(this);
    }
}

void TabItem::SetSelected(bool selected) {
    isSelected_ = selected;
    if (bkgImage) {
        bkgImage->SetColor(selected ? selectedColor : normalColor);
    }
}

void TabItem::OnPressed() {
    if (!isSelected_) {
        OnTabSelected(index_);
    }
}

}  // namespace tessera
