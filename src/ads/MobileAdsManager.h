#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdCallbacks.h"
#include "ads/AdNetworkHandler.h"
#include "ads/AdState.h"
#include "ads/BannerPosition.h"
#include "ads/ConsentStatus.h"
#include "ads/UserLocation.h"
#include "core/SaveableManager.h"
#include "engine/runtime/Callback.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class AdNetwork;

// The game's single entry point to advertising. It waits for a connection, settles the player's
// consent (checking the region when consent is needed only in the European Economic Area),
// creates one handler per selected network, relays their events, retries failed loads and keeps
// the consent status as "mobile_ads_manager".
class MobileAdsManager : public SaveableManager<MobileAdsManager> {
public:
    bool retryLoadIfFailed = true;
    float retryWaitTime = 3.0f;
    bool showConsentPopup = false;
    std::string consentPopupId;
    // Opens a popup by id; set by the scene, since popups live in a layer above the ads. Without
    // it there is no popup manager to ask.
    Delegate<void(const std::string& popupId)> showPopup;
    // Asked first for the handler of a network id; null leaves it to the networks this build
    // knows. Lets another network, or a test's, be plugged in without touching the manager.
    Delegate<std::unique_ptr<AdNetworkHandler>(const std::string& networkId)> handlerFactory;
    // The mobile ads SDK that the primary network's handler drives; set by the scene, which
    // owns it. Without it, "AdMob" gets no handler.
    WeakHandle<AdNetwork> adNetwork;

    Callback<> OnInitialized;
    Callback<> OnBannerAdLoading, OnBannerAdLoaded, OnBannerAdFailedToLoad, OnBannerAdShown,
        OnBannerAdHidden;
    Callback<> OnInterstitialAdLoading, OnInterstitialAdLoaded, OnInterstitialAdFailedToLoad,
        OnInterstitialAdShowing, OnInterstitialAdShown, OnInterstitialAdClosed;
    Callback<> OnRewardAdLoading, OnRewardAdLoaded, OnRewardAdFailedToLoad, OnRewardAdShowing,
        OnRewardAdShown, OnRewardAdClosed;
    Callback<const std::string&, double> OnRewardAdGranted;

    bool IsInitialized() const;
    bool AreAdsEnabled() const;
    bool AreBannerAdsEnabled() const;
    bool AreInterstitialAdsEnabled() const;
    bool AreRewardAdsEnabled() const;
    ConsentStatus GetConsentStatus() const { return consentStatus_; }
    UserLocation GetUserLocation() const { return userLocation_; }

    AdNetworkHandler* BannerAdHandler() const;
    AdNetworkHandler* InterstitialAdHandler() const;
    AdNetworkHandler* RewardAdHandler() const;
    AdState BannerAdState() const;
    AdState InterstitialAdState() const;
    AdState RewardAdState() const;
    // Screen pixels; 0 without a banner handler.
    float GetBannerHeightInPixels() const;
    BannerPosition GetBannerPosition() const;

    void LoadBannerAd();
    void LoadInterstitialAd();
    void LoadRewardAd();
    // Each screen shows or hides the banner for itself while it is shown.
    void ShowBannerAd();
    void HideBannerAd();
    // True when the handler started showing; `onClosed` is told when that ad closes.
    bool ShowInterstitialAd(AdCallback onClosed = {});
    // True when the handler started showing; `onGranted` is told at most once if it pays out.
    bool ShowRewardAd(AdCallback onClosed, RewardGrantedCallback onGranted);
    bool ShowRewardAd() { return ShowRewardAd({}, {}); }

    // The consent popup's answer: 1 personalised, 0 non-personalised.
    void SetConsentStatus(int status);
    void SetConsentStatus(ConsentStatus status);

    std::string SaveId() const override { return "mobile_ads_manager"; }
    SaveDictionary Save() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void LoadSaveData(bool exists, const nlohmann::json& node) override;

private:
    enum class Kind { Banner, Interstitial, Reward };
    struct NamedHandler {
        std::string networkId;
        std::unique_ptr<AdNetworkHandler> handler;
    };

    Routine ConnectionRoutine();
    Routine RegionCheckRoutine();
    Routine RetryRoutine(Kind kind);

    bool IsConsentRequired() const;
    void TryInitialize();
    void CreateHandlers();
    void CreateHandler(Kind kind);
    // Null with the reason in `failure` when the id names no network that can run here.
    std::unique_ptr<AdNetworkHandler> MakeHandler(const std::string& networkId,
                                                  std::string& failure) const;
    AdNetworkHandler* FindHandler(const std::string& networkId) const;
    AdNetworkHandler* HandlerOf(Kind kind) const;
    void SubscribeRelays(Kind kind, AdNetworkHandler& handler);
    void ScheduleRetry(Kind kind);
    void CancelRetry(Kind kind);
    void Load(Kind kind);
    bool IsKindEnabled(Kind kind) const;

    ConsentStatus consentStatus_ = ConsentStatus::Unknown;
    UserLocation userLocation_ = UserLocation::Unknown;
    bool adsInitialized_ = false;
    // Try-initialise stopped for want of consent; only then does a consent answer run it again.
    bool waitingForConsent_ = false;
    bool handlersCreated_ = false;
    std::vector<NamedHandler> handlers_;
    AdCallback interstitialClosed_;
    AdCallback rewardClosed_;
    RewardGrantedCallback rewardGranted_;
    RoutineId pendingRetry_[3] = {0, 0, 0};
};

}  // namespace tessera
