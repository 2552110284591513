/*
 * Builds the popup that explains a needed permission: a fixed title, a muted message built empty,
 * and an OK button that hides the popup with false. The component is added to the popup's root
 * before anything is bound to it, and registration comes last, under the id the popup was built
 * with.
 */
#include "app/PermissionsPopupView.h"

#include "app/ButtonBuilder.h"
#include "app/PopupBuilder.h"
#include "app/Theme.h"
#include "app/UiBuilder.h"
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
    popup->messageText = message;

    ButtonParts ok = PopupBuilder::AddButton(parts, "ok_button", "OK", Theme::PrimaryButton());
    ok.button->OnClick += [popup] { popup->Hide(false); };

    PopupBuilder::Register(*popup, parts, PermissionsPopup::Id);
    return popup;
}

}  // namespace tessera
