/*
 * Drives the ads manager through repeated show, close and reload cycles against a test ad network
 * and reports how they went. The constructor starts a loopback server, fills in the shared
 * settings and builds a headless scene; Run then waits for the ads to initialise and plays the
 * cycles. Game time passes only in Round, and the waits are bounded repeats of it through
 * RoundsUntil. The show steps return whether they settled, while Stuck records the first failure
 * in report_, which ends the run. Random choices come from the one generator random_, so the order
 * of the draws is part of what a seed means.
 */
#include "AdCycles.h"

#include <chrono>
#include <thread>

#include "ads/MobileAdsManager.h"
#include "ads/MobileAdsSettings.h"
#include "core/SaveManager.h"
#include "engine/mobile_ads/AdNetworkHost.h"
#include "engine/mobile_ads/HeadlessPresenter.h"
#include "engine/net/WebRequest.h"

namespace tessera::testing {

namespace {

// Frame counts below rest on this value: twenty frames make five seconds of game time, and the
// default 400 rounds of a wait make 100 seconds.
constexpr float kFrameTime = 0.25f;

AdNetworkSettings CycleNetworkSettings(std::uint32_t seed) {
    AdNetworkSettings settings;
    settings.fillRate = 0.8;
    settings.minLatencyMs = 0;
    settings.maxLatencyMs = 5;
    settings.seed = seed;
    return settings;
}

}  // namespace

AdCycles::AdCycles(std::uint32_t seed) : random_(seed) {
    server_.server.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("online", "text/plain");
    });
    server_.Start();
    WebRequest::SetPlainHttpAllowedOnLoopback(true);
    platform_ = std::make_unique<HeadlessPlatform>(
        HeadlessPlatform::Options{.frameTime = kFrameTime,
                                  .resourcesRoot = resources_.Path(),
                                  .persistentDataPath = data_.Path()});
    // The settings are one shared instance, so whatever an earlier test left there is dropped
    // before this run edits its own values.
    MobileAdsSettings::Unload();
    MobileAdsSettings& settings = MobileAdsSettings::Instance();
    settings.adsEnabled = true;
    settings.androidSettings = {MobileAdsSettings::DisabledNetworkId,
                                MobileAdsSettings::AdMobNetworkId,
                                MobileAdsSettings::AdMobNetworkId};
    settings.adMobConfig.androidConfig.interstitialUnitId = "interstitial-unit";
    settings.adMobConfig.androidConfig.rewardUnitId = "reward-unit";
    settings.connectivityProbeUrl = server_.Url("/");

    GameObject* managers = platform_->GetScene().CreateObject("managers");
    managers->AddComponent<SaveManager>()->enableEncryption = false;
    host_ = managers->AddComponent<AdNetworkHost>();
    host_->Start(CycleNetworkSettings(seed), std::make_unique<HeadlessPresenter>());
    ads_ = managers->AddComponent<MobileAdsManager>();
    ads_->adNetwork = host_->Network();
    // Both kinds add to the same counter, so failedLoads does not tell which of them failed.
    ads_->OnInterstitialAdFailedToLoad += [this] { ++report_.failedLoads; };
    ads_->OnRewardAdFailedToLoad += [this] { ++report_.failedLoads; };
}

// The platform goes first, while the settings it was run with are still loaded and report_, which
// the event callbacks write to, still exists. The plain HTTP permission and the settings are
// process-wide and would otherwise outlast this object.
AdCycles::~AdCycles() {
    platform_.reset();
    WebRequest::SetPlainHttpAllowedOnLoopback(false);
    MobileAdsSettings::Unload();
}

// Every call moves random_ on, so adding, removing or reordering a draw gives the same seed a
// different run from that point.
bool AdCycles::Chance(double probability) {
    return std::bernoulli_distribution(probability)(random_);
}

// One frame once the network has answered everything asked of it so far, so the answers
// reach the main thread in this frame whatever the machine's speed.
void AdCycles::Round() {
    // Real time, not game time: a network that stays busy delays the frame by two seconds at most,
    // and the frame then runs anyway.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!host_->Network()->Idle() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    platform_->RunFrame();
}

// Tests the condition before each round, so one that already holds costs no frame. It is called
// once more for the result, so a condition with side effects runs again after it first came true.
template <class Condition>
bool AdCycles::RoundsUntil(Condition condition, int rounds) {
    for (int i = 0; i < rounds && !condition(); ++i) {
        Round();
    }
    return condition();
}

// Keeps only the first message, since later ones tend to follow from it. The number is that of
// finished cycles: a failure during the first cycle reads "cycle 0".
void AdCycles::Stuck(const std::string& what) {
    if (report_.stuck.empty()) {
        report_.stuck = "cycle " + std::to_string(report_.cycles) + ": " + what +
                        " (interstitial " + std::string(AdStateName(ads_->InterstitialAdState())) +
                        ", reward " + std::string(AdStateName(ads_->RewardAdState())) + ")";
    }
}

