#pragma once

#include <memory>
#include <string>

#include "ads/AdNetworkHandler.h"
#include "ads/BannerSize.h"
#include "engine/mobile_ads/AdListeners.h"
#include "engine/mobile_ads/AdRequest.h"
#include "engine/mobile_ads/BannerFormat.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class AdNetwork;
class BannerAd;
class InterstitialAd;
class RewardVideo;

// The handler of the primary network ("AdMob"): drives the mobile ads SDK for all three kinds
// of ad. The SDK answers on threads of its own; every answer is queued for the main thread and
// handled there, in the order it came, and only if the handler still exists by then.
class PrimaryNetworkHandler : public AdNetworkHandler {
public:
    explicit PrimaryNetworkHandler(AdNetwork& network);
    ~PrimaryNetworkHandler() override;

    std::string LogTag() const override { return "AdMob"; }
    const LifeToken& Life() const { return life_; }

    static BannerFormat BannerFormatOf(BannerSize size);
    static BannerAnchor BannerAnchorOf(BannerPosition position);

protected:
    void DoInitialize() override;
    void DoLoadBannerAd() override;
    void DoShowBannerAd() override;
    void DoHideBannerAd() override;
    void DoLoadInterstitialAd() override;
    void DoShowInterstitialAd() override;
    void DoLoadRewardAd() override;
    void DoShowRewardAd() override;
    void DoConsentStatusChanged() override {}
    float DoGetBannerHeightInPixels() override;
    BannerPosition DoGetBannerPosition() override;

private:
    AdRequest BuildRequest() const;
    void CreateAndLoadBanner();
    void OnBannerLoaded();
    void OnBannerFailedToLoad(const std::string& message);
    void OnInterstitialClosed();
    void OnInterstitialFailedToShow(const std::string& message);
    void OnRewardClosed();
    void OnRewardFailedToShow(const std::string& message);

    AdListeners BannerListeners();
    AdListeners InterstitialListeners();
    AdListeners RewardListeners();

    WeakHandle<AdNetwork> network_;
    std::unique_ptr<BannerAd> banner_;
    // Created on the first load and loaded again for every later one.
    std::unique_ptr<InterstitialAd> interstitial_;
    // The SDK's own; taken at initialisation when reward ads are selected.
    RewardVideo* reward_ = nullptr;
    bool showBannerRequested_ = false;
    // The first height measured; a banner's height does not change while the game runs.
    float cachedBannerHeight_ = 0.0f;
    LifeToken life_;
};

}  // namespace tessera
