/*
 * Builds the game screen's object tree and stores the parts that change during play in GameScreen,
 * ColorList and PictureArea. The picture is made first, then the loading indicator, a layer for
 * play, a layer for the completed level and the notification, so later parts lie over earlier
 * ones. Buttons are bound directly to GameScreen's methods, except for the two that lead back and
 * the reward button, which has its own component. Parts that must vanish together share a group:
 * hint, find, paint mark and palette belong to play, while the back button and the notification
 * hang on the screen itself.
 */
#include "app/views/GameScreenView.h"

#include "app/kit/ButtonBuilder.h"
#include "app/kit/Icons.h"
#include "app/kit/ScreenBuilder.h"
#include "app/kit/ScrollViewBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/TouchArea.h"
#include "app/kit/UiBuilder.h"
#include "app/settings/PlayAidSettings.h"
#include "app/views/ColorSwatchTemplate.h"
#include "core/SingletonSettings.h"
#include "currency/RewardAdButton.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "levels/GameManager.h"
#include "picture/PictureArea.h"
#include "picture/PictureScrollArea.h"
#include "screens/ColorList.h"
#include "screens/GameScreen.h"
#include "screens/HintButton.h"
#include "ui/LongPress.h"
#include "ui/ScreenBackButton.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimation.h"