// Failed loads come back through the manager's retry; a press on the way is refused and may
// start a load itself.
bool AdCycles::WaitForLoaded(bool reward, const char* where) {
    const auto state = [this, reward] {
        return reward ? ads_->RewardAdState() : ads_->InterstitialAdState();
    };
    // The chance is drawn only while the ad is not loaded, about one press in twenty checks. The
    // final check inside RoundsUntil therefore draws nothing once the ad is loaded.
    const bool loaded = RoundsUntil([&] {
        if (state() != AdState::Loaded && Chance(0.05)) {
            const bool shown = reward ? ads_->ShowRewardAd() : ads_->ShowInterstitialAd();
            if (shown) {
                Stuck(std::string("a press was taken while nothing was loaded, ") + where);
            }
            ++report_.refusedPresses;
        }
        return state() == AdState::Loaded;
    });
    if (!loaded) {
        Stuck(std::string("never loaded again, ") + where);
    }
    return loaded;
}

// True only if the close callback ran exactly once. A second call makes the cycle count as unpaid
// in Run even though nothing is stuck.
bool AdCycles::ShowInterstitial() {
    if (!WaitForLoaded(false, "interstitial")) {
        return false;
    }
    closes_ = 0;
    if (!ads_->ShowInterstitialAd([this] { ++closes_; })) {
        Stuck("a loaded interstitial refused to show");
        return false;
    }
    if (!RoundsUntil([this] { return ads_->InterstitialAdState() == AdState::Shown; })) {
        Stuck("the interstitial never opened");
        return false;
    }
    // The other kind is pressed while this one is on screen; the press must be refused even if a
    // reward ad is loaded.
    if (ads_->ShowRewardAd()) {
        Stuck("a reward ad was shown over the interstitial");
    }
    ++report_.refusedPresses;
    // In about half of the shows a close is requested straight after opening, when the close delay
    // must still hold it back.
    if (Chance(0.5)) {
        if (host_->Network()->RequestClose()) {
            Stuck("the interstitial closed before its delay");
        }
        ++report_.refusedPresses;
    }
    // Asks once a frame for up to five seconds of game time. The result is dropped because the
    // wait below judges by the close callback.
    RoundsUntil([this] { return host_->Network()->RequestClose(); }, 20);
    if (!RoundsUntil([this] { return closes_ > 0; })) {
        Stuck("the interstitial never reported closing");
        return false;
    }
    ++report_.interstitialsShown;
    return closes_ == 1;
}

// Leaves grants_ alone on purpose of the count: Run resets it once per cycle, so a payment for an
// early close adds to that of the full watch and shows up as 2.
bool AdCycles::ShowReward(bool watchToTheEnd) {
    if (!WaitForLoaded(true, watchToTheEnd ? "reward" : "early reward")) {
        return false;
    }
    closes_ = 0;
    const bool shown = ads_->ShowRewardAd([this] { ++closes_; },
                                          [this](const std::string&, double) { ++grants_; });
    if (!shown) {
        Stuck("a loaded reward ad refused to show");
        return false;
    }
    if (!RoundsUntil([this] { return ads_->RewardAdState() == AdState::Shown; })) {
        Stuck("the reward ad never opened");
        return false;
    }
    if (ads_->ShowInterstitialAd()) {
        Stuck("an interstitial was shown over the reward ad");
    }
    ++report_.refusedPresses;
    // The countdown is five seconds: twenty frames or more pay, fewer pay nothing.
    const int frames = watchToTheEnd ? std::uniform_int_distribution<int>(21, 28)(random_)
                                     : std::uniform_int_distribution<int>(0, 18)(random_);
    // 21 rounds make 5.25 seconds and 18 make 4.5, so neither range comes to rest on the
    // five-second mark.
    for (int i = 0; i < frames; ++i) {
        Round();
    }
    // Unlike the interstitial, a reward ad has to accept the first request, even after zero
    // frames.
    if (!host_->Network()->RequestClose()) {
        Stuck("the reward ad refused to close");
        return false;
    }
    if (!RoundsUntil([this] { return closes_ > 0; })) {
        Stuck("the reward ad never reported closing");
        return false;
    }
    if (!watchToTheEnd) {
        ++report_.rewardsClosedEarly;
    }
    return closes_ == 1;
}

AdCycleReport AdCycles::Run(int cycles) {
    const auto online = [this] { return ads_->IsInitialized(); };
    // The probe is a real loopback transfer: give it real time.
    for (int i = 0; i < 5000 && !online(); ++i) {
        Round();
        // With at least 200 microseconds a round, 5000 rounds allow the probe a second or more.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!online()) {
        report_.stuck = "the ads never initialised";
        return report_;
    }
    for (int cycle = 0; cycle < cycles && report_.stuck.empty(); ++cycle) {
        grants_ = 0;
        // A skipped interstitial counts as settled. Once a step has failed, the later shows of the
        // cycle are left out.
        bool settled = !Chance(0.5) || ShowInterstitial();
        if (settled && Chance(0.3)) {
            settled = ShowReward(false);
        }
        settled = settled && ShowReward(true);
        // Failed cycles are counted too, so cycles and paidOnce differ as soon as one goes wrong.
        ++report_.cycles;
        if (settled && grants_ == 1) {
            ++report_.paidOnce;
        }
    }
    // The last show leaves its kind to be loaded again, so both get time to return before the
    // final check.
    RoundsUntil([this] {
        return ads_->InterstitialAdState() == AdState::Loaded &&
               ads_->RewardAdState() == AdState::Loaded;
    });
    if (ads_->InterstitialAdState() != AdState::Loaded ||
        ads_->RewardAdState() != AdState::Loaded) {
        Stuck("the kinds did not end loaded");
    }
    return report_;
}

}  // namespace tessera::testing
