#pragma once

#include <any>

#include "engine/runtime/Callback.h"
#include "engine/runtime/WeakHandle.h"
#include "ui/UIComponent.h"

namespace tessera {

class Button;

// An entry of a list that reports a click on its button with its position in the list and its
// data object.
class ClickableListItem : public UIComponent {
public:
    int Index = 0;
    std::any Data;
    Delegate<void(int index, const std::any& data)> OnListItemClicked;

    // The element's button, looked up on first use.
    Button* GetButton();

protected:
    void OnStart() override;

private:
    void OnClicked();

    WeakHandle<Button> button_;
};

}  // namespace tessera
