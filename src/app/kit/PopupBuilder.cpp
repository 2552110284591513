/*
 * Assembles popups from UiBuilder parts and connects them to the popup manager. Build makes the
 * element tree and returns its parts, AddButton fills the button row, and Register hands over the
 * animation target and settings. Question runs all three in that order and adds the message and
 * click handlers; a popup with its own content can call them separately, passing the same
 * PopupParts along.
 */
#include "app/kit/PopupBuilder.h"

#include "app/kit/UiBuilder.h"
#include "app/settings/PopupAnimationSettings.h"
#include "core/SingletonSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace tessera {

namespace {
// Used for both the title's bar and the body's top inset, so the two stay in step.
constexpr float kTitleHeight = 96;
}  // namespace

PopupParts PopupBuilder::Build(GameObject* popupsRoot, const std::string& name, Vector2 panelSize,
                               const std::string& title) {
    PopupParts parts;
    parts.root = UiBuilder::Element(popupsRoot, name)->GetGameObject();
    parts.backdrop = UiBuilder::Backdrop(parts.root, "backdrop", Theme::Backdrop);
    parts.panel =
        UiBuilder::Card(parts.root, "panel", Placement::Center(panelSize), Theme::RadiusL);
    GameObject* panel = parts.panel->GetGameObject();
    parts.title = UiBuilder::Label(panel, "title", Placement::Top(kTitleHeight, Theme::SpaceL),
                                   title, Theme::Heading());
    const float pad = Theme::SpaceL;
    parts.buttons = UiBuilder::Row(panel, "buttons", Placement::Bottom(Theme::ButtonHeight, pad),
                                   Theme::SpaceM, {pad, pad, 0, 0});
    parts.buttons->SetChildForceExpand(true, true);
    // The body's insets repeat the title's and button row's offsets and heights plus one gap each,
    // so a change to either placement above must be made here too.
    const float top = pad + kTitleHeight + Theme::SpaceM;
    const float bottom = pad + Theme::ButtonHeight + Theme::SpaceM;
    parts.body = UiBuilder::Element(panel, "body", Placement::Fill({pad, pad, top, bottom}));
    return parts;
}

ButtonParts PopupBuilder::AddButton(const PopupParts& parts, const std::string& name,
                                    const std::string& label, const ButtonStyle& style) {
    ButtonParts button =
        ButtonBuilder::Labelled(parts.buttons->GetGameObject(), name,
                                Placement::Sized({0, Theme::ButtonHeight}), label, style);
    // Every button gets the same layout values, so none claims more of the row than its
    // neighbours.
    UiBuilder::LayoutSize(button.background->GetGameObject(), {0, Theme::ButtonHeight}, {1, -1});
    return button;
}

void PopupBuilder::Register(Popup& popup, const PopupParts& parts, const std::string& id) {
    // The panel's card: its shadow zooms with it.
    popup.animContainer = parts.panel->GetGameObject()->Parent()->GetComponent<RectTransform>();
    SingletonSettings<PopupAnimationSettings>::Instance().ApplyTo(popup, id);
    // Without a manager the popup is still set up but not listed under its id. The entry takes the
    // popup's address, so the popup has to outlive it.
    if (PopupManager* manager = PopupManager::Instance()) {
        manager->popupInfos.push_back({id, &popup});
    }
}

Popup* PopupBuilder::Question(GameObject* popupsRoot, const std::string& id, Vector2 panelSize,
                              const QuestionTexts& texts, const std::string& action) {
    PopupParts parts = Build(popupsRoot, id, panelSize, texts.title);
    auto* popup = parts.root->AddComponent<Popup>();
    popup->canAndroidBackClosePopup = true;
    Text* message = UiBuilder::Label(parts.body->GetGameObject(), "message", Placement::Fill(),
                                     texts.message, Theme::Body());
    message->SetColor(Theme::InkMuted);
    ButtonParts keep = AddButton(parts, texts.keepName, texts.keepLabel, Theme::SecondaryButton());
    keep.button->OnClick += [popup] { popup->Hide(true); };
    ButtonParts confirm =
        AddButton(parts, texts.confirmName, texts.confirmLabel, Theme::PrimaryButton());
    // The action is copied into the handler, since the click comes long after the caller's string
    // may be gone.
    confirm.button->OnClick += [popup, action] { popup->HideWithAction(action); };
    Register(*popup, parts, id);
    return popup;
}

}  // namespace tessera
