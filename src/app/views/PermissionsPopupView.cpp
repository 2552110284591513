/*
 * Builds the permission popup: a fixed title, a message label left empty for the PermissionsPopup
 * component to fill, and an OK button that hides the popup.
 */
#include "app/views/PermissionsPopupView.h"

#include "app/kit/ButtonBuilder.h"
#include "app/kit/PopupBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "share/PermissionsPopup.h"

namespace tessera {

namespace {
constexpr Vector2 kPanelSize{880, 720};
}  // namespace

PermissionsPopup* PermissionsPopupView::Build(GameObject* popupsRoot) {
    PopupParts parts =
        PopupBuilder::Build(popupsRoot, PermissionsPopup::Id, kPanelSize, "Permission needed");
    auto* popup = parts.root->AddComponent<PermissionsPopup>();
    Text* message = UiBuilder::Label(parts.body->GetGameObject(), "message", Placement::Fill(), "",
                                     Theme::Body());
    message->SetColor(Theme::InkMuted);
    // The component needs this pointer because the wording depends on which permission is missing.
    popup->messageText = message;

    ButtonParts ok = PopupBuilder::AddButton(parts, "ok_button", "OK", Theme::PrimaryButton());
    ok.button->OnClick += [popup] { popup->Hide(false); };

    // Registered under the same id the popup was built with, and only after its label and button
    // are in place.
    PopupBuilder::Register(*popup, parts, PermissionsPopup::Id);
    return popup;
}

}  // namespace tessera
