#include "app/views/DeleteOwnPicturePopupView.h"

#include "app/kit/ButtonBuilder.h"
#include "app/kit/PopupBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/MyPicturesStrip.h"
#include "ui/Popup.h"

namespace tessera {

namespace {
constexpr Vector2 kPanelSize{880, 640};
}  // namespace

Popup* DeleteOwnPicturePopupView::Build(GameObject* popupsRoot) {
    PopupParts parts = PopupBuilder::Build(popupsRoot, MyPicturesStrip::DeletePopupId, kPanelSize,
                                           "Delete this picture?");
    auto* popup = parts.root->AddComponent<Popup>();
    popup->canAndroidBackClosePopup = true;
    Text* message = UiBuilder::Label(
        parts.body->GetGameObject(), "message", Placement::Fill(),
        "The picture and its colouring are removed. Your image file stays.", Theme::Body());
    message->SetColor(Theme::InkMuted);

    ButtonParts keep =
        PopupBuilder::AddButton(parts, "keep_button", "Keep", Theme::SecondaryButton());
    keep.button->OnClick += [popup] { popup->Hide(true); };
    ButtonParts remove =
        PopupBuilder::AddButton(parts, "delete_button", "Delete", Theme::PrimaryButton());
    remove.button->OnClick += [popup] { popup->HideWithAction(MyPicturesStrip::DeleteAction); };

    PopupBuilder::Register(*popup, parts, MyPicturesStrip::DeletePopupId);
    return popup;
}

}  // namespace tessera
