/*
 * Lays out a full-screen ad as a tree of widgets under one root object, then changes only their
 * texts, texture and visibility from one ad to the next. Show and SetAd are independent, so the
 * frame can appear before its content has arrived and be filled while it is up. The view sets no
 * tap handlers here and holds no rules about when an ad may close or open: its owner reaches the
 * buttons through the getters and passes those decisions in. Sizes are in canvas units; only
 * PictureRoomPixels converts to pixels.
 */
#include "engine/mobile_ads/FullScreenAdView.h"

#include <algorithm>
#include <string>

#include "engine/mobile_ads/AdPictureFit.h"
#include "engine/mobile_ads/AdWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessera {

namespace {
constexpr Vector2 kAdLabelSize{104, 64};
constexpr Vector2 kCountdownSize{460, 96};
// The top and bottom bands are kept free of the card. The label, countdown and close button are
// centred in the top one by halving the height they leave: the 96-high countdown gets (232 - 96) /
// 2 = 68 above it.
constexpr float kTopBand = 232;
constexpr float kBottomBand = 160;
constexpr float kCardPadding = 40;
constexpr float kTitleHeight = 88;
// Height below the picture frame that holds the title and the open button; BuildCard places both
// by counting up from the card's bottom edge.
constexpr float kTextBand = 360;
constexpr float kOpenButtonWidth = 600;
constexpr const char* kOpenLabel = "Colour it next";

// A strip across the parent at a height above its bottom edge.
RectTransform* BandAbove(GameObject* parent, const std::string& name, float bottom, float height,
                         float sideInset) {
    RectTransform* rect = AdWidgets::At(parent, name, {0.5f, 0}, {0, height}, {0, bottom});
    // The anchors span the parent's width, so the size's x is a difference from that width: an
    // inset of 40 gives -80, a band 80 narrower than its parent.
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetSizeDelta({-2 * sideInset, height});
    return rect;
}

// Zero and below read as earned, so a late or negative count never shows as "Reward in 0".
std::string CountdownText(int secondsLeft) {
    return secondsLeft > 0 ? "Reward in " + std::to_string(secondsLeft) : "Reward earned";
}
}  // namespace

FullScreenAdView::FullScreenAdView(GameObject* parent, const AdCanvasStyle& style) {
    RectTransform* root = AdWidgets::Fill(parent, "full_screen_ad");
    // Both build steps hang their widgets on root_, so it must be set before they run.
    root_ = root->GetGameObject();
    // The whole screen takes taps, so nothing of the game under the ad reacts to them.
    AdWidgets::Panel(root, style.backdrop, 0, style)->SetRaycastTarget(true);
    BuildCard(style);
    BuildTop(style);
    // Starts inactive, so a view that was just built shows nothing until Show.
    root_->SetActive(false);
}

void FullScreenAdView::BuildTop(const AdCanvasStyle& style) {
    const float m = style.margin;
    RectTransform* label = AdWidgets::At(root_, "ad_label", {0, 1}, kAdLabelSize,
                                         {m, -(kTopBand - kAdLabelSize.y) / 2});
    AdWidgets::Panel(label, style.surfaceMuted, kAdLabelSize.y / 2, style);
    AdWidgets::Label(AdWidgets::Fill(label->GetGameObject(), "text"), "Ad", style.boldFont,
                     style.captionSize, style.inkMuted);

    RectTransform* countdown = AdWidgets::At(root_, "countdown", {0.5f, 1}, kCountdownSize,
                                             {0, -(kTopBand - kCountdownSize.y) / 2});
    countdownPill_ = countdown->GetGameObject();
    AdWidgets::Panel(countdown, style.accent, kCountdownSize.y / 2, style);
    countdown_ = AdWidgets::Label(AdWidgets::Fill(countdown->GetGameObject(), "text"), "",
                                  style.boldFont, style.bodySize, style.onAccent);

    const float side = style.closeButtonSize;
    RectTransform* close =
        AdWidgets::At(root_, "close", {1, 1}, {side, side}, {-(m - 16), -(kTopBand - side) / 2});
    // A corner radius of half the side makes the button round. Its inset is 16 less than the
    // margin, which puts it nearer the screen's edge than the "Ad" label on the other side.
    close_ = AdWidgets::MakeButton(AdWidgets::Panel(close, style.surface, side / 2, style), style);
    auto* icon = AdWidgets::At(close->GetGameObject(), "icon", {0.5f, 0.5f},
                               {style.iconSize, style.iconSize})
                     ->GetGameObject()
                     ->AddComponent<Image>();
    icon->SetSprite(style.closeIcon);
    icon->SetColor(style.ink);
    // The icon ignores taps so that they reach the button's panel behind it.
    icon->SetRaycastTarget(false);
}

