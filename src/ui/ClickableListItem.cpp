/*
 * Connects the button's click to OnListItemClicked at start and hands over the index and data held
 * at the moment of the click, so an item can be given new ones without reconnecting.
 */
#include "ui/ClickableListItem.h"

#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace tessera {

Button* ClickableListItem::GetButton() {
    // Looks again when no button was found before or the remembered one is gone.
    if (!button_) {
        button_ = GetComponent<Button>();
    }
    return button_.Get();
}

void ClickableListItem::OnStart() {
    Button* button = GetButton();
    if (!button) {
        Log::Error("[ClickableListItem] The object " + GetGameObject()->Name() +
                   " has no Button component.");
        return;
    }
    button->OnClick += Delegate<void()>::Bind<&ClickableListItem::OnClicked>(this);
}

void ClickableListItem::OnClicked() {
    if (OnListItemClicked) {
        OnListItemClicked(Index, Data);
        return;
    }
    Log::Warning("[ClickableListItem] OnListItemClicked has not been set on object " +
                 GetGameObject()->Name());
}

}  // namespace tessera
