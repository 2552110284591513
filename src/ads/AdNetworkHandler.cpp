/*
 * Stands between the game's ad requests and a network's own Do hooks. A request must pass the
 * initialization and selection guards; for interstitial and reward ads the format's AdState then
 * decides whether the hook runs. The requests leave that state alone: it moves in the Notify
 * methods, which log, update the state and then raise the matching On callback. A network must
 * therefore report each step through Notify, or later loads and shows are judged on a stale state.
 * Banners have no such state here and depend on the guards alone.
 */
#include "ads/AdNetworkHandler.h"

#include <sstream>

#include "ads/AdsLog.h"

namespace tessera {

namespace {

std::string FailureLine(const char* line, const std::string& error) {
    return error.empty() ? std::string(line) : std::string(line) + ", error: " + error;
}

// Stream formatting drops trailing zeros, so 10.0 reads "10" and 0.5 reads "0.5".
std::string AmountText(double amount) {
    std::ostringstream text;
    text << amount;
    return text.str();
}

}  // namespace

void AdNetworkHandler::Log(const std::string& message) const {
    AdsLog::Log(LogTag(), message);
}

void AdNetworkHandler::LogError(const std::string& message) const {
    AdsLog::LogError(LogTag(), message);
}

// The flag is not set here, so a repeat call while it is still false runs DoInitialize again.
void AdNetworkHandler::Initialize() {
    if (!initialized_) {
        DoInitialize();
    }
}

// Before initialization a new status is only stored; afterwards the network is told as well.
// Setting the same status again does nothing.
void AdNetworkHandler::SetConsentStatus(ConsentStatus status) {
    if (status == consentStatus_) {
        return;
    }
    consentStatus_ = status;
    if (initialized_) {
        DoConsentStatusChanged();
    }
}

// Initialization is tested first, so a handler that fails both tests logs only that message. Each
// failure is logged as an error, with the wording supplied by the caller.
bool AdNetworkHandler::PassesGuards(bool selected, const char* notInitialized,
                                    const char* notSelected) const {
    if (!initialized_) {
        LogError(notInitialized);
        return false;
    }
    if (!selected) {
        LogError(notSelected);
        return false;
    }
    return true;
}

// True means the load was handed to the network, not that a banner arrived; the outcome comes
// later through the Notify methods. No state is checked, so every call that passes the guards
// reaches the hook.
bool AdNetworkHandler::LoadBannerAd() {
    if (!PassesGuards(
            bannerSelected_, "Cannot show banner, network handler has not been initialized",
            "Cannot show banner, banner ads have not been selected for this ad network")) {
        return false;
    }
    DoLoadBannerAd();
    return true;
}

// Nothing is returned, so a caller learns of a refusal only from the log.
void AdNetworkHandler::ShowBannerAd() {
    Log("Showing banner ad");
    if (PassesGuards(bannerSelected_,
                     "Cannot show banner, network handler has not been initialized",
                     "Cannot show banner, banner ads have not been selected for this ad network")) {
        DoShowBannerAd();
    }
}

void AdNetworkHandler::HideBannerAd() {
    Log("Hiding banner ad");
    if (PassesGuards(
            bannerSelected_, "Cannot show/hide banner, network handler has not been initialized",
            "Cannot show/hide banner, banner ads have not been selected for this ad network")) {
        DoHideBannerAd();
    }
}

bool AdNetworkHandler::LoadInterstitialAd() {
    if (!PassesGuards(
            interstitialSelected_,
            "Cannot pre-load interstitial ad, network handler has not been initialized",
            "Cannot pre-load interstitial ad, interstitial ads have not been selected for "
            "this ad network")) {
        return false;
    }
    // Only None allows a load, which keeps a second request from replacing an ad that is loading,
    // loaded or on screen. The state turns to Loading when the network calls
    // NotifyInterstitialAdLoading, not here.
    if (interstitialAdState_ != AdState::None) {
        Log("Interstitial ad will not be pre-loaded because the AdState is not None, AdState: " +
            std::string(AdStateName(interstitialAdState_)));
        return false;
    }
    DoLoadInterstitialAd();
    return true;
}

bool AdNetworkHandler::LoadRewardAd() {
    if (!PassesGuards(rewardSelected_,
                      "Cannot pre-load reward ad, network handler has not been initialized",
                      "Cannot pre-load reward ad, reward ads have not been selected for this ad "
                      "network")) {
        return false;
    }
    // The same rule as for interstitials, kept on the reward ad's own state, so one format can
    // load while the other is busy.
    if (rewardAdState_ != AdState::None) {
        Log("Reward ad will not be pre-loaded because the AdState is not None, AdState: " +
            std::string(AdStateName(rewardAdState_)));
        return false;
    }
    DoLoadRewardAd();
    return true;
}

// Returns true only when a loaded ad was handed to the network to show. Even then the show can
// fail later, which is reported through NotifyInterstitialAdFailedToShow.
bool AdNetworkHandler::ShowInterstitialAd() {
    Log("Showing interstitial ad");
    if (!PassesGuards(interstitialSelected_,
                      "Cannot show interstitial ad, network handler has not been initialized",
                      "Cannot show interstitial ad, interstitial ads have not been selected for "
                      "this ad network")) {
        return false;
    }
    // Tested before the switch, so a request blocked by the reward ad does not start a load
    // either.
    if (IsShowing(rewardAdState_)) {
        Log("Interstitial ad will not show because the reward ad is showing");
        return false;
    }
    switch (interstitialAdState_) {
        case AdState::None:
            Log("Interstitial ad will not show because there is no loaded interstitial ad to "
                "show, loading one now");
            // The load serves a later request: this call still returns false, and the ad is not
            // shown by itself once it arrives.
            DoLoadInterstitialAd();
            return false;
        case AdState::Loading:
            Log("Interstitial ad will not show because there is no loaded interstitial ad to "
                "show, the interstitial ad is currently being loaded");
            return false;
        case AdState::Loaded:
            DoShowInterstitialAd();
            return true;
        case AdState::Showing:
            Log("Interstitial ad is about to show");
            return false;
        case AdState::Shown:
            Log("Interstitial ad is already showing");
            return false;
        case AdState::Wait:
            Log("Interstitial ad will not show because the AdState is set to Wait");
            return false;
    }
    // Every case above returns, so this is reached only by a value outside the listed states.
    return false;
}

// Mirrors ShowInterstitialAd with the roles swapped. True means the show was started, not that a
// reward was earned; that arrives separately through NotifyRewardAdGranted.
bool AdNetworkHandler::ShowRewardAd() {
    Log("Showing reward ad");
    if (!PassesGuards(rewardSelected_,
                      "Cannot show reward ad, network handler has not been initialized",
                      "Cannot show reward ad, reward ads have not been selected for this ad "
                      "network")) {
        return false;
    }
    if (IsShowing(interstitialAdState_)) {
        Log("Reward ad will not show because the interstitial ad is showing");
        return false;
    }
    switch (rewardAdState_) {
        case AdState::None:
            Log("Reward ad will not show because there is no loaded reward ad to show, loading "
                "one now");
            DoLoadRewardAd();
            return false;
        case AdState::Loading:
            Log("Reward ad will not show because there is no loaded reward ad to show, the "
                "reward ad is currently being loaded");
            return false;
        case AdState::Loaded:
            DoShowRewardAd();
            return true;
        case AdState::Showing:
            Log("Reward ad is about to show");
            return false;
        case AdState::Shown:
            Log("Reward ad is already showing");
            return false;
        case AdState::Wait:
            Log("Reward ad will not show because the AdState is set to Wait");
            return false;
    }
    return false;
}

// Gives 0 until the network is initialized, so the hook is not asked for a size before then.
float AdNetworkHandler::GetBannerHeightInPixels() {
    return initialized_ ? DoGetBannerHeightInPixels() : 0.0f;
}

// Unlike the height, this is forwarded without a guard, so the hook has to answer before
// initialization too.
BannerPosition AdNetworkHandler::GetBannerPosition() {
    return DoGetBannerPosition();
}

void AdNetworkHandler::NotifyBannerAdLoading() {
    Log("Banner Ad loading");
    OnBannerAdLoading();
}

void AdNetworkHandler::NotifyBannerAdLoaded() {
    Log("Banner Ad loaded");
    OnBannerAdLoaded();
}

void AdNetworkHandler::NotifyBannerAdFailedToLoad(const std::string& error) {
    LogError(FailureLine("Banner Ad failed to load", error));
    OnBannerAdFailedToLoad();
}

void AdNetworkHandler::NotifyBannerAdShown() {
    Log("Banner Ad shown");
    OnBannerAdShown();
}

void AdNetworkHandler::NotifyBannerAdHidden() {
    Log("Banner Ad hidden");
    OnBannerAdHidden();
}

void AdNetworkHandler::NotifyInterstitialAdLoading() {
    Log("Interstitial Ad loading");
    interstitialAdState_ = AdState::Loading;
    OnInterstitialAdLoading();
}

void AdNetworkHandler::NotifyInterstitialAdLoaded() {
    Log("Interstitial Ad loaded");
    interstitialAdState_ = AdState::Loaded;
    OnInterstitialAdLoaded();
}

// Going back to None lets a later load or show request try again; no retry is started here.
void AdNetworkHandler::NotifyInterstitialAdFailedToLoad(const std::string& error) {
    LogError(FailureLine("Interstitial Ad failed to load", error));
    interstitialAdState_ = AdState::None;
    OnInterstitialAdFailedToLoad();
}

void AdNetworkHandler::NotifyInterstitialAdShowing() {
    Log("Interstitial Ad showing");
    interstitialAdState_ = AdState::Showing;
    OnInterstitialAdShowing();
}

void AdNetworkHandler::NotifyInterstitialAdShown() {
    Log("Interstitial Ad shown");
    interstitialAdState_ = AdState::Shown;
    OnInterstitialAdShown();
}

void AdNetworkHandler::NotifyInterstitialAdClosed() {
    Log("Interstitial Ad closed");
    // Set before the callback, so a listener that loads the next ad from OnInterstitialAdClosed
    // finds None and is not refused.
    interstitialAdState_ = AdState::None;
    OnInterstitialAdClosed();
}

void AdNetworkHandler::NotifyInterstitialAdFailedToShow(const std::string& error) {
    LogError(FailureLine("Interstitial Ad failed to show", error));
    // Only a show in progress is undone. A failure reported while the state is Loaded, for
    // instance, leaves it Loaded, and the callback is raised either way.
    if (interstitialAdState_ == AdState::Showing) {
        interstitialAdState_ = AdState::None;
    }
    OnInterstitialAdFailedToShow();
}

void AdNetworkHandler::NotifyRewardAdLoading() {
    Log("Reward Ad loading");
    rewardAdState_ = AdState::Loading;
    OnRewardAdLoading();
}

void AdNetworkHandler::NotifyRewardAdLoaded() {
    Log("Reward Ad loaded");
    rewardAdState_ = AdState::Loaded;
    OnRewardAdLoaded();
}

void AdNetworkHandler::NotifyRewardAdFailedToLoad(const std::string& error) {
    LogError(FailureLine("Reward Ad failed to load", error));
    rewardAdState_ = AdState::None;
    OnRewardAdFailedToLoad();
}

void AdNetworkHandler::NotifyRewardAdShowing() {
    Log("Reward Ad showing");
    rewardAdState_ = AdState::Showing;
    OnRewardAdShowing();
}

void AdNetworkHandler::NotifyRewardAdShown() {
    Log("Reward Ad shown");
    rewardAdState_ = AdState::Shown;
    OnRewardAdShown();
}

void AdNetworkHandler::NotifyRewardAdClosed() {
    Log("Reward Ad closed");
    // The close resets the state only while the ad counts as showing. If the next ad has already
    // moved it to Loading, a late close leaves that in place, where a plain reset would permit a
    // second load.
    if (IsShowing(rewardAdState_)) {
        rewardAdState_ = AdState::None;
    }
    OnRewardAdClosed();
}

void AdNetworkHandler::NotifyRewardAdFailedToShow(const std::string& error) {
    LogError(FailureLine("Reward Ad failed to show", error));
    // As with interstitials, a state other than Showing is kept.
    if (rewardAdState_ == AdState::Showing) {
        rewardAdState_ = AdState::None;
    }
    OnRewardAdFailedToShow();
}

// Leaves the ad state untouched, so a grant may come before or after the close without disturbing
// loading or showing.
void AdNetworkHandler::NotifyRewardAdGranted(const std::string& rewardId, double rewardAmount) {
    Log("Reward Ad reward granted, rewardId: " + rewardId +
        ", rewardAmount: " + AmountText(rewardAmount));
    OnRewardAdGranted(rewardId, rewardAmount);
}

}  // namespace tessera