void FullScreenAdView::BuildCard(const AdCanvasStyle& style) {
    // A square picture above its texts, the card centred in the room the top band leaves.
    const float width = style.referenceResolution.x - 2 * (style.margin + 24);
    // The card is sized from the reference resolution, not the real screen. With a reference width
    // of 1080 and a margin of 40, the card is 1080 - 2 * 64 = 952 wide, the frame 952 - 80 = 872
    // square and the card 40 + 872 + 360 = 1272 high.
    const float frameSide = width - 2 * kCardPadding;
    const Vector2 size{width, kCardPadding + frameSide + kTextBand};
    // The room between the bands has its middle below the screen's middle, because the top band is
    // the taller: (232 - 160) / 2 = 36 down.
    RectTransform* card =
        AdWidgets::At(root_, "card", {0.5f, 0.5f}, size, {0, -(kTopBand - kBottomBand) / 2});
    AdWidgets::Panel(card, style.surface, style.cardRadius, style);
    card_ = card->GetGameObject();

    RectTransform* frame = AdWidgets::Fill(card_, "picture_frame",
                                           {kCardPadding, kCardPadding, kCardPadding, kTextBand});
    frame_ = frame->GetGameObject();
    // The whole frame takes the tap, not only the picture inside it, and the picture is never
    // tinted: it is what the ad shows off.
    Image* hit = AdWidgets::Panel(frame, Color::Clear(), 0, style);
    pictureButton_ = AdWidgets::MakeButton(hit, style);
    RectTransform* picture = AdWidgets::Fill(frame_, "picture");
    picture_ = picture->GetGameObject()->AddComponent<RawImage>();
    picture_->SetRaycastTarget(false);
    fit_ = picture->GetGameObject()->AddComponent<AdPictureFit>();

    // This comes to 184 minus the button's height, so a button taller than 184 would stick out of
    // the card. The title's bottom is then 184 + 32 = 216 whatever the button's height, and its
    // top at 304 leaves 56 below the frame.
    const float buttonBottom = kTextBand - kCardPadding - kTitleHeight - style.buttonHeight - 48;
    title_ = AdWidgets::Label(BandAbove(card_, "title", buttonBottom + style.buttonHeight + 32,
                                        kTitleHeight, kCardPadding),
                              "", style.boldFont, style.headingSize, style.ink);
    RectTransform* open = AdWidgets::At(card_, "open", {0.5f, 0},
                                        {kOpenButtonWidth, style.buttonHeight}, {0, buttonBottom});
    openButton_ = AdWidgets::MakeButton(
        AdWidgets::Panel(open, style.accent, style.buttonHeight / 2, style), style);
    AdWidgets::Label(AdWidgets::Fill(open->GetGameObject(), "label"), kOpenLabel, style.boldFont,
                     style.bodySize, style.onAccent);
}

// Clears what the last ad left in the close button and countdown before the root turns active. The
// countdown reads "Reward earned" until SetCountdown brings the real seconds, so a reward ad needs
// that call right after. Picture, title and openable state are not touched here.
void FullScreenAdView::Show(FullScreenAdKind kind) {
    AdWidgets::SetShown(countdownPill_, kind == FullScreenAdKind::Reward);
    SetCloseAllowed(false);
    SetCountdown(0);
    root_->SetActive(true);
}

void FullScreenAdView::Hide() {
    root_->SetActive(false);
    // Clearing on every hide keeps a finished ad's picture from being held between ads or flashing
    // up in the next one.
    ClearAd();
}

void FullScreenAdView::SetCountdown(int secondsLeft) {
    countdown_->SetText(CountdownText(secondsLeft));
}

void FullScreenAdView::SetCloseAllowed(bool allowed) {
    // The button disappears while closing is not allowed, instead of staying visible but disabled.
    AdWidgets::SetShown(close_->GetGameObject(), allowed);
}

// The picture and the button below it lead to the same place, so they are switched together.
void FullScreenAdView::SetOpenable(bool openable) {
    pictureButton_->SetInteractable(openable);
    openButton_->SetInteractable(openable);
}

void FullScreenAdView::SetAd(const HouseAd& ad) {
    picture_->SetTexture(ad.picture);
    AdWidgets::SetShown(picture_->GetGameObject(), ad.picture != nullptr);
    // A height of zero would divide by zero, so the fit then keeps its earlier aspect. A 1200 by
    // 800 picture gives 1.5.
    if (ad.picture && ad.picture->Height() > 0) {
        fit_->SetAspect(static_cast<float>(ad.picture->Width()) /
                        static_cast<float>(ad.picture->Height()));
    }
    title_->SetText(ad.title);
}

void FullScreenAdView::ClearAd() {
    picture_->SetTexture(nullptr);
    AdWidgets::SetShown(picture_->GetGameObject(), false);
    title_->SetText("");
}

// Measures the frame, not the picture inside it, whose own shape follows the ad. A 900-unit frame
// on a canvas scaled by 1.5 gives 1350 pixels; without an enclosing canvas, units count as pixels.
float FullScreenAdView::PictureRoomPixels() const {
    const RectTransform* frame = RectTransform::Of(frame_);
    const Canvas* canvas = Canvas::Enclosing(frame_);
    const Vector2 size = frame->Size();
    return std::max(size.x, size.y) * (canvas ? canvas->ScaleFactor() : 1.0f);
}

}  // namespace tessera
