#pragma once

#include <string>

#include "ads/AdNetworkHandler.h"

namespace tessera {

// The handler of the second network ("ZelvoAds"), which has no SDK in this game: it never
// initialises, so the base refuses every load and show on it.
class SecondNetworkHandler : public AdNetworkHandler {
public:
    std::string LogTag() const override { return "ZelvoAds"; }

protected:
    void DoInitialize() override;
    void DoLoadBannerAd() override {}
    void DoShowBannerAd() override {}
    void DoHideBannerAd() override {}
    void DoLoadInterstitialAd() override {}
    void DoShowInterstitialAd() override {}
    void DoLoadRewardAd() override {}
    void DoShowRewardAd() override {}
    void DoConsentStatusChanged() override {}
    float DoGetBannerHeightInPixels() override;
    BannerPosition DoGetBannerPosition() override;
};

}  // namespace tessera
