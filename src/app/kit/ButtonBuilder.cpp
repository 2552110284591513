/*
 * Assembles the app's buttons from a coloured panel, a Button with its click sound, and an
 * optional icon and label. Each layout starts with Surface, which makes the panel and wires the
 * press tint to it, and then adds its content as children. The layouts with an icon finish by
 * moving the tint to the icon if the panel is invisible. Callers get the pieces back in
 * ButtonParts to bind and update.
 */
#include "app/kit/ButtonBuilder.h"

#include "app/kit/UiBuilder.h"
#include "app/settings/SoundList.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sound/ButtonSound.h"

namespace tessera {

namespace {
constexpr float kIconLabelGap = 20;
constexpr float kCaptionHeight = 48;

TextStyle LabelStyle(const ButtonStyle& style) {
    return {style.bold ? Theme::BoldFont() : Theme::RegularFont(), style.fontSize, style.content,
            TextAnchor::MiddleCenter};
}

// The tappable surface; the button tints it, or the icon when the surface is invisible.
ButtonParts Surface(GameObject* parent, const std::string& name, const Placement& placement,
                    const ButtonStyle& style) {
    ButtonParts parts;
    parts.background = UiBuilder::Panel(parent, name, placement, style.fill, style.radius);
    // The panel itself has to catch the tap, since it covers the whole placement while the icon
    // and label may cover only part of it.
    parts.background->SetRaycastTarget(true);
    parts.button = ButtonBuilder::Clickable(parts.background->GetGameObject());
    parts.button->SetTargetGraphic(parts.background);
    parts.button->SetColors(Theme::PressTint());
    return parts;
}

// Call this after parts.icon is set: with a null icon the tint stays on the surface. Only a fill
// with no alpha at all counts as clear, so a faint one is still tinted itself.
void TintIconWhenSurfaceIsClear(ButtonParts& parts, const ButtonStyle& style) {
    if (style.fill.a <= 0 && parts.icon) {
        parts.button->SetTargetGraphic(parts.icon);
    }
}

// The icon takes 60% of the button's height, capped at the theme's icon size: a height of 50 gives
// 30 if the cap allows. A placement without a positive height, such as one sized by its parent, is
// treated as IconButtonSize high; the real height is not measured.
float IconSide(const Placement& placement) {
    const float height = placement.size.y > 0 ? placement.size.y : Theme::IconButtonSize;
    return std::min(Theme::IconSize, height * 0.6f);
}
}  // namespace

Button* ButtonBuilder::Clickable(GameObject* element) {
    auto* button = element->AddComponent<Button>();
    // Surface comes through here as well, so the click sound is set in this one place.
    element->AddComponent<ButtonSound>()->soundId = SoundList::kButtonClick;
    return button;
}

ButtonParts ButtonBuilder::Labelled(GameObject* parent, const std::string& name,
                                    const Placement& placement, const std::string& label,
                                    const ButtonStyle& style) {
    ButtonParts parts = Surface(parent, name, placement, style);
    // The side insets keep a long label off the button's left and right edges.
    parts.label = UiBuilder::Label(parts.background->GetGameObject(), "label",
                                   Placement::Fill({Theme::SpaceM, Theme::SpaceM, 0, 0}), label,
                                   LabelStyle(style));
    return parts;
}

ButtonParts ButtonBuilder::IconAndLabel(GameObject* parent, const std::string& name,
                                        const Placement& placement, std::shared_ptr<Sprite> icon,
                                        const std::string& label, const ButtonStyle& style) {
    ButtonParts parts = Surface(parent, name, placement, style);
    auto* row = UiBuilder::Row(parts.background->GetGameObject(), "content", Placement::Fill(),
                               kIconLabelGap);
    const float side = IconSide(placement);
    parts.icon = UiBuilder::Icon(row->GetGameObject(), "icon", Placement::Sized({side, side}),
                                 std::move(icon), style.IconColor());
    // The row gets the icon's square as an explicit layout size, matching the size it was placed
    // with.
    UiBuilder::LayoutSize(parts.icon->GetGameObject(), {side, side});
    parts.label = UiBuilder::Label(row->GetGameObject(), "label", Placement::Sized({0, side}),
                                   label, LabelStyle(style));
    // The label is placed with zero width, so its text must be allowed to run past its own box
    // instead of wrapping inside it.
    parts.label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    TintIconWhenSurfaceIsClear(parts, style);
    return parts;
}

ButtonParts ButtonBuilder::IconOnly(GameObject* parent, const std::string& name,
                                    const Placement& placement, std::shared_ptr<Sprite> icon,
                                    const ButtonStyle& style) {
    ButtonParts parts = Surface(parent, name, placement, style);
    const float side = IconSide(placement);
    parts.icon =
        UiBuilder::Icon(parts.background->GetGameObject(), "icon", Placement::Center({side, side}),
                        std::move(icon), style.IconColor());
    TintIconWhenSurfaceIsClear(parts, style);
    return parts;
}

ButtonParts ButtonBuilder::IconOverLabel(GameObject* parent, const std::string& name,
                                         const Placement& placement, std::shared_ptr<Sprite> icon,
                                         const std::string& label, const ButtonStyle& style) {
    ButtonParts parts = Surface(parent, name, placement, style);
    GameObject* surface = parts.background->GetGameObject();
    const float side = Theme::IconSize;
    // Icon, gap and caption form one block centred on the button, and each part is shifted from
    // the middle by half of what the rest takes up. With a 64 icon and a gap of 8, the block is
    // 120: the icon's centre moves up 28 and the caption's down 36, leaving exactly 8 between
    // them.
    const float block = side + Theme::SpaceXS + kCaptionHeight;
    parts.icon =
        UiBuilder::Icon(surface, "icon", Placement::Center({side, side}, {0, (block - side) / 2}),
                        std::move(icon), style.IconColor());
    TextStyle caption = LabelStyle(style);
    // The caption keeps the style's font and colour but not its font size.
    caption.size = Theme::CaptionSize;
    parts.label = UiBuilder::Label(
        surface, "label", Placement::Center({0, kCaptionHeight}, {0, (kCaptionHeight - block) / 2}),
        label, caption);
    // Anchoring to the left and right edges turns the zero width above into the full width of the
    // surface; the height and vertical offset stay relative to the middle.
    parts.label->GetRectTransform()->SetAnchors({0, 0.5f}, {1, 0.5f});
    TintIconWhenSurfaceIsClear(parts, style);
    return parts;
}

}  // namespace tessera
