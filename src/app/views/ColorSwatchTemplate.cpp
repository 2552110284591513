/*
 * Describes a palette swatch as a template whose Build stacks round images on the root, from the
 * selection ring at the back to the finished badge in front. The parts that change are handed to
 * the ColorListItem, which also receives the start and end of a long press. Creation order is
 * drawing order, so moving a block changes what covers what.
 */
#include "app/views/ColorSwatchTemplate.h"

#include "app/kit/ButtonBuilder.h"
#include "app/kit/Icons.h"
#include "app/kit/Theme.h"
#include "app/kit/TouchArea.h"
#include "app/kit/UiBuilder.h"
#include "app/settings/PlayAidSettings.h"
#include "core/SingletonSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ColorListItem.h"
#include "ui/LongPress.h"

namespace tessera {

namespace {
constexpr float kRingWidth = 8;
constexpr float kRingGap = 6;
// 140 - 2 * (8 + 6) = 112, which leaves room for the selection ring and the gap inside it.
constexpr float kFace = ColorSwatchTemplate::Size - 2 * (kRingWidth + kRingGap);
// The progress ring around the face, on a track that also gives white and the palest colours
// their edge.
constexpr float kProgressWidth = 6;
// 112 + 2 * 6 = 124, exactly the inner diameter of the selection ring (140 - 2 * 8), so the
// progress ring fills the gap without overlapping it.
constexpr float kProgressDiameter = kFace + 2 * kProgressWidth;
constexpr float kBadge = 56;
constexpr int kNumberSize = 46;

int Pixels(float size) {
    return static_cast<int>(size);
}

Image* Round(GameObject* parent, const std::string& name, float diameter, Color color) {
    return UiBuilder::Icon(parent, name, Placement::Center({diameter, diameter}),
                           Icons::Disc(Pixels(diameter)), color);
}

void Build(GameObject& root) {
    root.AddComponent<TouchArea>();
    auto* item = root.AddComponent<ColorListItem>();

    GameObject* selected =
        UiBuilder::Icon(&root, "selected", Placement::Fill(),
                        Icons::Ring(Pixels(ColorSwatchTemplate::Size), Pixels(kRingWidth)),
                        Theme::Accent)
            ->GetGameObject();
    // A full disc, of which the face drawn later leaves only a rim 6 wide.
    Round(&root, "edge", kProgressDiameter, Theme::Divider);
    Image* progress = UiBuilder::Icon(
        &root, "progress", Placement::Center({kProgressDiameter, kProgressDiameter}),
        Icons::Ring(Pixels(kProgressDiameter), Pixels(kProgressWidth)), Theme::Ink);
    // Filled radially, the ring can show a part of its circle; it starts at 0, so only the track
    // is seen at first.
    progress->SetType(Image::Type::Filled);
    progress->SetFillMethod(Image::FillMethod::Radial360);
    progress->SetFillAmount(0);
    Image* face = Round(&root, "face", kFace, Color::White());
    auto* button = ButtonBuilder::Clickable(&root);
    // The root takes the click, but the press tint goes to the face alone, leaving rings and
    // number as they are.
    button->SetTargetGraphic(face);
    button->SetColors(Theme::PressTint());

    Text* number =
        UiBuilder::Label(&root, "number", Placement::Center({kFace, kFace}), "",
                         {Theme::BoldFont(), kNumberSize, Theme::Ink, TextAnchor::MiddleCenter});

    GameObject* completed = Round(&root, "completed", kBadge, Theme::Surface)->GetGameObject();
    // The check is drawn at 0.7 of the badge, 39.2 of 56, so a margin of the badge stays visible
    // around it.
    UiBuilder::Icon(completed, "check", Placement::Center({kBadge * 0.7f, kBadge * 0.7f}),
                    Icons::Check(Pixels(kBadge)), Theme::Accent);

    item->colorImage = face;
    item->numberText = number;
    item->selectedObj = selected;
    item->completedObj = completed;
    item->numberColorOnLight = Theme::Ink;
    item->numberColorOnDark = Theme::OnAccent;
    item->progressRing = progress;

    auto* hold = root.AddComponent<LongPress>();
    // The hold time is copied while the swatch is built, so the settings must be read before then
    // to count.
    SingletonSettings<PlayAidSettings>::Instance().ApplyTo(*hold);
    hold->OnLongPress = Delegate<void()>::Bind<&ColorListItem::BeginPeek>(item);
    hold->OnLongPressEnd = Delegate<void()>::Bind<&ColorListItem::EndPeek>(item);
}
}  // namespace

ObjectTemplate ColorSwatchTemplate::Make() {
    return ObjectTemplate("color_swatch", {Size, Size}, Build);
}

}  // namespace tessera
