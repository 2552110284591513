/*
 * Builds the popup shown when the player cannot afford something, with a message, a hidden row
 * offering a reward ad, and an OK button. Title, message and reward label are built with empty
 * text and stored on the popup component, which is also the target of both click handlers.
 */
#include "app/NotEnoughCurrencyPopupView.h"

#include "app/ButtonBuilder.h"
#include "app/Icons.h"
#include "app/PopupBuilder.h"
#include "app/Theme.h"
#include "app/UiBuilder.h"
#include "currency/NotEnoughCurrencyPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessera {

namespace {
const char* const kPopupId = "not_enough_currency";
constexpr Vector2 kPanelSize{880, 720};
}  // namespace

NotEnoughCurrencyPopup* NotEnoughCurrencyPopupView::Build(GameObject* popupsRoot) {
    PopupParts parts = PopupBuilder::Build(popupsRoot, kPopupId, kPanelSize, "");
    auto* popup = parts.root->AddComponent<NotEnoughCurrencyPopup>();
    popup->titleText = parts.title;

    GameObject* body = parts.body->GetGameObject();
    // The bottom inset reserves one button height and a SpaceM for the reward row, even while that
    // row is hidden, so showing it does not move the message.
    Text* message = UiBuilder::Label(
        body, "message", Placement::Fill({0, 0, 0, Theme::ButtonHeight + Theme::SpaceM}), "",
        Theme::Body());
    message->SetColor(Theme::InkMuted);
    popup->messageText = message;

    GameObject* rewardRow =
        UiBuilder::Element(body, "reward_buttons", Placement::Bottom(Theme::ButtonHeight))
            ->GetGameObject();
    ButtonParts reward = ButtonBuilder::IconAndLabel(rewardRow, "reward_button", Placement::Fill(),
                                                     Icons::Coin(static_cast<int>(Theme::IconSize)),
                                                     "", Theme::SecondaryButton());
    // White replaces the tint the builder gave the icon, so the coin keeps its own colours.
    reward.icon->SetColor(Color::White());
    reward.button->OnClick +=
        Delegate<void()>::Bind<&NotEnoughCurrencyPopup::OnRewardAdButtonClick>(popup);
    popup->rewardAdButton = reward.background->GetGameObject();
    popup->rewardAdButtonText = reward.label;
    popup->buttonsContainer = rewardRow;
    // Hiding the row hides the button inside it, while the handler and the stored references stay
    // in place for when it is activated.
    rewardRow->SetActive(false);

    ButtonParts ok = PopupBuilder::AddButton(parts, "ok_button", "OK", Theme::PrimaryButton());
    ok.button->OnClick += [popup] { popup->Hide(false); };

    PopupBuilder::Register(*popup, parts, kPopupId);
    return popup;
}

}  // namespace tessera
