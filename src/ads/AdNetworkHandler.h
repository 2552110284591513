#pragma once

#include <string>

#include "ads/AdState.h"
#include "ads/BannerPosition.h"
#include "ads/ConsentStatus.h"
#include "engine/runtime/Callback.h"

namespace tessera {

// Base of the per-network ad handlers. It holds the rules every network shares (initialised
// first, kind selected, one full-screen ad at a time, load only from None), keeps the state of
// each kind of ad and raises the events; a subclass only drives its network and reports back
// through the Notify operations, on the main thread.
class AdNetworkHandler {
public:
    AdNetworkHandler() = default;
    AdNetworkHandler(const AdNetworkHandler&) = delete;
    AdNetworkHandler& operator=(const AdNetworkHandler&) = delete;
    virtual ~AdNetworkHandler() = default;

    Callback<> OnBannerAdLoading, OnBannerAdLoaded, OnBannerAdFailedToLoad, OnBannerAdShown,
        OnBannerAdHidden;
    Callback<> OnInterstitialAdLoading, OnInterstitialAdLoaded, OnInterstitialAdFailedToLoad,
        OnInterstitialAdShowing, OnInterstitialAdShown, OnInterstitialAdClosed;
    Callback<> OnRewardAdLoading, OnRewardAdLoaded, OnRewardAdFailedToLoad, OnRewardAdShowing,
        OnRewardAdShown, OnRewardAdClosed;
    Callback<const std::string&, double> OnRewardAdGranted;
    // A show the network could not start; the kind is back at None and reloading.
    Callback<> OnInterstitialAdFailedToShow, OnRewardAdFailedToShow;

    bool IsInitialized() const { return initialized_; }
    bool IsBannerSelected() const { return bannerSelected_; }
    bool IsInterstitialSelected() const { return interstitialSelected_; }
    bool IsRewardSelected() const { return rewardSelected_; }
    ConsentStatus GetConsentStatus() const { return consentStatus_; }
    AdState BannerAdState() const { return bannerAdState_; }
    AdState InterstitialAdState() const { return interstitialAdState_; }
    AdState RewardAdState() const { return rewardAdState_; }

    void SetBannerSelected() { bannerSelected_ = true; }
    void SetInterstitialSelected() { interstitialSelected_ = true; }
    void SetRewardSelected() { rewardSelected_ = true; }

    void Initialize();
    void SetConsentStatus(ConsentStatus status);

    bool LoadBannerAd();
    void ShowBannerAd();
    void HideBannerAd();
    bool LoadInterstitialAd();
    bool ShowInterstitialAd();
    bool LoadRewardAd();
    bool ShowRewardAd();

    float GetBannerHeightInPixels();
    BannerPosition GetBannerPosition();

    virtual std::string LogTag() const = 0;

protected:
    virtual void DoInitialize() = 0;
    virtual void DoLoadBannerAd() = 0;
    virtual void DoShowBannerAd() = 0;
    virtual void DoHideBannerAd() = 0;
    virtual void DoLoadInterstitialAd() = 0;
    virtual void DoShowInterstitialAd() = 0;
    virtual void DoLoadRewardAd() = 0;
    virtual void DoShowRewardAd() = 0;
    virtual void DoConsentStatusChanged() = 0;
    virtual float DoGetBannerHeightInPixels() = 0;
    virtual BannerPosition DoGetBannerPosition() = 0;

    void SetInitialized() { initialized_ = true; }
    // The banner's life differs per network, so the subclass keeps its state.
    void SetBannerAdState(AdState state) { bannerAdState_ = state; }

    void NotifyBannerAdLoading();
    void NotifyBannerAdLoaded();
    void NotifyBannerAdFailedToLoad(const std::string& error);
    void NotifyBannerAdShown();
    void NotifyBannerAdHidden();
    void NotifyInterstitialAdLoading();
    void NotifyInterstitialAdLoaded();
    void NotifyInterstitialAdFailedToLoad(const std::string& error);
    void NotifyInterstitialAdShowing();
    void NotifyInterstitialAdShown();
    void NotifyInterstitialAdClosed();
    // Back to None only from Showing, so a late report cannot knock down a newer load.
    void NotifyInterstitialAdFailedToShow(const std::string& error);
    void NotifyRewardAdLoading();
    void NotifyRewardAdLoaded();
    void NotifyRewardAdFailedToLoad(const std::string& error);
    void NotifyRewardAdShowing();
    void NotifyRewardAdShown();
    void NotifyRewardAdClosed();
    void NotifyRewardAdFailedToShow(const std::string& error);
    void NotifyRewardAdGranted(const std::string& rewardId, double rewardAmount);

    void Log(const std::string& message) const;
    void LogError(const std::string& message) const;

private:
    // Refuses with the error that fits when the handler is not initialised or the kind not
    // selected for it.
    bool PassesGuards(bool selected, const char* notInitialized, const char* notSelected) const;
    static bool IsShowing(AdState state) {
        return state == AdState::Showing || state == AdState::Shown;
    }

    bool initialized_ = false;
    bool bannerSelected_ = false;
    bool interstitialSelected_ = false;
    bool rewardSelected_ = false;
    ConsentStatus consentStatus_ = ConsentStatus::Unknown;
    AdState bannerAdState_ = AdState::None;
    AdState interstitialAdState_ = AdState::None;
    AdState rewardAdState_ = AdState::None;
};

}  // namespace tessera
