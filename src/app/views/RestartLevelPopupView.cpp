#include "app/views/RestartLevelPopupView.h"

#include "app/kit/ButtonBuilder.h"
#include "app/kit/PopupBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/SelectLevelPopup.h"
#include "ui/Popup.h"

namespace tessera {

namespace {
constexpr Vector2 kPanelSize{880, 600};
}  // namespace

Popup* RestartLevelPopupView::Build(GameObject* popupsRoot) {
    PopupParts parts = PopupBuilder::Build(popupsRoot, SelectLevelPopup::RestartQuestionId,
                                           kPanelSize, "Start over?");
    auto* popup = parts.root->AddComponent<Popup>();
    Text* message = UiBuilder::Label(
        parts.body->GetGameObject(), "message", Placement::Fill(),
        "Your colouring of this picture is cleared and it starts blank again.", Theme::Body());
    message->SetColor(Theme::InkMuted);

    ButtonParts keep =
        PopupBuilder::AddButton(parts, "keep_colouring_button", "Keep", Theme::SecondaryButton());
    keep.button->OnClick += [popup] { popup->Hide(true); };
    ButtonParts restart =
        PopupBuilder::AddButton(parts, "confirm_restart_button", "Restart", Theme::PrimaryButton());
    restart.button->OnClick += [popup] { popup->HideWithAction(SelectLevelPopup::RestartAction); };

    PopupBuilder::Register(*popup, parts, SelectLevelPopup::RestartQuestionId);
    return popup;
}

}  // namespace tessera
