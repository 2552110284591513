/*
 * Copies the game's theme colours, fonts, sizes and icons into the style the ad canvas is drawn
 * with, and builds the presenter from that style, a scene and a source of ads.
 */
#include "app/views/HouseAdView.h"

#include "app/kit/Icons.h"
#include "app/kit/Theme.h"
#include "app/views/HouseAdPictures.h"

namespace tessera {

namespace {
constexpr int kCloseIconPixels = 56;
}  // namespace

AdCanvasStyle HouseAdView::Style() {
    AdCanvasStyle style;
    style.regularFont = Theme::RegularFont();
    style.boldFont = Theme::BoldFont();
    // A function rather than a finished sprite, so the radius is chosen by whoever calls it.
    style.roundedRect = [](int radius) { return Icons::RoundedRect(radius); };
    style.closeIcon = Icons::Close(kCloseIconPixels);
    style.backdrop = Theme::Background;
    style.surface = Theme::Surface;
    style.surfaceMuted = Theme::SurfaceMuted;
    style.divider = Theme::Divider;
    style.accent = Theme::Accent;
    style.onAccent = Theme::OnAccent;
    style.ink = Theme::Ink;
    style.inkMuted = Theme::InkMuted;
    style.pressTint = Theme::PressTint();
    style.headingSize = Theme::HeadingSize;
    style.bodySize = Theme::BodySize;
    style.captionSize = Theme::CaptionSize;
    style.cardRadius = Theme::RadiusM;
    style.buttonHeight = Theme::ButtonHeight;
    style.closeButtonSize = Theme::IconButtonSize;
    style.iconSize = kCloseIconPixels;
    style.margin = Theme::SpaceL;
    return style;
}

std::unique_ptr<CanvasPresenter> HouseAdView::Build(Scene& scene,
                                                    std::unique_ptr<HouseAdSource> source) {
    // A null source, the header's default, is replaced by the game's own pictures, so the
    // presenter is always given one.
    if (!source) {
        source = std::make_unique<HouseAdPictures>();
    }
    return std::make_unique<CanvasPresenter>(scene, Style(), std::move(source));
}

}  // namespace tessera
