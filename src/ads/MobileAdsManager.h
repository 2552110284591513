#pragma once

#include "ads/AdCallbacks.h"
#include "ads/AdState.h"
#include "ads/BannerPosition.h"
#include "core/SingletonComponent.h"
#include "engine/runtime/Callback.h"

namespace tessera {

// The game's single entry point to advertising. Ads are switched off for now: the manager never
// initialises, has no banner and never has an interstitial or a reward ad to show, so screens
// keep all of their room and nothing is offered for a reward.
class MobileAdsManager : public SingletonComponent<MobileAdsManager> {
public:
    // Raised once the ad networks are ready.
    Callback<> OnInitialized;
    // Raised whenever a reward ad has finished loading.
    Callback<> OnRewardAdLoaded;

    bool IsInitialized() const;
    bool AreBannerAdsEnabled() const;
    // Screen pixels; 0 without a banner.
    float GetBannerHeightInPixels() const;
    BannerPosition GetBannerPosition() const;
    // Each screen shows or hides the banner for itself while it is shown.
    void ShowBannerAd();
    void HideBannerAd();

    // True when an interstitial started showing; `onClosed` is told when it closes.
    bool ShowInterstitialAd(AdCallback onClosed = {});

    bool AreRewardAdsEnabled() const;
    AdState RewardAdState() const;
    // True when a reward ad started showing; `onGranted` is told if it pays out.
    bool ShowRewardAd(AdCallback onClosed, RewardGrantedCallback onGranted);
};

}  // namespace tessera
