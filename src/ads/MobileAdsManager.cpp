/*
 * Brings ads up through coroutines: probe until the network answers, check the region if consent
 * depends on it, then create and initialise the handlers, or stop until a consent answer arrives.
 * After that, load and show calls go to the handler found by the kind's network id, and its events
 * come back through lambdas that re-raise them on the manager. Two flags gate this:
 * handlersCreated_ lets lookups work while handlers are still initialising, and adsInitialized_
 * opens loading and showing once that is done. Failed loads feed back into Load through one timed
 * retry per kind.
 */
#include "ads/MobileAdsManager.h"

#include "ads/AdsLog.h"
#include "ads/MobileAdsSettings.h"
#include "ads/PrimaryNetworkHandler.h"
#include "ads/SecondNetworkHandler.h"
#include "core/StateReader.h"
#include "engine/mobile_ads/AdNetwork.h"
#include "engine/net/WebRequest.h"
#include "engine/runtime/JsonReader.h"

namespace tessera {

namespace {

constexpr const char* kTag = "MobileAdsManager";
// Pause after a failed probe. One that uses up its 15 s limit before failing is followed by these
// 10 s, so the next try starts about 25 s after the last.
constexpr float kOfflineRetrySeconds = 10.0f;
constexpr WebRequest::Limits kProbeLimits{
    .connectTimeoutMs = 10000, .totalTimeoutMs = 15000, .maxBodyBytes = 1024 * 1024};
// The answer is a small JSON object; anything bigger is not the service we asked.
constexpr WebRequest::Limits kRegionCheckLimits{
    .connectTimeoutMs = 10000, .totalTimeoutMs = 15000, .maxBodyBytes = 64 * 1024};

void LogLine(const std::string& message) {
    AdsLog::Log(kTag, message);
}
void LogWarning(const std::string& message) {
    AdsLog::LogWarning(kTag, message);
}
void LogError(const std::string& message) {
    AdsLog::LogError(kTag, message);
}

const MobileAdsSettings& Settings() {
    return MobileAdsSettings::Instance();
}

// Takes a number because Kind is private to the manager. The words follow Kind's order and the
// index is not checked, so it must be 0 to 2.
const char* KindWord(int kind) {
    constexpr const char* kWords[] = {"banner", "interstitial", "reward"};
    return kWords[kind];
}

// The coroutine keeps a reference to the caller's pointer, not a copy, so that pointer must
// outlive the wait. Both callers hold it in a local and await this at once.
Routine WaitUntilDone(const std::shared_ptr<WebRequest>& request) {
    while (!request->IsDone()) {
        co_await NextFrame{};
    }
}

}  // namespace

void MobileAdsManager::OnCreate() {
    SaveableManager::OnCreate();
    InitSave();
}

// Resets the status before reading, so a missing save or a missing key ends at Unknown rather than
// at an earlier answer.
void MobileAdsManager::LoadSaveData(bool exists, const nlohmann::json& node) {
    consentStatus_ = ConsentStatus::Unknown;
    if (!exists || !node.is_object()) {
        return;
    }
    // A value from a damaged or foreign save reads as no answer, so the player is asked again;
    // the file is kept, since the next save writes that no answer.
    StateReader reader(node);
    int status = 0;
    if (!reader.Read("consent_status", status)) {
        if (reader.Damaged()) {
            KeepSaveFileCopy();
        }
        return;
    }
    // The bounds are those of ConsentStatus: 2 loads as NonPersonalized, while 3 is refused and
    // stays Unknown. A new enumerator needs a wider range here, or its saved value is refused too.
    if (status < 0 || status > 2) {
        KeepSaveFileCopy();
        return;
    }
    consentStatus_ = static_cast<ConsentStatus>(status);
}

// Writes the enum's number, which LoadSaveData casts straight back, so renumbering ConsentStatus
// would change the meaning of existing saves.
SaveDictionary MobileAdsManager::Save() {
    SaveDictionary data;
    data.Set("consent_status", static_cast<int>(consentStatus_));
    return data;
}

// Only the registered instance goes on, so a duplicate manager starts no second connection loop,
// and one whose ads are already up does not start over.
void MobileAdsManager::OnStart() {
    if (!Exists() || Instance() != this || adsInitialized_) {
        return;
    }
    if (AreAdsEnabled()) {
        StartRoutine(ConnectionRoutine());
    } else {
        LogLine("Ads are not enabled in settings, ads will not be initialized or requested");
    }
}

Routine MobileAdsManager::ConnectionRoutine() {
    LogLine("Waiting for internet connection...");
    while (true) {
        auto probe = WebRequest::Get(Settings().connectivityProbeUrl, kProbeLimits);
        probe->Send();
        co_await WaitUntilDone(probe);
        // The probe asks only whether the network can be reached: a result other than NetworkError
        // ends the loop, even if it is not Success.
        if (probe->GetResult() != WebRequest::Result::NetworkError) {
            break;
        }
        LogError("Network error: " + probe->Error());
        probe.reset();
        co_await WaitForSeconds{kOfflineRetrySeconds};
    }
    // A known answer makes the region irrelevant, so the check is skipped. With Personalized
    // saved, userLocation_ stays Unknown and consent still counts as required, but TryInitialize
    // passes because the answer exists.
    if (consentStatus_ == ConsentStatus::Unknown &&
        Settings().consentSetting == ConsentSetting::RequireOnlyInEEA) {
        LogLine(
            "User consent is unknown and the consent setting is \"require only in EEA\", checking "
            "is user is in EEA now...");
        co_await RegionCheckRoutine();
    }
    TryInitialize();
}

// Fails towards asking: userLocation_ is set to Unknown before the answer is read, and a failed
// request or an unusable body leaves it there. There is no retry, so start-up goes on with
// whatever was learnt.
Routine MobileAdsManager::RegionCheckRoutine() {
    auto request = WebRequest::Get(Settings().regionCheckUrl, kRegionCheckLimits);
    request->RequireHttps();
    request->Send();
    co_await WaitUntilDone(request);
    userLocation_ = UserLocation::Unknown;
    if (request->GetResult() == WebRequest::Result::Success) {
        const auto json = JsonReader::Parse(request->Text());
        // The key must be present and hold a boolean. False gives NotInEEA, which lifts the
        // consent requirement; true gives InEEA; a string such as "false" is not converted and
        // counts as unusable.
        const auto answer =
            json.is_object() ? json.find("is_request_in_eea_or_unknown") : json.end();
        if (json.is_object() && answer != json.end() && answer->is_boolean()) {
            userLocation_ = answer->get<bool>() ? UserLocation::InEEA : UserLocation::NotInEEA;
        } else {
            LogLine("Could not parse response, invalid or unexpected format");
        }
    } else {
        LogLine("Error when checking users location, error: " + request->Error());
    }
    LogLine("User location: " + std::string(UserLocationName(userLocation_)));
}

bool MobileAdsManager::IsConsentRequired() const {
    switch (Settings().consentSetting) {
        case ConsentSetting::RequireAll:
            return true;
        case ConsentSetting::RequireOnlyInEEA:
            // An unknown location counts as inside the area, so only a definite NotInEEA lets ads
            // start without an answer.
            return userLocation_ != UserLocation::NotInEEA;
        case ConsentSetting::NotRequired:
            break;
    }
    return false;
}

// Runs at the end of ConnectionRoutine, and again from SetConsentStatus if it stopped here for
// want of an answer. Where consent is not required, the handlers may be started with the status
// still Unknown.
void MobileAdsManager::TryInitialize() {
    const bool required = IsConsentRequired();
    if (required && consentStatus_ == ConsentStatus::Unknown) {
        LogLine(
            "Consent is required and has not been given, ads will not be initialized or "
            "requested");
        // Set before the popup opens, so that an answer given from inside showPopup already finds
        // the flag and carries on with initialisation.
        waitingForConsent_ = true;
        if (showConsentPopup && showPopup) {
            showPopup(consentPopupId);
        }
        return;
    }
    waitingForConsent_ = false;
    if (required) {
        LogLine("Consent type is set to: " + std::string(ConsentStatusName(consentStatus_)));
    }
    CreateHandlers();
    // Set after the handlers are initialised and before OnInitialized, so listeners of that event
    // can load ads at once, while a Load made during a handler's own initialisation is ignored.
    adsInitialized_ = true;
    OnInitialized();
}

// Works in two passes because one handler may serve several kinds. All kinds are selected and
// subscribed first; then each handler gets the consent status and is initialised once, knowing its
// full set of kinds.
void MobileAdsManager::CreateHandlers() {
    handlers_.clear();
    handlersCreated_ = true;
    for (Kind kind : {Kind::Banner, Kind::Interstitial, Kind::Reward}) {
        if (IsKindEnabled(kind)) {
            CreateHandler(kind);
        }
    }
    for (NamedHandler& entry : handlers_) {
        entry.handler->SetConsentStatus(consentStatus_);
        entry.handler->Initialize();
    }
}

// The factory goes first, so it can also replace a built-in network. `failure` is written only on
// the paths that return null, and CreateHandler puts it in the log.
std::unique_ptr<AdNetworkHandler> MobileAdsManager::MakeHandler(const std::string& networkId,
                                                                std::string& failure) const {
    if (handlerFactory) {
        if (auto handler = handlerFactory(networkId)) {
            return handler;
        }
    }
    if (networkId == MobileAdsSettings::AdMobNetworkId) {
        if (AdNetwork* network = adNetwork.Get()) {
            return std::make_unique<PrimaryNetworkHandler>(*network);
        }
        failure = "The mobile ads SDK is not running";
        return nullptr;
    }
    if (networkId == MobileAdsSettings::ZelvoAdsNetworkId) {
        return std::make_unique<SecondNetworkHandler>();
    }
    failure = "Unknown ad network id: " + networkId;
    return nullptr;
}

// Reuses the handler when an earlier kind named the same network. With banner and reward on one id
// and interstitial on another, three calls leave two handlers, the first selected for two kinds. A
// kind whose handler cannot be made is logged and skipped; the others still go ahead.
void MobileAdsManager::CreateHandler(Kind kind) {
    const PlatformSettings& platform = Settings().CurrentPlatformSettings();
    const std::string& id = kind == Kind::Banner         ? platform.bannerNetworkId
                            : kind == Kind::Interstitial ? platform.interstitialNetworkId
                                                         : platform.rewardNetworkId;
    AdNetworkHandler* handler = FindHandler(id);
    if (!handler) {
        std::string failure;
        std::unique_ptr<AdNetworkHandler> created = MakeHandler(id, failure);
        if (!created) {
            LogError("Could not create " + std::string(KindWord(static_cast<int>(kind))) +
                     " AdNetworkHandler: " + failure);
            return;
        }
        // The raw pointer stays good after the move and when the vector grows, since only the
        // owning pointers change place, not the handler itself.
        handler = created.get();
        handlers_.push_back({id, std::move(created)});
    }
    switch (kind) {
        case Kind::Banner:
            handler->SetBannerSelected();
            break;
        case Kind::Interstitial:
            handler->SetInterstitialSelected();
            break;
        case Kind::Reward:
            handler->SetRewardSelected();
            break;
    }
    SubscribeRelays(kind, *handler);
}

// Subscribes to the events of one kind only, so a handler shared by two kinds is wired once for
// each and relays nothing twice. The lambdas hold references to the manager's own callbacks, which
// works because the manager owns the handlers and its callbacks outlive them.
void MobileAdsManager::SubscribeRelays(Kind kind, AdNetworkHandler& handler) {
    const auto relay = [](Callback<>& target) { return [&target] { target(); }; };
    const auto failed = [this, kind](Callback<>& target) {
        return [this, kind, &target] {
            // The retry is scheduled before listeners hear of the failure: if one of them calls
            // Load at once, that call cancels the retry and the two loads do not compete.
            if (retryLoadIfFailed) {
                ScheduleRetry(kind);
            }
            target();
        };
    };
    switch (kind) {
        case Kind::Banner:
            handler.OnBannerAdLoading += relay(OnBannerAdLoading);
            handler.OnBannerAdLoaded += relay(OnBannerAdLoaded);
            handler.OnBannerAdFailedToLoad += failed(OnBannerAdFailedToLoad);
            handler.OnBannerAdShown += relay(OnBannerAdShown);
            handler.OnBannerAdHidden += relay(OnBannerAdHidden);
            break;
        case Kind::Interstitial:
            handler.OnInterstitialAdLoading += relay(OnInterstitialAdLoading);
            handler.OnInterstitialAdLoaded += relay(OnInterstitialAdLoaded);
            handler.OnInterstitialAdFailedToLoad += failed(OnInterstitialAdFailedToLoad);
            handler.OnInterstitialAdShowing += relay(OnInterstitialAdShowing);
            handler.OnInterstitialAdShown += relay(OnInterstitialAdShown);
            handler.OnInterstitialAdClosed += [this] {
                if (interstitialClosed_) {
                    interstitialClosed_();
                }
                OnInterstitialAdClosed();
            };
            // A show that never started still ends for whoever waits on it.
            handler.OnInterstitialAdFailedToShow += [this] {
                if (AdCallback closed = std::exchange(interstitialClosed_, {})) {
                    closed();
                }
            };
            break;
        case Kind::Reward:
            handler.OnRewardAdLoading += relay(OnRewardAdLoading);
            handler.OnRewardAdLoaded += relay(OnRewardAdLoaded);
            handler.OnRewardAdFailedToLoad += failed(OnRewardAdFailedToLoad);
            handler.OnRewardAdShowing += relay(OnRewardAdShowing);
            handler.OnRewardAdShown += relay(OnRewardAdShown);
            // Closing leaves rewardGranted_ in place, so a network that reports the reward after
            // the close still reaches the callback given to ShowRewardAd.
            handler.OnRewardAdClosed += [this] {
                if (rewardClosed_) {
                    rewardClosed_();
                }
                OnRewardAdClosed();
            };
            handler.OnRewardAdGranted += [this](const std::string& rewardId, double amount) {
                // Taken out before the call: a network that reports a reward twice pays once.
                if (RewardGrantedCallback granted = std::exchange(rewardGranted_, {})) {
                    granted(rewardId, amount);
                }
                OnRewardAdGranted(rewardId, amount);
            };
            handler.OnRewardAdFailedToShow += [this] {
                // Both callbacks are taken out before `closed` runs, because it may start another
                // show; clearing them afterwards would wipe the ones that show has just stored.
                rewardGranted_ = {};
                if (AdCallback closed = std::exchange(rewardClosed_, {})) {
                    closed();
                }
            };
            break;
    }
}

// Replaces a waiting retry, so at most one is pending per kind and the wait starts again from the
// latest failure.
void MobileAdsManager::ScheduleRetry(Kind kind) {
    CancelRetry(kind);
    pendingRetry_[static_cast<int>(kind)] = StartRoutine(RetryRoutine(kind));
}

// Zero marks an empty slot, so calling this with nothing pending does nothing.
void MobileAdsManager::CancelRetry(Kind kind) {
    RoutineId& pending = pendingRetry_[static_cast<int>(kind)];
    if (pending != 0) {
        StopRoutine(pending);
        pending = 0;
    }
}

// Makes one attempt. If that load fails too, the failure event schedules the next one, so tries go
// on every retryWaitTime, 3 s by default, with no upper count while retryLoadIfFailed is set.
Routine MobileAdsManager::RetryRoutine(Kind kind) {
    co_await WaitForSeconds{retryWaitTime};
    // Forgotten first, so the load below does not stop the routine that is running it.
    pendingRetry_[static_cast<int>(kind)] = 0;
    const AdState state = kind == Kind::Banner         ? BannerAdState()
                          : kind == Kind::Interstitial ? InterstitialAdState()
                                                       : RewardAdState();
    // During the wait the kind may have begun loading or got an ad some other way; only None still
    // needs a load.
    if (state == AdState::None) {
        Load(kind);
    }
}

bool MobileAdsManager::IsInitialized() const {
    return Exists() && adsInitialized_;
}

bool MobileAdsManager::AreAdsEnabled() const {
    return Settings().adsEnabled;
}

bool MobileAdsManager::AreBannerAdsEnabled() const {
    return AreAdsEnabled() && Settings().AreBannerAdsEnabled();
}

bool MobileAdsManager::AreInterstitialAdsEnabled() const {
    return AreAdsEnabled() && Settings().AreInterstitialAdsEnabled();
}

bool MobileAdsManager::AreRewardAdsEnabled() const {
    return AreAdsEnabled() && Settings().AreRewardAdsEnabled();
}

// Each kind needs both the master switch and its own setting, so turning adsEnabled off disables
// all three.
bool MobileAdsManager::IsKindEnabled(Kind kind) const {
    switch (kind) {
        case Kind::Banner:
            return AreBannerAdsEnabled();
        case Kind::Interstitial:
            return AreInterstitialAdsEnabled();
        case Kind::Reward:
            return AreRewardAdsEnabled();
    }
    return false;
}

AdNetworkHandler* MobileAdsManager::FindHandler(const std::string& networkId) const {
    for (const NamedHandler& entry : handlers_) {
        if (entry.networkId == networkId) {
            return entry.handler.get();
        }
    }
    return nullptr;
}

// Null before CreateHandlers has run and also when the selected network's handler could not be
// made, so callers must check. The state getters turn that null into AdState::None.
AdNetworkHandler* MobileAdsManager::HandlerOf(Kind kind) const {
    if (!handlersCreated_) {
        return nullptr;
    }
    switch (kind) {
        case Kind::Banner:
            return FindHandler(Settings().SelectedBannerAdNetworkId());
        case Kind::Interstitial:
            return FindHandler(Settings().SelectedInterstitialAdNetworkId());
        case Kind::Reward:
            return FindHandler(Settings().SelectedRewardAdNetworkId());
    }
    return nullptr;
}

AdNetworkHandler* MobileAdsManager::BannerAdHandler() const {
    return HandlerOf(Kind::Banner);
}

AdNetworkHandler* MobileAdsManager::InterstitialAdHandler() const {
    return HandlerOf(Kind::Interstitial);
}

AdNetworkHandler* MobileAdsManager::RewardAdHandler() const {
    return HandlerOf(Kind::Reward);
}

AdState MobileAdsManager::BannerAdState() const {
    const AdNetworkHandler* handler = BannerAdHandler();
    return handler ? handler->BannerAdState() : AdState::None;
}

AdState MobileAdsManager::InterstitialAdState() const {
    const AdNetworkHandler* handler = InterstitialAdHandler();
    return handler ? handler->InterstitialAdState() : AdState::None;
}

AdState MobileAdsManager::RewardAdState() const {
    const AdNetworkHandler* handler = RewardAdHandler();
    return handler ? handler->RewardAdState() : AdState::None;
}

float MobileAdsManager::GetBannerHeightInPixels() const {
    AdNetworkHandler* handler = BannerAdHandler();
    return handler ? handler->GetBannerHeightInPixels() : 0.0f;
}

// Without a banner handler this reports Bottom, paired with a height of 0 from
// GetBannerHeightInPixels, so a layout that reserves that height reserves nothing.
BannerPosition MobileAdsManager::GetBannerPosition() const {
    AdNetworkHandler* handler = BannerAdHandler();
    return handler ? handler->GetBannerPosition() : BannerPosition::Bottom;
}

// Shared path of the three public loads and of the retry. It returns silently before
// initialisation or for a disabled kind, and warns only when an enabled kind has no handler.
void MobileAdsManager::Load(Kind kind) {
    if (!adsInitialized_ || !IsKindEnabled(kind)) {
        return;
    }
    AdNetworkHandler* handler = HandlerOf(kind);
    if (!handler) {
        constexpr const char* kWarnings[] = {"Banner ads are not enabled",
                                             "Interstitial ads are not enabled",
                                             "Reward ads are not enabled"};
        LogWarning(kWarnings[static_cast<int>(kind)]);
        return;
    }
    // This load takes the place of a waiting retry; left pending, the retry could fire while the
    // load is under way. The retry's own call finds its slot already zero.
    CancelRetry(kind);
    switch (kind) {
        case Kind::Banner:
            handler->LoadBannerAd();
            break;
        case Kind::Interstitial:
            handler->LoadInterstitialAd();
            break;
        case Kind::Reward:
            handler->LoadRewardAd();
            break;
    }
}

void MobileAdsManager::LoadBannerAd() {
    Load(Kind::Banner);
}

void MobileAdsManager::LoadInterstitialAd() {
    Load(Kind::Interstitial);
}

void MobileAdsManager::LoadRewardAd() {
    Load(Kind::Reward);
}

// Being too early or disabled is silent and the request is not remembered, so a caller that wants
// the banner must ask again after OnInitialized.
void MobileAdsManager::ShowBannerAd() {
    if (!adsInitialized_ || !AreBannerAdsEnabled()) {
        return;
    }
    if (AdNetworkHandler* handler = BannerAdHandler()) {
        handler->ShowBannerAd();
    } else {
        LogWarning("Banner ads are not enabled");
    }
}

void MobileAdsManager::HideBannerAd() {
    if (!adsInitialized_ || !AreBannerAdsEnabled()) {
        return;
    }
    if (AdNetworkHandler* handler = BannerAdHandler()) {
        handler->HideBannerAd();
    } else {
        LogWarning("Banner ads are not enabled");
    }
}

bool MobileAdsManager::ShowInterstitialAd(AdCallback onClosed) {
    if (!adsInitialized_ || !AreInterstitialAdsEnabled()) {
        return false;
    }
    AdNetworkHandler* handler = InterstitialAdHandler();
    if (!handler) {
        LogWarning("Interstitial ads are not enabled");
        return false;
    }
    // Stored before the show so that a network closing at once still finds it; a refused show
    // puts back the callback of the ad that may be showing.
    AdCallback previous = std::exchange(interstitialClosed_, std::move(onClosed));
    if (!handler->ShowInterstitialAd()) {
        interstitialClosed_ = std::move(previous);
        return false;
    }
    return true;
}

bool MobileAdsManager::ShowRewardAd(AdCallback onClosed, RewardGrantedCallback onGranted) {
    if (!adsInitialized_ || !AreRewardAdsEnabled()) {
        return false;
    }
    AdNetworkHandler* handler = RewardAdHandler();
    if (!handler) {
        LogWarning("Reward ads are not enabled");
        return false;
    }
    // Both callbacks are swapped as a pair. If ad A is showing and a show for B is refused, A's
    // close and grant callbacks go back together, so A's reward is not paid to B's caller.
    AdCallback previousClosed = std::exchange(rewardClosed_, std::move(onClosed));
    RewardGrantedCallback previousGranted = std::exchange(rewardGranted_, std::move(onGranted));
    if (!handler->ShowRewardAd()) {
        rewardClosed_ = std::move(previousClosed);
        rewardGranted_ = std::move(previousGranted);
        return false;
    }
    return true;
}

// The popup's numbers are not those of the enum: its 0 means NonPersonalized, stored as 2, so a
// plain cast would turn a refusal into Unknown. Other numbers are logged and leave the status
// unchanged.
void MobileAdsManager::SetConsentStatus(int status) {
    if (status == 1) {
        SetConsentStatus(ConsentStatus::Personalized);
    } else if (status == 0) {
        SetConsentStatus(ConsentStatus::NonPersonalized);
    } else {
        LogError("Invalid constent status: " + std::to_string(status) +
                 ". Must be either 0 (non-personalized) or 1 (personalized)");
    }
}

// Stores the status first, since TryInitialize reads it. Once ads run, each handler is told; while
// start-up waits for consent, it resumes; earlier than that, the value is just kept for
// ConnectionRoutine to find.
void MobileAdsManager::SetConsentStatus(ConsentStatus status) {
    LogLine("Setting consent status to: " + std::string(ConsentStatusName(status)));
    consentStatus_ = status;
    if (adsInitialized_) {
        for (NamedHandler& entry : handlers_) {
            entry.handler->SetConsentStatus(status);
        }
    } else if (waitingForConsent_) {
        TryInitialize();
    }
}

}  // namespace tessera
