/*
 * Runs banner, interstitial and reward ads through the SDK and reports each step through the base
 * class's Notify methods. DoInitialize starts the SDK and asks for the first ad of each selected
 * kind. The SDK's events then come in through the listener structs, which post them to the main
 * thread, where they are handled. An AdState is tracked here only for the banner: None, Loading,
 * Loaded or Shown, with showBannerRequested_ remembering a wish to show it that cannot be met yet.
 * The two full-screen kinds load a new ad after one closes or fails to show.
 */
#include "ads/PrimaryNetworkHandler.h"

#include <any>
#include <vector>

#include "ads/MobileAdsSettings.h"
#include "core/InvokeOnMainThread.h"
#include "engine/mobile_ads/AdNetwork.h"
#include "engine/mobile_ads/BannerAd.h"
#include "engine/mobile_ads/InterstitialAd.h"
#include "engine/mobile_ads/RewardVideo.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {

using Self = WeakHandle<PrimaryNetworkHandler>;

const AdMobConfig& Config() {
    return MobileAdsSettings::Instance().adMobConfig;
}

// Called on an SDK thread: queues the work for the main thread, where it runs only if the
// handler is still there.
template <class Work>
void OnMainThread(const Self& self, Work work) {
    InvokeOnMainThread::Action(
        [self, work = std::move(work)](const std::vector<std::any>& /*arguments*/) {
            if (PrimaryNetworkHandler* handler = self.Get()) {
                work(*handler);
            }
        },
        {});
}

void LogAdapterStates(const AdNetwork::AdapterStates& states) {
    for (const auto& [name, state] : states) {
        Log::Info("Adapter: " + name +
                  (state == AdNetwork::AdapterState::Ready ? " is initialized." : " not ready."));
    }
}

}  // namespace

PrimaryNetworkHandler::PrimaryNetworkHandler(AdNetwork& network) : network_(&network) {}

// The reward video belongs to the SDK and outlives the handler: it must not keep calling in.
PrimaryNetworkHandler::~PrimaryNetworkHandler() {
    // reward_ is null when reward ads were not selected, and as a plain pointer to an object of
    // the SDK it is used here only while the network still exists. Empty listeners take the place
    // of the ones set in DoInitialize.
    if (reward_ && network_) {
        reward_->Listen({});
    }
}

BannerFormat PrimaryNetworkHandler::BannerFormatOf(BannerSize size) {
    switch (size) {
        case BannerSize::MediumRectangle:
            return BannerFormat::MediumRectangle;
        case BannerSize::IABBanner:
            return BannerFormat::FullBanner;
        case BannerSize::Leaderboard:
            return BannerFormat::Leaderboard;
        case BannerSize::SmartBanner:
            return BannerFormat::Adaptive;
        case BannerSize::Banner:
            break;
    }
    return BannerFormat::Standard;
}

BannerAnchor PrimaryNetworkHandler::BannerAnchorOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return BannerAnchor::Top;
        case BannerPosition::TopLeft:
            return BannerAnchor::TopLeft;
        case BannerPosition::TopRight:
            return BannerAnchor::TopRight;
        case BannerPosition::BottomLeft:
            return BannerAnchor::BottomLeft;
        case BannerPosition::BottomRight:
            return BannerAnchor::BottomRight;
        case BannerPosition::Bottom:
            break;
    }
    return BannerAnchor::Bottom;
}

void PrimaryNetworkHandler::DoInitialize() {
    Log("Initializing AdMob, App Id: " + Config().AppId());
    AdNetwork* network = network_.Get();
    if (!network) {
        LogError("The mobile ads SDK has stopped; AdMob stays uninitialized");
        return;
    }
    // Before the SDK starts: its answer may come at once, from any thread, and must find the
    // queue to the main thread in place.
    InvokeOnMainThread::CreateInstance();
    const Self self(this);
    network->Initialize([self](const AdNetwork::AdapterStates& states) {
        OnMainThread(self, [states](PrimaryNetworkHandler&) { LogAdapterStates(states); });
    });
    // Must come before the loads below, since the base refuses loads on a handler that is not
    // initialized. It does not wait for the adapter states, which are only logged.
    SetInitialized();

    if (IsBannerSelected()) {
        Log("Banner ads enabled, Unit Id: " + Config().BannerPlacementId());
        // Set before the load, so that OnBannerLoaded finds the wish and shows the banner as soon
        // as it arrives.
        showBannerRequested_ = Config().ShowBannerOnStart();
        LoadBannerAd();
    }
    if (IsInterstitialSelected()) {
        Log("Interstitial ads enabled, Unit Id: " + Config().InterstitialPlacementId());
        LoadInterstitialAd();
    }
    if (IsRewardSelected()) {
        Log("Reward ads enabled, Unit Id: " + Config().RewardPlacementId());
        // DoLoadRewardAd does nothing while reward_ is null, and the listeners must be in place
        // before an answer can come, so both steps precede the load.
        reward_ = &network->Reward();
        reward_->Listen(RewardListeners());
        LoadRewardAd();
    }
}

