/*
 * Builds one banner as a tree of widgets and later fills it with an ad. The constructor converts
 * the layout's pixel height to canvas units, derives the width from the format, and lays the
 * contents out as a row or a stack. The strip starts with a grey placeholder and an empty title;
 * SetAd supplies the picture and name and can be called again to replace them. The widget pointers
 * belong to the object tree under root_, so they are used only while that handle is alive.
 */
#include "engine/mobile_ads/BannerStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/mobile_ads/AdPictureFit.h"
#include "engine/mobile_ads/AdWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessera {

namespace {
constexpr const char* kCaption = "Colour it next";
// Below this width over height the picture goes above the texts.
constexpr float kStackedAspect = 2.0f;

Vector2 AnchorPoint(BannerAnchor anchor) {
    switch (anchor) {
        case BannerAnchor::Top:
            return {0.5f, 1};
        case BannerAnchor::TopLeft:
            return {0, 1};
        case BannerAnchor::TopRight:
            return {1, 1};
        case BannerAnchor::BottomLeft:
            return {0, 0};
        case BannerAnchor::BottomRight:
            return {1, 0};
        case BannerAnchor::Bottom:
            break;
    }
    return {0.5f, 0};
}

int FontSize(float units) {
    // A very short strip could round to 0, so the size is held at 1 or more.
    return std::max(1, static_cast<int>(std::lround(units)));
}

// The name above the caption, left-aligned in the box.
Text* AddTexts(GameObject* strip, Vector2 anchor, Vector2 size, Vector2 offset, float lineHeight,
               TextAnchor alignment, const AdCanvasStyle& style) {
    RectTransform* box = AdWidgets::At(strip, "texts", anchor, size, offset);
    GameObject* texts = box->GetGameObject();
    // The title leaves the lower half of the box free and the caption the upper half, so a 38 unit
    // box gives each of them 19.
    RectTransform* titleRect = AdWidgets::Fill(texts, "title", {0, 0, 0, size.y / 2});
    Text* title = AdWidgets::Label(titleRect, "", style.boldFont, FontSize(lineHeight * 0.8f),
                                   style.ink, alignment);
    RectTransform* captionRect = AdWidgets::Fill(texts, "caption", {0, 0, size.y / 2, 0});
    AdWidgets::Label(captionRect, kCaption, style.boldFont, FontSize(lineHeight * 0.62f),
                     style.accent, alignment);
    return title;
}
}  // namespace

float BannerStrip::Aspect(BannerFormat format) {
    switch (format) {
        case BannerFormat::MediumRectangle:
            return 300.0f / 250.0f;
        case BannerFormat::FullBanner:
            return 468.0f / 60.0f;
        case BannerFormat::Leaderboard:
            return 728.0f / 90.0f;
        case BannerFormat::Adaptive:
            // Read by the constructor as the full canvas width, not as a real proportion.
            return 0;
        case BannerFormat::Standard:
            break;
    }
    return 320.0f / 50.0f;
}

BannerStrip::BannerStrip(GameObject* parent, const BannerLayout& layout, Vector2 canvasSize,
                         float scaleFactor, const AdCanvasStyle& style)
    : scaleFactor_(scaleFactor > 0 ? scaleFactor : 1) {
    // At scale factor 2 a 100 pixel banner is 50 units tall, and the standard format then wants
    // 320 units of width. On a canvas only 300 wide the width is cut to 300 while the height stays
    // 50.
    const float height = std::min(layout.heightPixels / scaleFactor_, canvasSize.y);
    const float aspect = Aspect(layout.format);
    const float width = aspect > 0 ? std::min(height * aspect, canvasSize.x) : canvasSize.x;
    const Vector2 size{width, height};
    RectTransform* rect = AdWidgets::At(parent, "banner", AnchorPoint(layout.anchor), size);
    root_ = rect->GetGameObject();
    // Capped at a fifth of the height, so a 50 unit strip has corners of 10 at most.
    const float radius = std::min(style.cardRadius, height / 5);
    // A hairline around the strip keeps it apart from a white bar under it.
    RectTransform* edge = AdWidgets::Fill(rect->GetGameObject(), "edge", {-2, -2, -2, -2});
    // The edge reaches 2 units past the strip on each side, and its radius grows by the same 2 so
    // the line keeps an even width round the corners.
    AdWidgets::Panel(edge, style.divider, radius + 2, style);
    Image* surface = AdWidgets::Panel(AdWidgets::Fill(rect->GetGameObject(), "surface"),
                                      style.surface, radius, style);
    // Made after the edge and before the contents, so the surface lies between them. The contents
    // take no taps, which leaves the whole strip to this button.
    button_ = AdWidgets::MakeButton(surface, style);
    // Only the medium rectangle, at 1.2, is stacked. The first test keeps the adaptive format's 0
    // from counting as a tall shape.
    if (aspect > 0 && aspect < kStackedAspect) {
        BuildStack(rect->GetGameObject(), size, style);
    } else {
        BuildRow(rect->GetGameObject(), size, style);
    }
}

