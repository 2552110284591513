/*
 * Decides each ad's result on the calling thread and posts the answer to the network's thread,
 * which reaches the ad through a weak link. Load marks a filled ad ready, ShowFullScreen takes
 * that mark and starts the presentation, and Update moves it on each frame. Outcomes and latencies
 * are drawn before posting, so the tasks never touch the random generator.
 */
#include "engine/mobile_ads/AdNetwork.h"

#include <algorithm>

#include "engine/mobile_ads/BannerAd.h"
#include "engine/mobile_ads/InterstitialAd.h"
#include "engine/mobile_ads/RewardVideo.h"
#include "engine/runtime/Time.h"

namespace tessera {

// The members below read `settings_`, which is declared before them, because `settings` has been
// moved from by then.
AdNetwork::AdNetwork(AdNetworkSettings settings, Presenter& presenter)
    : settings_(std::move(settings)),
      presenter_(presenter),
      outcomes_(settings_),
      presentation_(presenter,
                    {settings_.rewardCountdownSeconds, settings_.interstitialCloseDelaySeconds}),
      reward_(std::make_unique<RewardVideo>(*this)),
      thread_(std::make_unique<AdNetworkThread>()) {}

// The thread goes first: no task may run while the reward video it might reach is destroyed.
AdNetwork::~AdNetwork() {
    thread_.reset();
}

void AdNetwork::Initialize(std::function<void(const AdapterStates&)> completion) {
    const AdapterStates states{{kAdapterName, AdapterState::Ready}};
    if (started_) {
        if (completion) {
            completion(states);
        }
        return;
    }
    // Calls made before this task runs each post their own answer. `started_` is set before the
    // completion, so an Initialize from inside it is answered at once.
    thread_->Post(outcomes_.NextLatency(), [this, states, completion = std::move(completion)] {
        started_ = true;
        if (completion) {
            completion(states);
        }
    });
}

std::unique_ptr<BannerAd> AdNetwork::CreateBanner(std::string unitId, BannerFormat format,
                                                  BannerAnchor anchor) {
    return std::make_unique<BannerAd>(*this, std::move(unitId), format, anchor);
}

std::unique_ptr<InterstitialAd> AdNetwork::CreateInterstitial(std::string unitId) {
    return std::make_unique<InterstitialAd>(*this, std::move(unitId));
}

void AdNetwork::Update() {
    presentation_.Advance(Time::DeltaTime());
    // The list must not change during this loop: registering or unregistering a banner from
    // SyncOnScreen would invalidate the iteration.
    for (BannerAd* banner : banners_) {
        banner->SyncOnScreen();
    }
}

float AdNetwork::BannerHeightPixels(BannerFormat format) const {
    return tessera::BannerHeightPixels(format, settings_.screenDpi, settings_.screenHeightPixels);
}

void AdNetwork::Load(const std::shared_ptr<AdLink>& link, const std::string& unitId,
                     AdRequest request) {
    received_.push_back({unitId, std::move(request)});
    // An empty unit id fails without using up a scripted outcome, though the request is still
    // recorded.
    const AdOutcome outcome =
        unitId.empty() ? AdOutcome::Fail(kMissingUnitMessage) : outcomes_.Next();
    thread_->Post(outcomes_.NextLatency(), [weak = std::weak_ptr<AdLink>(link), outcome] {
        const auto target = weak.lock();
        if (!target) {
            return;
        }
        // Set before the listener runs, so an ad shown in response to `loaded` is found ready. A
        // failed load clears the mark of an earlier one.
        target->SetReady(outcome.filled);
        if (outcome.filled) {
            target->Deliver(&AdListeners::loaded);
        } else {
            target->Deliver(&AdListeners::failedToLoad, outcome.error);
        }
    });
}

void AdNetwork::ShowFullScreen(FullScreenAdKind kind, const std::shared_ptr<AdLink>& link) {
    using std::chrono::milliseconds;
    // Tested before TakeReady, so a show refused as busy leaves the loaded ad ready for another
    // try.
    if (presentation_.IsShowing()) {
        Notify(link, milliseconds(0), &AdListeners::failedToShow, std::string(kBusyMessage));
        return;
    }
    // Taking the mark clears it, so one load allows one show. Refusals are posted too, so no
    // listener runs inside this call.
    if (!link->TakeReady()) {
        Notify(link, milliseconds(0), &AdListeners::failedToShow, std::string(kNotReadyMessage));
        return;
    }
    AdPresentation::Listener listener;
    listener.closed = [this, link] { Notify(link, milliseconds(0), &AdListeners::closed); };
    if (kind == FullScreenAdKind::Reward) {
        listener.rewardEarned = [this, link] {
            Notify(link, milliseconds(0), &AdListeners::rewarded, settings_.rewardType,
                   settings_.rewardAmount);
        };
    }
    presentation_.Begin(kind, std::move(listener));
    Notify(link, milliseconds(0), &AdListeners::opening);
}

void AdNetwork::RefreshBanners() {
    for (BannerAd* banner : banners_) {
        banner->Refresh();
    }
}

int AdNetwork::RegisterBanner(BannerAd* banner) {
    banners_.push_back(banner);
    return nextBannerId_++;
}

// The list holds plain pointers and owns nothing, so a banner must be removed before it is
// destroyed.
void AdNetwork::UnregisterBanner(BannerAd* banner) {
    std::erase(banners_, banner);
}

}  // namespace tessera
