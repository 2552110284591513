/*
 * Turns the display's safe area and the banner's height into two depths in screen pixels, then
 * writes them as the element's top and bottom offsets in canvas units. This is done at start and,
 * if the ads manager is not initialized by then, again when it reports that it is, as the banner's
 * values may differ afterwards.
 */
#include "ui/AdjustRectForSafeArea.h"

#include "ads/MobileAdsManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Display.h"
#include "engine/ui/RectTransform.h"

namespace tessera {

namespace {
bool IsTop(BannerPosition position) {
    return position == BannerPosition::Top || position == BannerPosition::TopLeft ||
           position == BannerPosition::TopRight;
}

using InitializedHandler = Delegate<void()>;
}  // namespace

AdjustRectForSafeArea::Insets AdjustRectForSafeArea::InsetsFor(Rect safeArea, float screenHeight,
                                                               float bannerHeight,
                                                               BannerPosition bannerPosition) {
    // On a screen 2000 high with a safe area from y 60 to y 1900, the insets are 100 at the top
    // and 60 at the bottom; a banner 150 high at the bottom raises the latter to 210.
    Insets insets{screenHeight - safeArea.YMax(), safeArea.y};
    (IsTop(bannerPosition) ? insets.top : insets.bottom) += bannerHeight;
    return insets;
}

void AdjustRectForSafeArea::Adjust() {
    RectTransform* rect = RectT();
    if (!rect) {
        return;
    }
    float bannerHeight = 0;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    MobileAdsManager* ads = MobileAdsManager::Instance();
    if (adjustForBannerAd && ads && ads->AreBannerAdsEnabled()) {
        bannerHeight = ads->GetBannerHeightInPixels();
        bannerPosition = ads->GetBannerPosition();
    }
    const Insets insets = InsetsFor(Display::SafeArea(), static_cast<float>(Display::Height()),
                                    bannerHeight, bannerPosition);
    const Canvas* canvas = Canvas::Enclosing(GetGameObject());
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // The upper edge moves in by a negative offset and the lower edge by a positive one. At a
    // scale factor of 2, a top inset of 100 pixels becomes -50. The x offsets are kept.
    rect->SetOffsetMax({rect->OffsetMax().x, -insets.top / scale});
    rect->SetOffsetMin({rect->OffsetMin().x, insets.bottom / scale});
}

void AdjustRectForSafeArea::OnStart() {
    Adjust();
    MobileAdsManager* ads = MobileAdsManager::Instance();
    if (ads && !ads->IsInitialized()) {
        adsInitialized_ = ads->OnInitialized.Subscribe(
            InitializedHandler::Bind<&AdjustRectForSafeArea::OnAdsInitialized>(this));
    }
}

void AdjustRectForSafeArea::OnAdsInitialized() {
    adsInitialized_.Reset();
    Adjust();
}

}  // namespace tessera