AdRequest PrimaryNetworkHandler::BuildRequest() const {
    AdRequest::Builder builder;
    for (const std::string& device : Config().DeviceTestIds()) {
        builder.AddTestDevice(device);
    }
    // Every request asks for non-personalised ads, whatever the player answered; once is
    // enough, so the consent status adds nothing of its own.
    builder.AddExtra("npa", "1");
    // When the flag is off the request carries no child-directed tag at all, rather than one set
    // to false.
    if (Config().isChildDirected) {
        builder.TagForChildDirectedTreatment(true);
    }
    return builder.Build();
}

void PrimaryNetworkHandler::DoLoadBannerAd() {
    if (BannerAdState() == AdState::None) {
        CreateAndLoadBanner();
    }
}

void PrimaryNetworkHandler::CreateAndLoadBanner() {
    AdNetwork* network = network_.Get();
    if (!network) {
        return;
    }
    // Leaving None first keeps a second load or show request from creating another banner while
    // this one is on its way.
    SetBannerAdState(AdState::Loading);
    NotifyBannerAdLoading();
    banner_ = network->CreateBanner(Config().BannerPlacementId(),
                                    BannerFormatOf(Config().GetBannerSize()),
                                    BannerAnchorOf(GetBannerPosition()));
    banner_->Listen(BannerListeners());
    banner_->Load(BuildRequest());
    // Keeps the banner off the screen until DoShowBannerAd calls Show. An answer arriving during
    // Load is queued, so the Show it leads to cannot come before this Hide.
    banner_->Hide();
}

void PrimaryNetworkHandler::OnBannerLoaded() {
    SetBannerAdState(AdState::Loaded);
    NotifyBannerAdLoaded();
    if (showBannerRequested_) {
        ShowBannerAd();
    }
}

void PrimaryNetworkHandler::OnBannerFailedToLoad(const std::string& message) {
    // The failed banner is dropped, and None lets the next load or show create a fresh one;
    // nothing here retries by itself. showBannerRequested_ keeps its value, so a banner wanted
    // before the failure is still shown once a later load succeeds.
    banner_.reset();
    if (BannerAdState() == AdState::Shown) {
        NotifyBannerAdHidden();
    }
    SetBannerAdState(AdState::None);
    NotifyBannerAdFailedToLoad(message);
}

// Records the wish first, then acts on the state. Called in None, it starts a load and returns;
// OnBannerLoaded later sets Loaded, sees the wish and comes back here to call Show.
void PrimaryNetworkHandler::DoShowBannerAd() {
    showBannerRequested_ = true;
    switch (BannerAdState()) {
        case AdState::Loaded:
            banner_->Show();
            SetBannerAdState(AdState::Shown);
            NotifyBannerAdShown();
            return;
        case AdState::None:
            CreateAndLoadBanner();
            return;
        // In Loading the recorded wish still takes effect once the banner arrives; in Shown there
        // is nothing left to do.
        default:
            Log("DoShowBannerAd: Nothing will happen because BannerAdState is: " +
                std::string(AdStateName(BannerAdState())));
    }
}

void PrimaryNetworkHandler::DoHideBannerAd() {
    // Cleared whatever the state, so a banner still loading stays hidden when it arrives.
    showBannerRequested_ = false;
    if (BannerAdState() == AdState::Shown) {
        banner_->Hide();
        SetBannerAdState(AdState::Loaded);
        NotifyBannerAdHidden();
        return;
    }
    Log("DoHideBannerAd: Nothing will happen because BannerAdState is: " +
        std::string(AdStateName(BannerAdState())));
}

float PrimaryNetworkHandler::DoGetBannerHeightInPixels() {
    // 0 stands for not measured yet, so a measurement that gives 0, or a call with neither banner
    // nor network, is tried again next time.
    if (cachedBannerHeight_ != 0.0f) {
        return cachedBannerHeight_;
    }
    if (banner_) {
        cachedBannerHeight_ = banner_->HeightPixels();
    } else if (AdNetwork* network = network_.Get()) {
        // A banner made only to be measured: it is never loaded or stored, and it goes when this
        // block ends.
        const auto measured =
            network->CreateBanner(Config().BannerPlacementId(),
                                  BannerFormatOf(Config().GetBannerSize()), BannerAnchor::Bottom);
        cachedBannerHeight_ = measured->HeightPixels();
    }
    return cachedBannerHeight_;
}

BannerPosition PrimaryNetworkHandler::DoGetBannerPosition() {
    return Config().GetBannerPosition();
}