// The picture goes now, not when the scene removes the strip at the end of the frame.
BannerStrip::~BannerStrip() {
    // Empty when the scene has already removed the strip; picture_ would then point at a destroyed
    // component.
    if (GameObject* root = root_.Get()) {
        picture_->SetTexture(nullptr);
        root->Destroy();
    }
}

void BannerStrip::BuildRow(GameObject* strip, Vector2 size, const AdCanvasStyle& style) {
    const float pad = size.y * 0.12f;
    const float side = size.y - 2 * pad;
    RectTransform* frame = AdWidgets::At(strip, "picture_frame", {0, 0.5f}, {side, side}, {pad, 0});
    BuildPicture(frame, style);
    const float label = size.y * 0.34f;
    // Takes away the picture, the label's width and four pads. A 320 by 50 strip has pads of 6, a
    // picture of 38 and a label 27.2 wide, which leaves 230.8 for the texts; a strip too narrow
    // for them gets 0.
    const float textsWidth = std::max(size.x - side - 3 * pad - label * 1.6f - pad, 0.0f);
    title_ = AddTexts(strip, {0, 0.5f}, {textsWidth, size.y - 2 * pad}, {side + 2 * pad, 0},
                      size.y * 0.36f, TextAnchor::MiddleLeft, style);
    BuildAdLabel(strip, label, style);
}

void BannerStrip::BuildStack(GameObject* strip, Vector2 size, const AdCanvasStyle& style) {
    const float pad = size.y * 0.05f;
    const float textBand = size.y * 0.28f;
    // The bottom inset is the text band. A 300 by 250 strip has pads of 12.5 and a band of 70, so
    // the picture frame is 275 by 167.5 and the texts below it are 45 tall.
    RectTransform* frame = AdWidgets::Fill(strip, "picture_frame", {pad, pad, pad, textBand});
    BuildPicture(frame, style);
    title_ = AddTexts(strip, {0.5f, 0}, {size.x - 2 * pad, textBand - 2 * pad}, {0, pad},
                      textBand * 0.5f, TextAnchor::MiddleCenter, style);
    BuildAdLabel(strip, size.y * 0.1f, style);
}

void BannerStrip::BuildPicture(RectTransform* frame, const AdCanvasStyle& style) {
    // Remembered because SetAd clears the placeholder and needs the colour again for an ad without
    // a picture.
    placeholderColor_ = style.surfaceMuted;
    placeholder_ = AdWidgets::Panel(frame, placeholderColor_, style.cardRadius / 2, style);
    RectTransform* picture = AdWidgets::Fill(frame->GetGameObject(), "picture");
    picture_ = picture->GetGameObject()->AddComponent<RawImage>();
    picture_->SetRaycastTarget(false);
    fit_ = picture->GetGameObject()->AddComponent<AdPictureFit>();
    // Hidden until SetAd brings a texture.
    picture->GetGameObject()->SetActive(false);
    const Vector2 room = frame->Size();
    // Canvas units become target pixels here: a 38 unit frame at scale factor 2 asks for a 76
    // pixel picture.
    picturePixels_ = static_cast<int>(std::lround(std::max(room.x, room.y) * scaleFactor_));
}

void BannerStrip::BuildAdLabel(GameObject* strip, float height, const AdCanvasStyle& style) {
    const float pad = height * 0.35f;
    RectTransform* label =
        AdWidgets::At(strip, "ad_label", {1, 1}, {height * 1.6f, height}, {-pad, -pad});
    AdWidgets::Panel(label, style.surfaceMuted, height / 2, style);
    AdWidgets::Label(AdWidgets::Fill(label->GetGameObject(), "text"), "Ad", style.boldFont,
                     FontSize(height * 0.6f), style.inkMuted);
}

void BannerStrip::SetAd(const HouseAd& ad) {
    if (!root_) {
        return;
    }
    picture_->SetTexture(ad.picture);
    // Set on each call, so an ad without a picture also hides the one before it.
    AdWidgets::SetShown(picture_->GetGameObject(), ad.picture != nullptr);
    // Grey stands in for the picture only until it is there.
    placeholder_->SetColor(ad.picture ? Color::Clear() : placeholderColor_);
    // Keeps the division below from a zero height; the fit then keeps its earlier aspect.
    if (ad.picture && ad.picture->Height() > 0) {
        fit_->SetAspect(static_cast<float>(ad.picture->Width()) /
                        static_cast<float>(ad.picture->Height()));
    }
    title_->SetText(ad.title);
}

}  // namespace tessera
