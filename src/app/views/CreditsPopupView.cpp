/*
 * Assembles the credits popup from the kit's parts and fills in the fields of its CreditsPopup
 * component. No credits text is written here: the view supplies one template for headings, one for
 * body text, the list that holds them and the result of the attribution file lookup. Registration
 * comes last, when those fields are set.
 */
#include "app/views/CreditsPopupView.h"

#include "app/views/AttributionFile.h"

#include "app/kit/ButtonBuilder.h"
#include "app/kit/PopupBuilder.h"
#include "app/kit/ScrollViewBuilder.h"
#include "app/kit/Theme.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "sound/CreditsPopup.h"

namespace tessera {

namespace {
constexpr Vector2 kPanelSize{920, 1500};
constexpr float kSectionSpacing = 12;

// The style is captured by value because the builder outlives this call, while the caller's
// TextStyle is a local of Build. Vertical overflow lets text taller than its box still draw, and
// with raycasts off the text does not catch touches meant for the list.
ObjectTemplate TextTemplate(const std::string& name, const TextStyle& style) {
    return ObjectTemplate(name, {0, static_cast<float>(style.size)}, [style](GameObject& root) {
        auto* text = root.AddComponent<Text>();
        text->SetFont(style.font);
        text->SetFontSize(style.size);
        text->SetColor(style.color);
        text->SetAlignment(style.alignment);
        text->SetVerticalOverflow(VerticalWrapMode::Overflow);
        text->SetRaycastTarget(false);
    });
}
}  // namespace

CreditsPopup* CreditsPopupView::Build(GameObject* popupsRoot) {
    PopupParts parts = PopupBuilder::Build(popupsRoot, CreditsPopup::Id, kPanelSize, "Credits");
    auto* popup = parts.root->AddComponent<CreditsPopup>();

    const ScrollViewParts view = ScrollViewBuilder::VerticalList(
        parts.body->GetGameObject(), "credits_list", Placement::Fill(), kSectionSpacing,
        {Theme::SpaceS, Theme::SpaceS, Theme::SpaceS, Theme::SpaceM});
    popup->sectionContainer = view.content;
    popup->scroll = view.scroll;
    // Both styles start as copies, so the changes stay out of the theme's own label and caption.
    TextStyle heading = Theme::Label();
    heading.font = Theme::BoldFont();
    heading.color = Theme::Ink;
    heading.alignment = TextAnchor::UpperLeft;
    TextStyle body = Theme::Caption();
    body.color = Theme::InkMuted;
    body.alignment = TextAnchor::UpperLeft;
    popup->headingTemplate = TextTemplate("credits_heading", heading);
    popup->bodyTemplate = TextTemplate("credits_text", body);
    popup->attributionFile = AttributionFile::Find(Resources::Root(), TESSERA_SOURCE_ATTRIBUTION);

    ButtonParts done =
        PopupBuilder::AddButton(parts, "credits_done_button", "Done", Theme::PrimaryButton());
    done.button->OnClick += [popup] { popup->Hide(false); };

    PopupBuilder::Register(*popup, parts, CreditsPopup::Id);
    return popup;
}

}  // namespace tessera