void PrimaryNetworkHandler::DoLoadInterstitialAd() {
    AdNetwork* network = network_.Get();
    if (!network) {
        return;
    }
    if (!interstitial_) {
        interstitial_ = network->CreateInterstitial(Config().InterstitialPlacementId());
        interstitial_->Listen(InterstitialListeners());
    }
    NotifyInterstitialAdLoading();
    interstitial_->Load(BuildRequest());
}

void PrimaryNetworkHandler::DoShowInterstitialAd() {
    NotifyInterstitialAdShowing();
    interstitial_->Show();
}

void PrimaryNetworkHandler::OnInterstitialClosed() {
    NotifyInterstitialAdClosed();
    // The next ad is requested straight after the close has been reported, so that one can be
    // ready for the next show.
    LoadInterstitialAd();
}

void PrimaryNetworkHandler::OnInterstitialFailedToShow(const std::string& message) {
    // A failed show is followed by a new load, while a failed load is only reported.
    NotifyInterstitialAdFailedToShow(message);
    LoadInterstitialAd();
}

void PrimaryNetworkHandler::DoLoadRewardAd() {
    if (!reward_) {
        return;
    }
    NotifyRewardAdLoading();
    reward_->Load(BuildRequest(), Config().RewardPlacementId());
}

void PrimaryNetworkHandler::DoShowRewardAd() {
    NotifyRewardAdShowing();
    reward_->Show();
}

void PrimaryNetworkHandler::OnRewardClosed() {
    NotifyRewardAdClosed();
    LoadRewardAd();
}

void PrimaryNetworkHandler::OnRewardFailedToShow(const std::string& message) {
    NotifyRewardAdFailedToShow(message);
    LoadRewardAd();
}

AdListeners PrimaryNetworkHandler::BannerListeners() {
    // The lambdas hold a weak handle instead of this, since the SDK may call them after the
    // handler is destroyed.
    const Self self(this);
    AdListeners listeners;
    listeners.loaded = [self] {
        OnMainThread(self, [](PrimaryNetworkHandler& handler) { handler.OnBannerLoaded(); });
    };
    listeners.failedToLoad = [self](const std::string& message) {
        // message is copied into the queued work because the reference may no longer be valid when
        // the main thread gets to it.
        OnMainThread(self, [message](PrimaryNetworkHandler& handler) {
            handler.OnBannerFailedToLoad(message);
        });
    };
    return listeners;
}

AdListeners PrimaryNetworkHandler::InterstitialListeners() {
    const Self self(this);
    AdListeners listeners;
    listeners.loaded = [self] {
        OnMainThread(self,
                     [](PrimaryNetworkHandler& handler) { handler.NotifyInterstitialAdLoaded(); });
    };
    listeners.failedToLoad = [self](const std::string& message) {
        OnMainThread(self, [message](PrimaryNetworkHandler& handler) {
            handler.NotifyInterstitialAdFailedToLoad(message);
        });
    };
    listeners.opening = [self] {
        OnMainThread(self,
                     [](PrimaryNetworkHandler& handler) { handler.NotifyInterstitialAdShown(); });
    };
    listeners.closed = [self] {
        OnMainThread(self, [](PrimaryNetworkHandler& handler) { handler.OnInterstitialClosed(); });
    };
    listeners.failedToShow = [self](const std::string& message) {
        OnMainThread(self, [message](PrimaryNetworkHandler& handler) {
            handler.OnInterstitialFailedToShow(message);
        });
    };
    return listeners;
}

AdListeners PrimaryNetworkHandler::RewardListeners() {
    const Self self(this);
    AdListeners listeners;
    listeners.loaded = [self] {
        OnMainThread(self, [](PrimaryNetworkHandler& handler) { handler.NotifyRewardAdLoaded(); });
    };
    listeners.failedToLoad = [self](const std::string& message) {
        OnMainThread(self, [message](PrimaryNetworkHandler& handler) {
            handler.NotifyRewardAdFailedToLoad(message);
        });
    };
    // The reward is granted from this event alone; closed only reports the close and loads the
    // next video.
    listeners.rewarded = [self](const std::string& type, double amount) {
        OnMainThread(self, [type, amount](PrimaryNetworkHandler& handler) {
            handler.NotifyRewardAdGranted(type, amount);
        });
    };
    listeners.opening = [self] {
        OnMainThread(self, [](PrimaryNetworkHandler& handler) { handler.NotifyRewardAdShown(); });
    };
    listeners.closed = [self] {
        OnMainThread(self, [](PrimaryNetworkHandler& handler) { handler.OnRewardClosed(); });
    };
    listeners.failedToShow = [self](const std::string& message) {
        OnMainThread(self, [message](PrimaryNetworkHandler& handler) {
            handler.OnRewardFailedToShow(message);
        });
    };
    return listeners;
}

}  // namespace tessera
