/*
 * Builds the popup shown when a currency runs short and wires its parts into
 * NotEnoughCurrencyPopup. The body is a column of shortfall line, message and reward row. The
 * title, the shortfall, the message and the reward button's label start out empty, and the popup
 * component receives pointers to them so they can be filled in later. The shortfall line and the
 * reward row start hidden, and the column gives their room to the message.
 */
#include "app/views/NotEnoughCurrencyPopupView.h"

#include "app/kit/ButtonBuilder.h"
#include "app/kit/Icons.h"
#include "app/kit/PopupBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "currency/NotEnoughCurrencyPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace tessera {

namespace {
const char* const kPopupId = "not_enough_currency";
constexpr float kShortfallHeight = 72;
// Room for the title, the missing amount, the message, the reward row and the OK button.
constexpr Vector2 kPanelSize{880, 600 + kShortfallHeight + Theme::SpaceM};
}  // namespace

NotEnoughCurrencyPopup* NotEnoughCurrencyPopupView::Build(GameObject* popupsRoot) {
    PopupParts parts = PopupBuilder::Build(popupsRoot, kPopupId, kPanelSize, "");
    auto* popup = parts.root->AddComponent<NotEnoughCurrencyPopup>();
    popup->titleText = parts.title;

    // The message takes the room the reward row leaves, all of it while the row is hidden.
    GameObject* body =
        UiBuilder::Column(parts.body->GetGameObject(), "content", Placement::Fill(), Theme::SpaceM)
            ->GetGameObject();
    Text* shortfall = UiBuilder::Label(
        body, "shortfall", Placement::Sized({0, kShortfallHeight}), "",
        {Theme::BoldFont(), Theme::BodySize, Theme::Ink, TextAnchor::MiddleCenter});
    // A size of -1 sets no value for that axis. The line keeps its fixed height of 72 and only
    // stretches sideways.
    UiBuilder::LayoutSize(shortfall->GetGameObject(), {-1, kShortfallHeight}, {1, -1});
    shortfall->GetGameObject()->SetActive(false);
    popup->shortfallText = shortfall;
    Text* message = UiBuilder::Label(body, "message", Placement::Sized({0, 0}), "", Theme::Body());
    message->SetColor(Theme::InkMuted);
    // Only the message is flexible in height, which is why it takes up the space of hidden rows.
    UiBuilder::LayoutSize(message->GetGameObject(), {-1, -1}, {1, 1});
    popup->messageText = message;

    GameObject* rewardRow =
        UiBuilder::Element(body, "reward_buttons", Placement::Sized({0, Theme::ButtonHeight}))
            ->GetGameObject();
    UiBuilder::LayoutSize(rewardRow, {-1, Theme::ButtonHeight}, {1, -1});
    // Behind the button: what the row says while no reward ad has loaded and the button is hidden.
    TextStyle waiting = Theme::Caption();
    // Created before the button, so the button is drawn over it when both are present.
    Text* noAd = UiBuilder::Label(rewardRow, "no_reward_ad", Placement::Fill(),
                                  "No reward ad to watch right now", waiting);
    noAd->SetRaycastTarget(false);
    ButtonParts reward = ButtonBuilder::IconAndLabel(
        rewardRow, "reward_button", Placement::Fill(),
        Icons::PlayVideo(static_cast<int>(Theme::IconSize)), "", Theme::SecondaryButton());
    reward.button->OnClick +=
        Delegate<void()>::Bind<&NotEnoughCurrencyPopup::OnRewardAdButtonClick>(popup);
    popup->rewardAdButton = reward.background->GetGameObject();
    popup->rewardAdButtonText = reward.label;
    popup->buttonsContainer = rewardRow;
    // Hiding the row hides the button and the note behind it together, and takes both out of the
    // column's layout.
    rewardRow->SetActive(false);

    ButtonParts ok = PopupBuilder::AddButton(parts, "ok_button", "OK", Theme::PrimaryButton());
    ok.button->OnClick += [popup] { popup->Hide(false); };

    PopupBuilder::Register(*popup, parts, kPopupId);
    return popup;
}

}  // namespace tessera
