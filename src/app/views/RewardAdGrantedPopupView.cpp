/*
 * Builds the popup that confirms a reward: a check mark in a disc, a message below it and an OK
 * button that hides the popup. Title and message start empty and are handed to
 * RewardAdGrantedPopup, which holds the labels for the text of each opening.
 */
#include "app/views/RewardAdGrantedPopupView.h"

#include "app/kit/ButtonBuilder.h"
#include "app/kit/Icons.h"
#include "app/kit/PopupBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "currency/RewardAdGrantedPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessera {

namespace {
constexpr Vector2 kPanelSize{880, 620};
constexpr float kMarkSize = 120;
constexpr float kMarkIcon = 72;
}  // namespace

RewardAdGrantedPopup* RewardAdGrantedPopupView::Build(GameObject* popupsRoot) {
    PopupParts parts = PopupBuilder::Build(popupsRoot, Id, kPanelSize, "");
    auto* popup = parts.root->AddComponent<RewardAdGrantedPopup>();
    popup->titleText = parts.title;

    // A check in the accent's disc above the message: the reward has arrived.
    GameObject* body = parts.body->GetGameObject();
    // The disc hangs from the middle of the body's top edge. The check is its child, so the two
    // move together, with (120 - 72) / 2 = 24 left around the icon.
    Image* mark = UiBuilder::Icon(body, "mark", Placement::At({0.5f, 1}, {kMarkSize, kMarkSize}),
                                  Icons::Disc(static_cast<int>(kMarkSize)), Theme::AccentSoft);
    UiBuilder::Icon(mark->GetGameObject(), "check", Placement::Center({kMarkIcon, kMarkIcon}),
                    Icons::Check(static_cast<int>(kMarkIcon)), Theme::Accent);
    // The top inset of 120 + SpaceM starts the message below the disc.
    Text* message = UiBuilder::Label(
        body, "message", Placement::Fill({0, 0, kMarkSize + Theme::SpaceM, 0}), "", Theme::Body());
    message->SetColor(Theme::InkMuted);
    popup->messageText = message;

    ButtonParts ok = PopupBuilder::AddButton(parts, "ok_button", "OK", Theme::PrimaryButton());
    ok.button->OnClick += [popup] { popup->Hide(false); };

    PopupBuilder::Register(*popup, parts, Id);
    return popup;
}

}  // namespace tessera
