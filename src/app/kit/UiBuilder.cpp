/*
 * Builds UI elements in code as named children of a given parent. Element makes the child, gives
 * it a RectTransform and applies the placement; the builders of panels, cards, texts, icons and
 * layout groups start from it and then add and set up their own component. Row and Column share
 * one template, so both lay out children by the same rules. LayoutSize and Group differ in that
 * they adjust an element that already exists. The code keeps no state between calls, and elements
 * built later under one parent are drawn over earlier ones.
 */
#include "app/kit/UiBuilder.h"

#include <cmath>

#include "app/kit/Icons.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace tessera {

namespace {
constexpr int kShadowBlur = 24;
constexpr float kShadowDrop = 8;
constexpr float kDividerWidth = 2;

// Shared by Panel and through it by Card and Divider. A radius of 0 leaves the image without a
// sprite, a plain rectangle; above 0 the radius is rounded to a whole pixel for the sprite. Sliced
// keeps the corners at their own size while the middle stretches to fit.
void Decorate(Image& image, Color color, float radius) {
    image.SetColor(color);
    image.SetRaycastTarget(false);
    if (radius > 0) {
        image.SetSprite(Icons::RoundedRect(static_cast<int>(std::lround(radius))));
        image.SetType(Image::Type::Sliced);
    }
}

// Works for either layout group type, as both offer the same setters. The group sizes its children
// on both axes but does not force them to fill it, so spare room goes to children that ask for it
// with a flexible size through LayoutSize.
template <class Group>
Group* Linear(GameObject* parent, const std::string& name, const Placement& placement,
              float spacing, RectOffset padding, TextAnchor alignment) {
    auto* group =
        UiBuilder::Element(parent, name, placement)->GetGameObject()->AddComponent<Group>();
    group->SetSpacing(spacing);
    group->SetPadding(padding);
    group->SetChildAlignment(alignment);
    group->SetChildControlsSize(true, true);
    group->SetChildForceExpand(false, false);
    return group;
}
}  // namespace

RectTransform* UiBuilder::Element(GameObject* parent, const std::string& name,
                                  const Placement& placement) {
    auto* rect = parent->CreateChild(name)->AddComponent<RectTransform>();
    placement.ApplyTo(*rect);
    return rect;
}

Image* UiBuilder::Panel(GameObject* parent, const std::string& name, const Placement& placement,
                        Color color, float radius) {
    auto* image = Element(parent, name, placement)->GetGameObject()->AddComponent<Image>();
    Decorate(*image, color, radius);
    return image;
}

// The element named here holds two children, the shadow and the surface, and the surface is what
// is returned. Moving or resizing the returned image alone would therefore leave the shadow
// behind; to move the whole card, move its parent.
Image* UiBuilder::Card(GameObject* parent, const std::string& name, const Placement& placement,
                       float radius) {
    GameObject* card = Element(parent, name, placement)->GetGameObject();
    const float reach = static_cast<float>(kShadowBlur);
    // Negative insets push the shadow out past the card by the blur, 24 on each side. The drop
    // then turns the last two into -16 and -32: the height stays the same, but the shadow is
    // shifted by 8. It is created before the surface so that the surface covers it.
    auto* shadow =
        Element(card, "shadow",
                Placement::Fill({-reach, -reach, -reach + kShadowDrop, -reach - kShadowDrop}))
            ->GetGameObject()
            ->AddComponent<Image>();
    shadow->SetSprite(Icons::Shadow(static_cast<int>(std::lround(radius)), kShadowBlur));
    shadow->SetType(Image::Type::Sliced);
    shadow->SetColor(Theme::Shadow);
    shadow->SetRaycastTarget(false);
    return Panel(card, "surface", Placement::Fill(), Theme::Surface, radius);
}

// Unlike Panel, this leaves the raycast target setting as the image has it by default, because a
// backdrop has to catch taps instead of letting them through.
Image* UiBuilder::Backdrop(GameObject* parent, const std::string& name, Color color) {
    auto* image = Element(parent, name)->GetGameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Image* UiBuilder::Divider(GameObject* parent, bool top) {
    const Placement placement =
        top ? Placement::Top(kDividerWidth) : Placement::Bottom(kDividerWidth);
    return Panel(parent, "divider", placement, Theme::Divider);
}

Text* UiBuilder::Label(GameObject* parent, const std::string& name, const Placement& placement,
                       const std::string& text, const TextStyle& style) {
    auto* label = Element(parent, name, placement)->GetGameObject()->AddComponent<Text>();
    // A TextStyle has no font unless one is set, so a style made by hand falls back to the regular
    // face.
    label->SetFont(style.font ? style.font : Theme::RegularFont());
    label->SetFontSize(style.size);
    label->SetColor(style.color);
    label->SetAlignment(style.alignment);
    label->SetText(text);
    label->SetRaycastTarget(false);
    return label;
}

Image* UiBuilder::Icon(GameObject* parent, const std::string& name, const Placement& placement,
                       std::shared_ptr<Sprite> sprite, Color color) {
    auto* image = Element(parent, name, placement)->GetGameObject()->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

HorizontalLayoutGroup* UiBuilder::Row(GameObject* parent, const std::string& name,
                                      const Placement& placement, float spacing, RectOffset padding,
                                      TextAnchor alignment) {
    return Linear<HorizontalLayoutGroup>(parent, name, placement, spacing, padding, alignment);
}

VerticalLayoutGroup* UiBuilder::Column(GameObject* parent, const std::string& name,
                                       const Placement& placement, float spacing,
                                       RectOffset padding, TextAnchor alignment) {
    return Linear<VerticalLayoutGroup>(parent, name, placement, spacing, padding, alignment);
}

// Reuses a LayoutElement already on the object, and writes all four values each time. A second
// call replaces the first entirely: after a flexible width of 1, calling again without the
// flexible argument puts it back to -1.
LayoutElement* UiBuilder::LayoutSize(GameObject* element, Vector2 preferred, Vector2 flexible) {
    auto* layout = element->GetComponent<LayoutElement>();
    if (!layout) {
        layout = element->AddComponent<LayoutElement>();
    }
    layout->SetPreferredSize(Axis::Horizontal, preferred.x);
    layout->SetPreferredSize(Axis::Vertical, preferred.y);
    layout->SetFlexibleSize(Axis::Horizontal, flexible.x);
    layout->SetFlexibleSize(Axis::Vertical, flexible.y);
    return layout;
}

// Repeated calls return the same group, so callers can ask for it whenever they need it without
// keeping the pointer.
CanvasGroup* UiBuilder::Group(GameObject* element) {
    if (auto* group = element->GetComponent<CanvasGroup>()) {
        return group;
    }
    return element->AddComponent<CanvasGroup>();
}

}  // namespace tessera