namespace tessera {

namespace {
const char* const kRegionHighlight = "Textures/region_highlight";
constexpr float kSpinnerSize = 120;
constexpr float kSpinnerTurnSeconds = 0.9f;
constexpr float kBadgeSize = 60;
constexpr float kAwardHeight = 80;
constexpr float kAwardIcon = 72;
constexpr float kCardPadding = Theme::SpaceM;
constexpr float kCardBottom = Theme::SpaceL;
// Round share buttons with their caption under them; four fit the card's width.
constexpr float kShareDisc = 96;
constexpr float kShareIcon = 56;
constexpr float kShareCaptionHeight = 48;
constexpr float kShareSlotWidth = 200;
// The disc, half a SpaceXS of air and the caption: 96 + 48 = 144 plus the gap. BuildShareButtons
// pins the disc to the top and the caption to the bottom of a slot this high, so the gap appears
// by itself.
constexpr float kShareRowHeight = kShareDisc + Theme::SpaceXS / 2 + kShareCaptionHeight;
constexpr float kNotificationHeight = 112;
constexpr float kNotificationWidth = 880;
constexpr Vector2 kRewardButtonSize{264, 112};
constexpr float kRewardHintIcon = 52;
// The regions-left bubble, a little above the swatch it tells about.
constexpr Vector2 kBubbleSize{220, 76};
constexpr float kBubbleGap = Theme::SpaceXS;
constexpr Vector2 kPaintMarkSize{300, 80};

// One entry of the share row. The icon and the action are functions rather than finished values,
// because the sprite needs its size and the delegate needs a GameScreen, and both are known only
// while the screen is being built.
struct ShareButton {
    const char* name;
    const char* label;
    std::shared_ptr<Sprite> (*icon)(int size);
    Delegate<void()> (*action)(GameScreen*);
};

// The table's order is the order in the row. Four slots of 200 take 800; another entry makes the
// row 200 wider without making the card wider. The lambdas must stay free of captures to convert
// to plain function pointers.
const ShareButton kShareButtons[] = {
    {"instagram_button", "Instagram", &Icons::Camera,
     [](GameScreen* game) {
         return Delegate<void()>::Bind<&GameScreen::OnInstagramButtonClicked>(game);
     }},
    {"twitter_button", "Twitter", &Icons::Bird,
     [](GameScreen* game) {
         return Delegate<void()>::Bind<&GameScreen::OnTwitterButtonClicked>(game);
     }},
    {"share_other_button", "Share", &Icons::Share,
     [](GameScreen* game) {
         return Delegate<void()>::Bind<&GameScreen::OnShareOtherButtonClicked>(game);
     }},
    {"save_button", "Save", &Icons::Download,
     [](GameScreen* game) { return Delegate<void()>::Bind<&GameScreen::OnSaveToDevice>(game); }},
};

// Along the bottom of the parent, `offset` above its edge and `inset` in from each side.
Placement BottomInset(float height, float offset, float inset) {
    // With the anchors at both sides, the width is a difference from the parent's: an inset of 40
    // in a parent 1080 wide gives -80, so 1000. The pivot at the bottom lets the height grow
    // upwards while the lower edge stays put.
    return {.anchorMin = {0, 0},
            .anchorMax = {1, 0},
            .pivot = {0.5f, 0},
            .position = {0, offset},
            .size = {-2 * inset, height}};
}

// A group over the whole screen that draws nothing itself, so taps between its parts still
// reach the picture.
CanvasGroup* Layer(GameObject* screen, const std::string& name) {
    return UiBuilder::Group(UiBuilder::Element(screen, name)->GetGameObject());
}

PictureArea* BuildPicture(GameObject* screen) {
    // The view ends at the top bar and at the palette, so the picture is fitted and touched only
    // between them.
    RectTransform* view = UiBuilder::Element(
        screen, "picture_view",
        Placement::Fill({0, 0, Theme::TopBarHeight, GameScreenView::PaletteHeight}));
    GameObject* viewObject = view->GetGameObject();
    // Clips the content, which can be moved and zoomed beyond the view, so it does not draw over
    // the bars.
    viewObject->AddComponent<RectMask2D>();
    viewObject->AddComponent<TouchArea>();
    auto* scroll = viewObject->AddComponent<PictureScrollArea>();
    // The content is what the scroll area moves. The touch, scroll and picture components stay on
    // the view, which keeps its place.
    RectTransform* content = UiBuilder::Element(viewObject, "content");
    scroll->SetContent(content);
    // An opaque background lets the cached picture replace what is under it instead of
    // blending, and moving the picture then moves one image.
    auto* background = content->GetGameObject()->AddComponent<Image>();
    background->SetColor(Theme::PictureBackground);
    background->SetRaycastTarget(false);
    content->GetGameObject()->AddComponent<CachedLayer>()->SetOpaque(true);

    auto* area = viewObject->AddComponent<PictureArea>();
    area->pictureScrollArea = scroll;
    // The texture may be missing, which is why the wrap mode is set behind a check; the area then
    // simply has no region background.
    area->regionBackground = Resources::Load<Texture>(kRegionHighlight);
    // The stripes tile across the picture in picture pixels; clamped, every region right of or
    // below the first tile would show the edge texels smeared into streaks.
    if (area->regionBackground) {
        area->regionBackground->SetWrapMode(TextureWrapMode::Repeat);
    }
    area->settings = SingletonSettings<PictureArea::Settings>::Instance();
    area->borderColor = Theme::RegionBorder;
    area->numberTextFont = Theme::RegularFont();
    area->numberTextColor = Theme::RegionNumber;
    area->regionPulseColor = Theme::Accent;
    return area;
}

GameObject* BuildLoadingIndicator(GameObject* screen) {
    RectTransform* holder = UiBuilder::Element(
        screen, "loading",
        Placement::Fill({0, 0, Theme::TopBarHeight, GameScreenView::PaletteHeight}));
    Image* spinner = UiBuilder::Icon(
        holder->GetGameObject(), "spinner", Placement::Center({kSpinnerSize, kSpinnerSize}),
        Icons::Ring(static_cast<int>(kSpinnerSize), 12), Theme::Accent);
    // Shows 0.7 of the ring, about 252 degrees. A full ring would look the same at every angle, so
    // its turning could not be seen.
    spinner->SetType(Image::Type::Filled);
    spinner->SetFillMethod(Image::FillMethod::Radial360);
    spinner->SetFillAmount(0.7f);
    if (UIAnimation* turn =
            UIAnimation::RotationZ(spinner->GetRectTransform(), 0, -360, kSpinnerTurnSeconds)) {
        // Start and end angle look alike, so the repeat has no visible jump. The animation must
        // also survive its end and start by itself, since the indicator is built inactive and
        // shown later.
        turn->loopType = UIAnimationLoopType::Repeat;
        turn->destroyOnFinish = false;
        turn->playOnStart = true;
    }
    // The spinner reaches 60 below the centre. The caption, 80 high and centred 120 below, begins
    // at 80 and so leaves 20 between them.
    UiBuilder::Label(holder->GetGameObject(), "caption",
                     Placement::Center({600, 80}, {0, -kSpinnerSize}), "Loading picture",
                     Theme::Caption());
    holder->GetGameObject()->SetActive(false);
    return holder->GetGameObject();
}

// Left of the hint button, while hints run low and a reward ad is ready: a play mark, the
// amount and a bulb, read as "watch a video for more hints".
void BuildRewardAdButton(GameObject* topBar) {
    // The number on the button and the component's settings come from the same source, so what is
    // promised matches what the component is told to give.
    const RewardAdButton::Settings& settings =
        SingletonSettings<RewardAdButton::Settings>::Instance();
    ButtonStyle style = Theme::PrimaryButton();
    // A radius of half the height rounds the ends fully into a pill.
    style.radius = kRewardButtonSize.y / 2;
    // Measured from the right edge: the hint button's margin, its width and a gap, which puts this
    // button just left of it. It must follow if the hint button is moved.
    const float offset = Theme::SpaceL + Theme::IconButtonSize + Theme::SpaceS;
    ButtonParts reward = ButtonBuilder::IconAndLabel(
        topBar, "reward_ad_button", Placement::At({1, 0.5f}, kRewardButtonSize, {-offset, 0}),
        Icons::PlayVideo(static_cast<int>(Theme::IconSize)),
        "+" + std::to_string(settings.amountToReward), style);
    // Added to the object that already holds the play mark and the label, so the bulb comes after
    // the label in the same row.
    Image* bulb =
        UiBuilder::Icon(reward.icon->GetGameObject()->Parent(), "hint_icon",
                        Placement::Sized({kRewardHintIcon, kRewardHintIcon}),
                        Icons::Lightbulb(static_cast<int>(kRewardHintIcon)), Theme::OnAccent);
    // Gives the row a fixed size for the bulb, so the layout does not stretch or squeeze it.
    UiBuilder::LayoutSize(bulb->GetGameObject(), {kRewardHintIcon, kRewardHintIcon});
    GameObject* surface = reward.background->GetGameObject();
    auto* button = surface->AddComponent<RewardAdButton>();
    button->settings = settings;
    button->uiContainer = surface;
}

// Holding the hint button offers the find control, beside the back button, which is also
// offered once few regions are left.
void BuildFindControl(GameObject& holder, GameObject& hintButton, GameScreen& game) {
    // The long press sits on the same object as the hint button's click handler, so one button
    // serves both gestures.
    auto* hold = hintButton.AddComponent<LongPress>();
    SingletonSettings<PlayAidSettings>::Instance().ApplyTo(*hold);
    hold->OnLongPress = Delegate<void()>::Bind<&GameScreen::OnHintButtonLongPressed>(&game);
    const Vector2 button{Theme::IconButtonSize, Theme::IconButtonSize};
    // The offset is the back button's margin, its width and a gap. The two have different parents,
    // yet line up because both parents are strips of TopBarHeight at the top of the screen.
    ButtonParts find = ButtonBuilder::IconOnly(
        &holder, "find_button",
        Placement::At({0, 0.5f}, button, {Theme::SpaceL + button.x + Theme::SpaceS, 0}),
        Icons::Magnifier(static_cast<int>(Theme::IconSize)), Theme::IconButton());
    find.button->OnClick += Delegate<void()>::Bind<&GameScreen::OnFindButtonClicked>(&game);
    game.findButton = find.background->GetGameObject();
    // Starts hidden; GameScreen keeps the object in findButton to show it.
    find.background->GetGameObject()->SetActive(false);
}

void BuildTopBar(GameObject* screen, GameScreen& game, CanvasGroup& gameplay) {
    GameObject* bar =
        UiBuilder::Element(screen, "top_bar", Placement::Top(Theme::TopBarHeight))->GetGameObject();
    const Vector2 button{Theme::IconButtonSize, Theme::IconButtonSize};
    // Belongs to the bar on the screen and not to the gameplay group, so the way back remains when
    // the play controls fade.
    ButtonParts back = ButtonBuilder::IconOnly(
        bar, "back_button", Placement::At({0, 0.5f}, button, {Theme::SpaceL, 0}),
        Icons::BackArrow(static_cast<int>(Theme::IconSize)), Theme::IconButton());
    back.background->GetGameObject()->AddComponent<ScreenBackButton>();

    // The hint button is part of play: it fades away with the palette.
    RectTransform* holder =
        UiBuilder::Element(gameplay.GetGameObject(), "hint", Placement::Top(Theme::TopBarHeight));
    ButtonParts hint = ButtonBuilder::IconOnly(
        holder->GetGameObject(), "hint_button",
        Placement::At({1, 0.5f}, button, {-Theme::SpaceL, 0}),
        Icons::Lightbulb(static_cast<int>(Theme::IconSize)), Theme::IconButton());
    hint.button->OnClick += Delegate<void()>::Bind<&GameScreen::OnHintButtonClicked>(&game);
    BuildFindControl(*holder->GetGameObject(), *hint.background->GetGameObject(), game);
    // Pinned to the button's upper-right corner and pushed 8 outwards both ways, so the 60 wide
    // badge overlaps the corner and leaves most of the bulb visible.
    GameObject* badge = UiBuilder::Icon(hint.background->GetGameObject(), "count_badge",
                                        Placement::At({1, 1}, {kBadgeSize, kBadgeSize}, {8, 8}),
                                        Icons::Disc(static_cast<int>(kBadgeSize)), Theme::Accent)
                            ->GetGameObject();
    auto* counter = hint.background->GetGameObject()->AddComponent<HintButton>();
    // The "0" is a first value; HintButton receives the label to write the real amount.
    counter->hintAmountText = UiBuilder::Label(
        badge, "count", Placement::Fill(), "0",
        {Theme::BoldFont(), Theme::CaptionSize, Theme::OnAccent, TextAnchor::MiddleCenter});
    BuildRewardAdButton(holder->GetGameObject());
}

// In the picture's upper-left corner while paint mode is on: a quiet pill that says so, and a
// tap on it turns paint mode off.
void BuildPaintModeMark(CanvasGroup& gameplay, GameScreen& game) {
    ButtonStyle style = Theme::SecondaryButton();
    style.fill = Theme::AccentSoft;
    style.content = Theme::Accent;
    style.radius = kPaintMarkSize.y / 2;
    style.fontSize = Theme::CaptionSize;
    // Positioned from the top of the gameplay layer, which covers the whole screen, so the top
    // bar's height has to be subtracted to reach the picture's corner.
    ButtonParts mark = ButtonBuilder::IconAndLabel(
        gameplay.GetGameObject(), "paint_mode_mark",
        Placement::At({0, 1}, kPaintMarkSize,
                      {Theme::SpaceL, -Theme::TopBarHeight - Theme::SpaceS}),
        Icons::Brush(static_cast<int>(kPaintMarkSize.y)), "Paint mode", style);
    // The handler toggles, which amounts to switching off because the mark is meant to be visible
    // just while paint mode is on. It starts hidden to match.
    mark.button->OnClick += Delegate<void()>::Bind<&GameScreen::TogglePaintMode>(&game);
    game.paintModeMark = mark.background->GetGameObject();
    mark.background->GetGameObject()->SetActive(false);
}

// Over the palette rather than in it, where the swatches' scroll view would clip it.
void BuildRegionsLeftBubble(CanvasGroup& gameplay, ColorList& list) {
    // The element is taller than the visible box by kBubbleGap, and its pivot is at the bottom
    // centre. Setting its position to the top of a swatch therefore leaves the gap without any
    // further sums.
    RectTransform* bubble = UiBuilder::Element(
        gameplay.GetGameObject(), "regions_left",
        {.pivot = {0.5f, 0}, .size = {kBubbleSize.x, kBubbleSize.y + kBubbleGap}});
    Image* box =
        UiBuilder::Panel(bubble->GetGameObject(), "box", Placement::At({0.5f, 1}, kBubbleSize),
                         Theme::Ink, kBubbleSize.y / 2);
    // Neither box nor text takes touches, so the bubble does not block what lies under it.
    box->SetRaycastTarget(false);
    Text* text = UiBuilder::Label(
        box->GetGameObject(), "count", Placement::Fill(), "",
        {Theme::BoldFont(), Theme::CaptionSize, Theme::OnAccent, TextAnchor::MiddleCenter});
    text->SetRaycastTarget(false);
    // Hidden until ColorList, which gets both the bubble and its text, has something to show.
    bubble->GetGameObject()->SetActive(false);
    list.regionsLeftBubble = bubble;
    list.regionsLeftText = text;
}

ColorList* BuildPalette(CanvasGroup& gameplay) {
    Image* bar = UiBuilder::Panel(gameplay.GetGameObject(), "palette",
                                  Placement::Bottom(GameScreenView::PaletteHeight), Theme::Surface);
    // The bar itself takes touches, so one that falls between two swatches stops here and goes no
    // further.
    bar->SetRaycastTarget(true);
    UiBuilder::Divider(bar->GetGameObject(), true);
    // Equal space above and below centres the swatches. A palette 260 high with swatches of 200
    // would get 30 on each side.
    const float side = (GameScreenView::PaletteHeight - ColorSwatchTemplate::Size) / 2;
    ScrollViewParts row =
        ScrollViewBuilder::HorizontalRow(bar->GetGameObject(), "swatches", Placement::Fill(),
                                         Theme::SpaceM, {Theme::SpaceL, Theme::SpaceL, side, side});
    // Clamped stops the row at its first and last swatch instead of letting it be pulled past
    // them.
    row.scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    auto* list = bar->GetGameObject()->AddComponent<ColorList>();
    list->colorListItemTemplate = ColorSwatchTemplate::Make();
    list->colorListContainer = row.content;
    list->colorListScrollView = row.scroll;
    // Needs the list, whose fields it fills, and comes after the bar so that the bubble lies over
    // it.
    BuildRegionsLeftBubble(gameplay, *list);
    return list;
}

Text* AwardLabel(GameObject* award, const std::string& name, const std::string& text,
                 const TextStyle& style) {
    Text* label = UiBuilder::Label(award, name, Placement::Sized({0, kAwardHeight}), text, style);
    // The label is created with no width, so its text must be allowed to run over instead of
    // wrapping.
    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    return label;
}

// One award: its icon, "+", the amount won and what it is. Returns the amount's text.
Text* Award(GameObject* parent, const std::string& name, std::shared_ptr<Sprite> icon,
            Color iconColor, const std::string& amount, const std::string& caption) {
    GameObject* award =
        UiBuilder::Row(parent, name, Placement::Sized({0, kAwardHeight}), Theme::SpaceXS)
            ->GetGameObject();
    // A width of -1 leaves that side open, so an award is as wide as its parts need; just the
    // height is fixed.
    UiBuilder::LayoutSize(award, {-1, kAwardHeight});
    Image* image = UiBuilder::Icon(award, "icon", Placement::Sized({kAwardIcon, kAwardIcon}),
                                   std::move(icon), iconColor);
    UiBuilder::LayoutSize(image->GetGameObject(), {kAwardIcon, kAwardIcon});
    const TextStyle bold{Theme::BoldFont(), Theme::HeadingSize, Theme::Ink, TextAnchor::MiddleLeft};
    AwardLabel(award, "plus", "+", bold);
    Text* amountText = AwardLabel(award, "amount", amount, bold);
    AwardLabel(award, "caption", " " + caption,
               {Theme::RegularFont(), Theme::BodySize, Theme::InkMuted, TextAnchor::MiddleLeft});
    // Callers reach the whole award through this text's parent. The amount must therefore stay a
    // direct child of the row, or they would hide the wrong object.
    return amountText;
}

// The row of share buttons, each a round icon over its caption; hidden while the phone's
// plug-in is missing.
GameObject* BuildShareButtons(GameObject* card, GameScreen& game) {
    GameObject* row =
        UiBuilder::Row(card, "share_buttons", Placement::Sized({0, kShareRowHeight}), 0)
            ->GetGameObject();
    row->GetComponent<HorizontalLayoutGroup>()->SetChildAlignment(TextAnchor::MiddleCenter);
    UiBuilder::LayoutSize(row, {-1, kShareRowHeight});
    ButtonStyle style = Theme::SecondaryButton();
    // Half the disc's side, which turns the square button into a circle.
    style.radius = kShareDisc / 2;
    const TextStyle caption{Theme::RegularFont(), Theme::CaptionSize, Theme::InkMuted,
                            TextAnchor::MiddleCenter};
    for (const ShareButton& spec : kShareButtons) {
        // The slot is wider than the disc to give the caption room, but the button covers the disc
        // alone, so a tap on the caption does nothing.
        GameObject* slot = UiBuilder::Element(row, std::string(spec.name) + "_slot",
                                              Placement::Sized({kShareSlotWidth, kShareRowHeight}))
                               ->GetGameObject();
        UiBuilder::LayoutSize(slot, {kShareSlotWidth, kShareRowHeight});
        ButtonParts button = ButtonBuilder::IconOnly(
            slot, spec.name, Placement::At({0.5f, 1}, {kShareDisc, kShareDisc}),
            spec.icon(static_cast<int>(kShareIcon)), style);
        // Sets the icon inside the disc to 56, which leaves 20 on each side of the 96 wide disc.
        button.icon->GetRectTransform()->SetSizeDelta({kShareIcon, kShareIcon});
        // The table's function runs now and returns a delegate bound to this screen; the click
        // calls that delegate later.
        button.button->OnClick += spec.action(&game);
        UiBuilder::Label(slot, "caption", Placement::Bottom(kShareCaptionHeight), spec.label,
                         caption)
            ->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    }
    return row;
}

// The card stacks its parts and takes their height, so it closes up when the share buttons
// are hidden.
void StackCardContent(GameObject* card) {
    // The children present at this point are the card's own backing. They are taken out of the
    // layout so they keep their placement behind the content. This has to run before content is
    // added, because whatever is already there would be left out of the stack too.
    for (const auto& child : card->Children()) {
        UiBuilder::LayoutSize(child.get(), {-1, -1})->SetIgnoreLayout(true);
    }
    auto* stack = card->AddComponent<VerticalLayoutGroup>();
    stack->SetPadding({kCardPadding, kCardPadding, kCardPadding, kCardPadding});
    stack->SetSpacing(Theme::SpaceXS);
    stack->SetChildControlsSize(true, true);
    stack->SetChildForceExpand(true, false);
    // Only the height follows the content. The width comes from the card's anchors and inset, so
    // it must not be fitted as well.
    card->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
}

void BuildLevelComplete(GameScreen& game, CanvasGroup& complete) {
    GameObject* view = complete.GetGameObject();
    UiBuilder::Label(view, "title", Placement::Top(Theme::TopBarHeight), "Well done!",
                     {Theme::BoldFont(), Theme::TitleSize, Theme::Ink, TextAnchor::MiddleCenter});

    // Kept low and short, so the finished picture above it stays in view: the title says the
    // picture is done, the card holds what was won and what can be done with it.
    GameObject* card =
        UiBuilder::Card(view, "panel", BottomInset(0, kCardBottom, Theme::SpaceL), Theme::RadiusL)
            ->GetGameObject()
            ->Parent();
    // Must come before the first award is added, as it excludes every child the card has at that
    // moment.
    StackCardContent(card);
    GameObject* awards =
        UiBuilder::Row(card, "awards", Placement::Sized({0, kAwardHeight}), Theme::SpaceXL)
            ->GetGameObject();
    awards->GetComponent<HorizontalLayoutGroup>()->SetChildAlignment(TextAnchor::MiddleCenter);
    UiBuilder::LayoutSize(awards, {-1, kAwardHeight});
    // The hint amount is a constant, so the screen keeps just the award itself. The coin amount
    // varies, so its text is kept as well, starting at "0".
    game.awardedHintTextContainer =
        Award(awards, "hints_award", Icons::Lightbulb(static_cast<int>(kAwardIcon)), Theme::Accent,
              std::to_string(GameManager::HintsAwarded), "hints")
            ->GetGameObject()
            ->Parent();
    // White leaves the coin's own colours as they are, where the bulb is tinted with the accent.
    Text* coins = Award(awards, "coins_award", Icons::Coin(static_cast<int>(kAwardIcon)),
                        Color::White(), "0", "coins");
    game.awardedCoinsTextContainer = coins->GetGameObject()->Parent();
    game.awardedCoinsAmountText = coins;

    // Kept by the screen so the whole row can be hidden; the stack then closes the space it took.
    game.shareButtonsContainer = BuildShareButtons(card, game);

    // Replay beside the way back; the way back takes the whole row while there is no replay.
    GameObject* actions =
        UiBuilder::Row(card, "actions", Placement::Sized({0, Theme::ButtonHeight}), Theme::SpaceM)
            ->GetGameObject();
    actions->GetComponent<HorizontalLayoutGroup>()->SetChildForceExpand(true, true);
    UiBuilder::LayoutSize(actions, {-1, Theme::ButtonHeight});
    ButtonParts replay = ButtonBuilder::Labelled(actions, "card_replay_button",
                                                 Placement::Sized({0, Theme::ButtonHeight}),
                                                 "Replay", Theme::SecondaryButton());
    // Replay and the library button both get a base width of 0 and a flexible share of 1, so they
    // split the row evenly. With replay inactive, the library button holds the sole share and
    // fills the row.
    UiBuilder::LayoutSize(replay.background->GetGameObject(), {0, Theme::ButtonHeight}, {1, -1});
    replay.button->OnClick += Delegate<void()>::Bind<&GameScreen::OnReplayButtonClicked>(&game);
    game.replayButton = replay.background->GetGameObject();
    ButtonParts library = ButtonBuilder::Labelled(actions, "library_button",
                                                  Placement::Sized({0, Theme::ButtonHeight}),
                                                  "Back to library", Theme::PrimaryButton());
    UiBuilder::LayoutSize(library.background->GetGameObject(), {0, Theme::ButtonHeight}, {1, -1});
    // The manager is looked up at the click rather than captured at build time, and the click does
    // nothing if there is none.
    library.button->OnClick += [] {
        if (ScreenManager* screens = ScreenManager::Instance()) {
            screens->Back();
        }
    };
}

void BuildNotification(GameObject* screen, GameScreen& game) {
    // Hangs on the screen rather than on the gameplay group, so a message can still be seen when
    // the play controls have faded. It floats SpaceL above the palette.
    Image* box =
        UiBuilder::Panel(screen, "notification",
                         Placement::At({0.5f, 0}, {kNotificationWidth, kNotificationHeight},
                                       {0, GameScreenView::PaletteHeight + Theme::SpaceL}),
                         Theme::Ink, kNotificationHeight / 2);
    CanvasGroup* group = UiBuilder::Group(box->GetGameObject());
    // Hidden by alpha instead of being deactivated. Since an invisible group could still catch
    // touches, interaction and raycasts are switched off too.
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    game.notificationContainer = group;
    game.notificationText = UiBuilder::Label(
        box->GetGameObject(), "message", Placement::Fill({Theme::SpaceL, Theme::SpaceL, 0, 0}), "",
        {Theme::BoldFont(), Theme::LabelSize, Theme::OnAccent, TextAnchor::MiddleCenter});
}
}  // namespace

GameScreen* GameScreenView::Build(GameObject* screensRoot) {
    auto* game = ScreenBuilder::Screen<GameScreen>(screensRoot, "game");
    GameObject* screen = game->GetGameObject();
    game->pictureArea = BuildPicture(screen);
    game->levelLoadingIndicator = BuildLoadingIndicator(screen);

    // Both layers are made after the picture so they lie over it, and they are kept as groups so
    // that play and completion can be faded separately.
    CanvasGroup* gameplay = Layer(screen, "gameplay");
    CanvasGroup* complete = Layer(screen, "level_complete");
    game->gameplayUI = gameplay;
    game->levelCompleteUI = complete;
    BuildTopBar(screen, *game, *gameplay);
    BuildPaintModeMark(*gameplay, *game);
    ColorList* colors = BuildPalette(*gameplay);
    game->colorList = colors;
    // Has to follow BuildPalette, because the play aids are applied to the screen and to the
    // colour list together.
    SingletonSettings<PlayAidSettings>::Instance().ApplyTo(*game, *colors);
    BuildLevelComplete(*game, *complete);
    BuildNotification(screen, *game);
    return game;
}

}  // namespace tessera
