/*
 * Builds the tile that stands for one picture in the level grid. Make wraps Build in a template;
 * Build puts the touch area, the LevelListItem and the button on the root, and the visible parts
 * on a card below it. Small builder functions each add one part to the card and return it, and
 * Build stores the results in the item's fields, so the item can reach its parts later. Nothing
 * here fills in a picture or a price, or chooses which marks are visible.
 */
#include "app/LevelTileTemplate.h"

#include "app/Icons.h"
#include "app/Theme.h"
#include "app/TouchArea.h"
#include "app/UiBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "picture/PictureCreator.h"
#include "screens/LevelListItem.h"
#include "screens/PictureSnapshot.h"

namespace tessera {

namespace {
// The size a tile starts at; the grid gives it its cell.
constexpr float kStartSize = 468;
constexpr float kPictureInset = Theme::SpaceM;
constexpr float kLoadingRing = 96;
constexpr float kLoadingRingWidth = 10;
constexpr float kBadge = 72;
constexpr float kPlayedDot = 28;
constexpr float kPriceHeight = 72;
constexpr float kPriceWidth = 168;
constexpr float kCoinSize = 44;

// Drops any fraction; the sizes passed here are whole numbers, so nothing is lost.
int Pixels(float size) {
    return static_cast<int>(size);
}

PictureCreator* BuildPicture(GameObject* card, LevelListItem& item) {
    RectTransform* frame = UiBuilder::Element(
        card, "picture_frame",
        Placement::Fill({kPictureInset, kPictureInset, kPictureInset, kPictureInset}));
    auto* snapshot = frame->GetGameObject()->AddComponent<PictureSnapshot>();
    snapshot->SetRaycastTarget(false);
    // The snapshot on the frame takes this child as its source, so the two sit on separate
    // objects. The child starts at 1 by 1.
    RectTransform* picture =
        UiBuilder::Element(frame->GetGameObject(), "picture_creator", Placement::Center({1, 1}));
    auto* creator = picture->GetGameObject()->AddComponent<PictureCreator>();
    snapshot->SetSource(picture);
    item.pictureSnapshot = snapshot;
    return creator;
}

// A round badge in a corner of the card, half over its edge.
Image* CornerBadge(GameObject* card, const std::string& name, Vector2 corner, Color fill) {
    // Moves the badge from its corner towards the card's middle on both axes: corner {1, 1} gives
    // {-SpaceS, -SpaceS} and {0, 1} gives {SpaceS, -SpaceS}.
    const Vector2 inward{corner.x > 0.5f ? -Theme::SpaceS : Theme::SpaceS,
                         corner.y > 0.5f ? -Theme::SpaceS : Theme::SpaceS};
    return UiBuilder::Icon(card, name, Placement::At(corner, {kBadge, kBadge}, inward),
                           Icons::Disc(Pixels(kBadge)), fill);
}

GameObject* BuildCompletedMark(GameObject* card) {
    Image* badge = CornerBadge(card, "completed", {1, 1}, Theme::Accent);
    // The check is laid out at 72 * 0.6 = 43.2 units, inside the badge, but its icon is made at
    // the badge's full 72.
    UiBuilder::Icon(badge->GetGameObject(), "check",
                    Placement::Center({kBadge * 0.6f, kBadge * 0.6f}), Icons::Check(Pixels(kBadge)),
                    Theme::OnAccent);
    return badge->GetGameObject();
}

GameObject* BuildPlayedMark(GameObject* card) {
    // Puts the small dot where the centre of a full badge would be: (72 - 28) / 2 = 22 beyond
    // SpaceS, and half the dot, 14, brings that to 36, which is half of 72.
    const float inset = Theme::SpaceS + (kBadge - kPlayedDot) / 2;
    return UiBuilder::Icon(card, "played",
                           Placement::At({1, 1}, {kPlayedDot, kPlayedDot}, {-inset, -inset}),
                           Icons::Disc(Pixels(kPlayedDot)), Theme::Accent)
        ->GetGameObject();
}

// Shares corner {1, 1} with the completed and played marks, so they would overlap if shown
// together.
GameObject* BuildLockedMark(GameObject* card) {
    Image* badge = CornerBadge(card, "locked", {1, 1}, Theme::Ink);
    UiBuilder::Icon(badge->GetGameObject(), "lock",
                    Placement::Center({kBadge * 0.55f, kBadge * 0.55f}),
                    Icons::Lock(Pixels(kBadge)), Theme::OnAccent);
    return badge->GetGameObject();
}

// A white pill along the bottom of the card: the coin and the price.
GameObject* BuildPrice(GameObject* card, LevelListItem& item) {
    // A radius of half the height, 36 of 72, makes the ends fully round.
    Image* pill =
        UiBuilder::Panel(card, "coin_cost",
                         Placement::At({0.5f, 0}, {kPriceWidth, kPriceHeight}, {0, Theme::SpaceS}),
                         Theme::Surface, kPriceHeight / 2);
    auto* row = UiBuilder::Row(pill->GetGameObject(), "content", Placement::Fill(), Theme::SpaceXS);
    Image* coin =
        UiBuilder::Icon(row->GetGameObject(), "coin", Placement::Sized({kCoinSize, kCoinSize}),
                        Icons::Coin(Pixels(kCoinSize)), Color::White());
    UiBuilder::LayoutSize(coin->GetGameObject(), {kCoinSize, kCoinSize});
    TextStyle price = Theme::Label();
    price.size = Theme::CaptionSize;
    item.coinCostText = UiBuilder::Label(row->GetGameObject(), "price",
                                         Placement::Sized({0, kPriceHeight}), "", price);
    // The label's placement gives it width 0, so the price has to run past its box instead of
    // wrapping.
    item.coinCostText->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    return pill->GetGameObject();
}

GameObject* BuildLoadingMark(GameObject* card) {
    return UiBuilder::Icon(card, "loading", Placement::Center({kLoadingRing, kLoadingRing}),
                           Icons::Ring(Pixels(kLoadingRing), Pixels(kLoadingRingWidth)),
                           Theme::Divider)
        ->GetGameObject();
}

void Build(GameObject& root) {
    RectTransform::Of(&root)->StretchToParent();
    // The whole cell takes the tap; the card shows the press.
    root.AddComponent<TouchArea>();
    auto* item = root.AddComponent<LevelListItem>();
    Image* surface = UiBuilder::Card(&root, "card", Placement::Fill(), Theme::RadiusM);
    auto* button = root.AddComponent<Button>();
    button->SetTargetGraphic(surface);
    button->SetColors(Theme::PressTint());

    GameObject* card = surface->GetGameObject();
    item->pictureCreator = BuildPicture(card, *item);
    item->loadingIndicator = BuildLoadingMark(card);
    item->playedIndicator = BuildPlayedMark(card);
    item->completedIndicator = BuildCompletedMark(card);
    item->lockedIndicator = BuildLockedMark(card);
    item->coinCostContainer = BuildPrice(card, *item);
}
}  // namespace

ObjectTemplate LevelTileTemplate::Make() {
    return ObjectTemplate("level_tile", {kStartSize, kStartSize}, Build);
}

}  // namespace tessera
