#pragma once

#include <string>

#include "ads/AdNetworkHandler.h"

namespace tessera {

// Stands in for a network this build has no SDK for: it initialises but never loads, so no ad is
// ever offered or shown and the game plays as it does without ads.
class NoNetworkHandler : public AdNetworkHandler {
public:
    explicit NoNetworkHandler(std::string networkId) : networkId_(std::move(networkId)) {}

    std::string LogTag() const override { return networkId_; }

protected:
    void DoInitialize() override { SetInitialized(); }
    void DoLoadBannerAd() override {}
    void DoShowBannerAd() override {}
    void DoHideBannerAd() override {}
    void DoLoadInterstitialAd() override {}
    void DoShowInterstitialAd() override {}
    void DoLoadRewardAd() override {}
    void DoShowRewardAd() override {}
    void DoConsentStatusChanged() override {}
    float DoGetBannerHeightInPixels() override { return 0.0f; }
    BannerPosition DoGetBannerPosition() override { return BannerPosition::Bottom; }

private:
    std::string networkId_;
};

}  // namespace tessera
