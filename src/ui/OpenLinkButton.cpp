/*
 * Hooks the opening of the link to the click of a button on the same object; without one, nothing
 * is hooked.
 */
#include "ui/OpenLinkButton.h"

#include "engine/runtime/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace tessera {

void OpenLinkButton::OnStart() {
    if (auto* button = GetComponent<Button>()) {
        button->OnClick += Delegate<void()>::Bind<&OpenLinkButton::OpenLink>(this);
    }
}

void OpenLinkButton::OpenLink() {
    Application::OpenURL(url);
}

}  // namespace tessera
