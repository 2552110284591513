/*
 * Assembles the level choice popup as a tree of UI objects and hands the popup component the parts
 * it works with later. The shared frame comes first, then the SelectLevelPopup component on its
 * root, and the helpers each add one part and store what they made in that component's fields.
 * Clicks lead back to the same component, through one of its methods or through HideWithAction
 * with an action string. The choice buttons are all created together and none is hidden here.
 * Registration comes last, when the fields are filled.
 */
#include "app/views/SelectLevelPopupView.h"

#include "app/kit/ButtonBuilder.h"
#include "app/kit/Icons.h"
#include "app/kit/PopupBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SubtreeSnapshot.h"
#include "engine/ui/Text.h"
#include "picture/PictureCreator.h"
#include "screens/SelectLevelPopup.h"

namespace tessera {

namespace {
const char* const kPopupId = "level_selected";
// The 920 width leaves 100 on either side of the 720 picture container.
constexpr Vector2 kPanelSize{920, 1120};
constexpr float kLoadingRing = 120;
constexpr float kLoadingRingWidth = 12;
// Also the height of the progress text and part of how far the body is lowered, so a change here
// moves all three.
constexpr float kCloseSize = 96;
constexpr float kProgressWidth = 600;

// Icons are asked for in whole pixels; the cast drops a fraction, so 95.9 would become 95.
int Pixels(float size) {
    return static_cast<int>(size);
}

void BuildPicture(SelectLevelPopup& popup, GameObject* body) {
    RectTransform* container =
        UiBuilder::Element(body, "picture_container",
                           Placement::Center({SelectLevelPopupView::ContainerSize,
                                              SelectLevelPopupView::ContainerSize}));
    auto* snapshot = container->GetGameObject()->AddComponent<SubtreeSnapshot>();
    // Otherwise the snapshot would take the taps over the whole 720 by 720 area.
    snapshot->SetRaycastTarget(false);
    // A nominal 1 by 1 rect: the room the picture may take is passed separately, as containerSize.
    RectTransform* picture = UiBuilder::Element(container->GetGameObject(), "picture_creator",
                                                Placement::Center({1, 1}));
    popup.pictureCreator = picture->GetGameObject()->AddComponent<PictureCreator>();
    snapshot->SetSource(picture);
    popup.pictureContainer = container;
    popup.pictureSnapshot = snapshot;
    popup.containerSize = SelectLevelPopupView::ContainerSize;
    // A sibling of the container, not a child, so the ring stays outside the subtree the snapshot
    // is taken from.
    popup.loadingIndicator =
        UiBuilder::Icon(body, "loading", Placement::Center({kLoadingRing, kLoadingRing}),
                        Icons::Ring(Pixels(kLoadingRing), Pixels(kLoadingRingWidth)),
                        Theme::Divider)
            ->GetGameObject();
}

// In the panel's top-left corner, level with the close button: "62% coloured".
void BuildProgressText(SelectLevelPopup& popup, GameObject* panel) {
    // The box has the close button's height and its SpaceM drop from the top, which puts
    // vertically centred text on the line of the cross.
    Text* progress = UiBuilder::Label(
        panel, "progress",
        Placement::At({0, 1}, {kProgressWidth, kCloseSize}, {Theme::SpaceL, -Theme::SpaceM}), "",
        {Theme::BoldFont(), Theme::BodySize, Theme::InkMuted, TextAnchor::MiddleLeft});
    // Starts empty and inactive, so filling in the text is not enough to show it: the object must
    // be activated too.
    progress->GetGameObject()->SetActive(false);
    popup.progressText = progress;
}

void BuildCloseButton(SelectLevelPopup& popup, GameObject* panel) {
    // A copy of the theme's style, so the two changes below stay with this button.
    ButtonStyle style = Theme::IconButton();
    style.fill = Color::Clear();
    style.content = Theme::InkMuted;
    ButtonParts close = ButtonBuilder::IconOnly(
        panel, "close_button",
        Placement::At({1, 1}, {kCloseSize, kCloseSize}, {-Theme::SpaceM, -Theme::SpaceM}),
        Icons::Close(Pixels(Theme::IconSize)), style);
    // The handler keeps a bare pointer and owns nothing: the popup must live as long as the button
    // can be clicked.
    SelectLevelPopup* target = &popup;
    close.button->OnClick += [target] { target->Hide(true); };
}

// Returns the background's object, the root of the button, so that the caller can switch the whole
// choice on or off.
GameObject* ChoiceButton(const PopupParts& parts, SelectLevelPopup& popup, const char* name,
                         const std::string& label, const std::string& action,
                         const ButtonStyle& style) {
    ButtonParts button = PopupBuilder::AddButton(parts, name, label, style);
    SelectLevelPopup* target = &popup;
    // The action is captured by value: a caller passing a literal such as "continue" creates a
    // temporary string that is gone once this function returns.
    button.button->OnClick += [target, action] { target->HideWithAction(action); };
    return button.background->GetGameObject();
}

void BuildUnlockButton(const PopupParts& parts, SelectLevelPopup& popup) {
    ButtonParts unlock = ButtonBuilder::IconAndLabel(
        parts.buttons->GetGameObject(), "unlock_button", Placement::Sized({0, Theme::ButtonHeight}),
        Icons::Coin(Pixels(Theme::IconSize)), "", Theme::PrimaryButton());
    // This button bypasses PopupBuilder::AddButton because it needs an icon, so its layout size is
    // set here.
    UiBuilder::LayoutSize(unlock.background->GetGameObject(), {0, Theme::ButtonHeight}, {1, -1});
    // The coin keeps its own gold.
    unlock.icon->SetColor(Color::White());
    // "Unlock", then the coin and the price.
    Text* word = UiBuilder::Label(
        unlock.icon->GetGameObject()->Parent(), "unlock_label",
        Placement::Sized({0, Theme::ButtonHeight}), "Unlock",
        {Theme::BoldFont(), Theme::BodySize, Theme::OnAccent, TextAnchor::MiddleCenter});
    // The label is placed with a width of 0, which would break the word up if it wrapped.
    word->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    // Created after the coin and the price, the word would otherwise stand last in their shared
    // parent.
    word->GetGameObject()->SetSiblingIndex(0);
    SelectLevelPopup* target = &popup;
    unlock.button->OnClick += [target] { target->HideWithAction("unlock"); };
    popup.unlockButton = unlock.background->GetGameObject();
    // The builder's own label, left empty above, holds the price.
    popup.unlockAmountText = unlock.label;
}
// A finished picture's replay: watched here, or saved as an animation to the gallery.
void BuildReplayButtons(const PopupParts& parts, SelectLevelPopup& popup) {
    ButtonParts replay =
        PopupBuilder::AddButton(parts, "replay_button", "Replay", Theme::PrimaryButton());
    replay.button->OnClick += Delegate<void()>::Bind<&SelectLevelPopup::ChooseReplay>(&popup);
    popup.replayButton = replay.background->GetGameObject();
    ButtonParts exported =
        PopupBuilder::AddButton(parts, "export_button", "Save as GIF", Theme::SecondaryButton());
    exported.button->OnClick += Delegate<void()>::Bind<&SelectLevelPopup::ChooseExport>(&popup);
    popup.exportButton = exported.background->GetGameObject();
}
}  // namespace

SelectLevelPopup* SelectLevelPopupView::Build(GameObject* popupsRoot) {
    PopupParts parts = PopupBuilder::Build(popupsRoot, kPopupId, kPanelSize, "");
    auto* popup = parts.root->AddComponent<SelectLevelPopup>();
    parts.title->GetGameObject()->SetActive(false);
    // Without a title the picture takes the panel's upper part, below the close button.
    RectTransform* body = parts.body;
    // Offsets count upwards from the top anchor, so the negative value lowers the body's top edge
    // by the button's 96 plus its SpaceM inset; the right edge keeps the builder's value.
    body->SetOffsetMax({body->OffsetMax().x, -(kCloseSize + Theme::SpaceM)});
    BuildPicture(*popup, body->GetGameObject());
    BuildCloseButton(*popup, parts.panel->GetGameObject());
    BuildProgressText(*popup, parts.panel->GetGameObject());
    ButtonParts restart =
        PopupBuilder::AddButton(parts, "restart_button", "Restart", Theme::SecondaryButton());
    restart.button->OnClick += Delegate<void()>::Bind<&SelectLevelPopup::ChooseRestart>(popup);
    popup->restartButton = restart.background->GetGameObject();
    popup->continueButton = ChoiceButton(parts, *popup, "continue_button", "Continue", "continue",
                                         Theme::PrimaryButton());
    BuildUnlockButton(parts, *popup);
    BuildReplayButtons(parts, *popup);
    PopupBuilder::Register(*popup, parts, kPopupId);
    return popup;
}

}  // namespace tessera
