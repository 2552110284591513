/*
 * Builds the consent popup under the given root. PopupBuilder supplies the panel, the ConsentPopup
 * component goes on its root, and the message and both answer buttons follow before the popup is
 * registered. Each button only calls its own accept method on the component; the answer is not
 * handled here.
 */
#include "app/views/ConsentPopupView.h"

#include "app/kit/ButtonBuilder.h"
#include "app/kit/PopupBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/ConsentPopup.h"

namespace tessera {

namespace {
constexpr Vector2 kPanelSize{920, 650};
constexpr const char* kMessage =
    "Ads keep Tessera free. May we show you ads picked for your interests? You can also see "
    "ads that are not personalised.";
}  // namespace

ConsentPopup* ConsentPopupView::Build(GameObject* popupsRoot) {
    PopupParts parts = PopupBuilder::Build(popupsRoot, ConsentPopup::Id, kPanelSize, "Your ads");
    auto* popup = parts.root->AddComponent<ConsentPopup>();
    Text* message = UiBuilder::Label(parts.body->GetGameObject(), "message", Placement::Fill(),
                                     kMessage, Theme::Body());
    message->SetColor(Theme::InkMuted);

    ButtonParts general = PopupBuilder::AddButton(parts, "non_personalized_button", "Not personal",
                                                  Theme::SecondaryButton());
    // The handler holds a plain pointer, so the popup component must live as long as its buttons
    // can be clicked.
    general.button->OnClick += [popup] { popup->AcceptNonPersonalized(); };
    ButtonParts personal = PopupBuilder::AddButton(parts, "personalized_button", "Personal ads",
                                                   Theme::PrimaryButton());
    personal.button->OnClick += [popup] { popup->AcceptPersonalized(); };

    // Comes last, when the component and its contents are in place, and uses the same id as the
    // panel.
    PopupBuilder::Register(*popup, parts, ConsentPopup::Id);
    return popup;
}

}  // namespace tessera
