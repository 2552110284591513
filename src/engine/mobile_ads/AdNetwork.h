#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/mobile_ads/AdLink.h"
#include "engine/mobile_ads/AdNetworkSettings.h"
#include "engine/mobile_ads/AdNetworkThread.h"
#include "engine/mobile_ads/AdOutcomes.h"
#include "engine/mobile_ads/AdPresentation.h"
#include "engine/mobile_ads/AdRequest.h"
#include "engine/mobile_ads/BannerFormat.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class BannerAd;
class InterstitialAd;
class RewardVideo;

// The desktop's test-ad network: serves house test ads after a latency, answering every call
// from a thread of its own as a phone's ads SDK does. Its calls are made on the main thread;
// Update() runs once a frame there and moves the ad on screen on by the frame time.
class AdNetwork {
public:
    enum class AdapterState { NotReady, Ready };
    using AdapterStates = std::map<std::string, AdapterState>;
    static constexpr const char* kAdapterName = "TestAdNetwork";
    static constexpr const char* kMissingUnitMessage = "Missing ad unit id.";
    static constexpr const char* kNotReadyMessage = "The ad has not loaded.";
    static constexpr const char* kBusyMessage = "Another ad is showing.";

    struct ReceivedRequest {
        std::string unitId;
        AdRequest request;
    };

    AdNetwork(AdNetworkSettings settings, Presenter& presenter);
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;
    ~AdNetwork();

    // The first call answers from the network's thread after a latency; once that answer has
    // gone out, a later call answers at once on the caller's thread, as a started SDK does.
    void Initialize(std::function<void(const AdapterStates&)> completion);

    std::unique_ptr<BannerAd> CreateBanner(std::string unitId, BannerFormat format,
                                           BannerAnchor anchor);
    std::unique_ptr<InterstitialAd> CreateInterstitial(std::string unitId);
    // The one reward video of the network; lives as long as the network.
    RewardVideo& Reward() { return *reward_; }

    void Update();
    // The player's close button on the ad on screen.
    bool RequestClose() { return presentation_.RequestClose(); }
    bool IsShowingFullScreen() const { return presentation_.IsShowing(); }

    float BannerHeightPixels(BannerFormat format) const;

    // Test hooks: the outcome of the next requests, every request received, and whether the
    // network's thread has nothing left to answer.
    void Script(AdOutcome outcome) { outcomes_.Script(std::move(outcome)); }
    const std::vector<ReceivedRequest>& ReceivedRequests() const { return received_; }
    std::thread::id ThreadId() const { return thread_->Id(); }
    bool Idle() const { return thread_->Idle(); }
    // Banner objects alive on this network.
    std::size_t BannerCount() const { return banners_.size(); }
    // Every banner that has asked for an ad asks again with the same request, as an SDK's
    // automatic refresh does; the answers follow the outcomes like any load.
    void RefreshBanners();

    const LifeToken& Life() const { return life_; }

    // Used by the ads themselves.
    void Load(const std::shared_ptr<AdLink>& link, const std::string& unitId, AdRequest request);
    void ShowFullScreen(FullScreenAdKind kind, const std::shared_ptr<AdLink>& link);
    int RegisterBanner(BannerAd* banner);
    void UnregisterBanner(BannerAd* banner);
    Presenter& GetPresenter() { return presenter_; }

private:
    template <class Listener, class... Args>
    void Notify(const std::shared_ptr<AdLink>& link, std::chrono::milliseconds delay,
                Listener AdListeners::*member, Args... args) {
        thread_->Post(delay, [weak = std::weak_ptr<AdLink>(link), member, args...] {
            if (const auto target = weak.lock()) {
                target->Deliver(member, args...);
            }
        });
    }

    AdNetworkSettings settings_;
    Presenter& presenter_;
    AdOutcomes outcomes_;
    AdPresentation presentation_;
    std::vector<ReceivedRequest> received_;
    std::vector<BannerAd*> banners_;
    int nextBannerId_ = 1;
    std::unique_ptr<RewardVideo> reward_;
    std::atomic<bool> started_{false};
    LifeToken life_;
    // Last, so it stops before anything its tasks could reach is gone.
    std::unique_ptr<AdNetworkThread> thread_;
};

}  // namespace tessera
