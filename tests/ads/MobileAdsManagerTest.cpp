/*
 * Tests the ads manager from its start-up to the callbacks of single shows. Each test describes
 * its settings in an AdsSetup; Start writes them to temporary files, builds a headless platform on
 * them and adds the manager, and Settle runs frames until the manager is initialised or waits for
 * consent. Connectivity probe and region check are real requests to a loopback server that counts
 * them. Ad networks are fakes whose notifications the tests send by hand, apart from the last
 * test, which runs the primary handler on the test ad network. What the manager did is read from
 * the log, the fakes' calls and the counters.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "AdsLogCapture.h"
#include "FakeNetworkHandler.h"
#include "LoopbackServer.h"
#include "TempDir.h"
#include "WebRequestWait.h"
#include "ads/MobileAdsManager.h"
#include "ads/MobileAdsSettings.h"
#include "ads/PrimaryNetworkHandler.h"
#include "core/SaveManager.h"
#include "engine/mobile_ads/AdNetwork.h"
#include "engine/mobile_ads/HeadlessPresenter.h"
#include "engine/platform/HeadlessPlatform.h"

namespace tessera::testing {
namespace {

// Ends in a space because the capture stores lines as "[tag] message".
constexpr const char* kTag = "[MobileAdsManager] ";

// The defaults give a manager that initialises without asking for consent and uses the fake
// network for all three kinds.
struct AdsSetup {
    bool adsEnabled = true;
    // As the tests use it: 0 asks nobody, 1 asks depending on the region check, 2 asks everyone.
    int consentSetting = 0;
    std::string banner = "AdMob";
    std::string interstitial = "AdMob";
    std::string reward = "AdMob";
    // The last part of the path picks the reply in Answer.
    std::string regionPath = "/region/false";
    // Absent: no save file.
    std::optional<std::string> save;
};

// A manager over settings aimed at a loopback server, with the fake network for "AdMob" and a
// frame time of a quarter second, so waits of seconds take a handful of frames.
class MobileAdsManagerTest : public ::testing::Test {
protected:
    MobileAdsManagerTest() {
        server.server.Get("/probe", [this](const httplib::Request&, httplib::Response& response) {
            // The handlers run on the server's threads while the test reads the counters, hence
            // the atomics.
            ++probes;
            response.status = 404;
        });
        server.server.Get(R"(/region/(.*))",
                          [this](const httplib::Request& request, httplib::Response& response) {
                              ++regionChecks;
                              Answer(request.matches[1], response);
                          });
        server.Start();
        WebRequest::SetPlainHttpAllowedOnLoopback(true);
    }

    // Both settings are process-wide, so they are put back for the tests that follow.
    ~MobileAdsManagerTest() override {
        WebRequest::SetPlainHttpAllowedOnLoopback(false);
        MobileAdsSettings::Unload();
    }

    // Besides the two proper replies there is one for each way a reply can be unusable: a string
    // in place of the boolean, valid JSON that is not an object, and JSON that breaks off. "huge"
    // carries 70 * 1024 = 71680 bytes of padding, which exceeds the 65536 bytes named in the
    // expected error. Any other word, such as "fail", gives status 500.
    static void Answer(const std::string& kind, httplib::Response& response) {
        if (kind == "true" || kind == "false") {
            response.set_content("{\"is_request_in_eea_or_unknown\":" + kind + "}",
                                 "application/json");
        } else if (kind == "text") {
            response.set_content("{\"is_request_in_eea_or_unknown\":\"yes\"}", "application/json");
        } else if (kind == "array") {
            response.set_content("[true]", "application/json");
        } else if (kind == "broken") {
            response.set_content("{\"is_request_in_eea", "application/json");
        } else if (kind == "huge") {
            response.set_content("{\"is_request_in_eea_or_unknown\":false,\"pad\":\"" +
                                     std::string(70 * 1024, 'x') + "\"}",
                                 "application/json");
        } else {
            response.status = 500;
        }
    }

    // Files come first, then the settings are unloaded so the new ones are read, then the platform
    // and the components are made. The manager's hooks are set before any frame runs. A test may
    // call this again after resetting the platform, but the log, the fakes and the counters carry
    // over unless it clears them.
    void Start(const AdsSetup& setup, std::string probeUrl = {}) {
        const std::string platformIds = nlohmann::json{
            {"bannerNetworkId", setup.banner},
            {"interstitialNetworkId", setup.interstitial},
            {"rewardNetworkId",
             setup.reward}}.dump();
        resources.Write(
            "settings/MobileAdsSettings.json",
            nlohmann::json{
                {"adsEnabled", setup.adsEnabled},
                {"consentSetting", setup.consentSetting},
                {"androidSettings", nlohmann::json::parse(platformIds)},
                {"connectivityProbeUrl", probeUrl.empty() ? server.Url("/probe") : probeUrl},
                {"regionCheckUrl", server.Url(setup.regionPath)},
            }
                .dump());
        // Without a save text the folder is left as it is, so a file written by an earlier manager
        // in the same test is still there to be read.
        if (setup.save) {
            data.Write("SaveFiles/mobile_ads_manager.json", *setup.save);
        }
        MobileAdsSettings::Unload();
        platform = std::make_unique<HeadlessPlatform>(
            HeadlessPlatform::Options{.frameTime = 0.25f,
                                      .resourcesRoot = resources.Path(),
                                      .persistentDataPath = data.Path()});
        GameObject* managers = platform->GetScene().CreateObject("managers");
        saves = managers->AddComponent<SaveManager>();
        saves->enableEncryption = false;
        ads = managers->AddComponent<MobileAdsManager>();
        ads->showConsentPopup = true;
        ads->consentPopupId = "consent";
        ads->showPopup = [this](const std::string& id) { popupsShown.push_back(id); };
        // Null hands the decision back to the manager, which reports an id it does not know as an
        // error.
        ads->handlerFactory = [this](const std::string& id) -> std::unique_ptr<AdNetworkHandler> {
            if (id != "AdMob") {
                return nullptr;
            }
            auto handler = std::make_unique<FakeNetworkHandler>("AdMob");
            // The manager owns the handler. This pointer is good only as long as the platform
            // holding the manager lives.
            fakes.push_back(handler.get());
            return handler;
        };
        ads->OnInitialized += [this] { ++initialized; };
    }

    // Runs until the manager has settled: initialised, or waiting for consent.
    bool Settle() {
        const std::string waiting =
            std::string(kTag) +
            "Consent is required and has not been given, ads will not be initialized or requested";
        // Looks through the whole captured log, so a waiting line left by an earlier Start would
        // end the wait at once; clear the lines before settling again. With ads switched off
        // neither condition comes true.
        return RunFramesUntil(*platform,
                              [&] { return ads->IsInitialized() || log.Contains(waiting); });
    }

    // Throws if no fake has been created yet, so a test calls it only after the handlers exist.
    FakeNetworkHandler& Fake() { return *fakes.at(0); }

    // Declared first and so destroyed last: the platform and its manager can still log while they
    // are taken down.
    AdsLogCapture log;
    LoopbackServer server;
    std::atomic<int> probes{0};
    std::atomic<int> regionChecks{0};
    TempDir resources;
    TempDir data;
    std::unique_ptr<HeadlessPlatform> platform;
    SaveManager* saves = nullptr;
    MobileAdsManager* ads = nullptr;
    std::vector<FakeNetworkHandler*> fakes;
    std::vector<std::string> popupsShown;
    int initialized = 0;
};

TEST_F(MobileAdsManagerTest, AdsOffLogsOnceSendsNothingAndShowsNothing) {
    Start({.adsEnabled = false});
    // Settle has nothing to wait for here, so a fixed 20 frames, five seconds of game time, pass
    // instead.
    platform->RunFrames(20);

    EXPECT_EQ(log.Texts(), std::vector<std::string>{
                               std::string(kTag) +
                               "Ads are not enabled in settings, ads will not be initialized or "
                               "requested"});
    EXPECT_EQ(probes, 0);
    EXPECT_EQ(initialized, 0);
    EXPECT_FALSE(ads->ShowInterstitialAd());
    EXPECT_FALSE(ads->ShowRewardAd());
    // Giving consent must not bring the manager up either when ads are off.
    ads->SetConsentStatus(1);
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_TRUE(fakes.empty());
}

TEST_F(MobileAdsManagerTest, WithoutAConsentRuleHandlersComeRightAfterTheProbe) {
    Start({.consentSetting = 0});
    ASSERT_TRUE(Settle());

    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(regionChecks, 0);
    EXPECT_EQ(ads->GetConsentStatus(), ConsentStatus::Unknown);
    // The probe answered 404: any answer means online.
    EXPECT_EQ(log.Texts().front(), std::string(kTag) + "Waiting for internet connection...");
    // One handler serves every kind that names its network, initialised once.
    ASSERT_EQ(fakes.size(), 1u);
    EXPECT_EQ(Fake().calls, std::vector<std::string>{"Initialize"});
    EXPECT_EQ(ads->BannerAdHandler(), ads->InterstitialAdHandler());
    EXPECT_EQ(ads->RewardAdHandler(), ads->InterstitialAdHandler());
    EXPECT_EQ(ads->GetBannerPosition(), BannerPosition::Top);
}

TEST_F(MobileAdsManagerTest, ConsentForEveryoneWaitsForTheAnswerOfThePopup) {
    Start({.consentSetting = 2});
    ASSERT_TRUE(Settle());
    // Five more seconds without an answer must neither open a second popup nor start the ads.
    platform->RunFrames(20);

    EXPECT_EQ(popupsShown, std::vector<std::string>{"consent"});
    EXPECT_TRUE(fakes.empty());
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_FALSE(ads->ShowRewardAd());

    log.lines.clear();
    // The checks below follow with no frame in between: the answer initialises the manager within
    // this call.
    ads->SetConsentStatus(1);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               std::string(kTag) + "Setting consent status to: Personalized",
                               std::string(kTag) + "Consent type is set to: Personalized"}));
    EXPECT_EQ(initialized, 1);
    ASSERT_EQ(fakes.size(), 1u);
    EXPECT_EQ(Fake().GetConsentStatus(), ConsentStatus::Personalized);

    // Once initialised, a new answer goes to the handlers; nothing is created again.
    ads->SetConsentStatus(0);
    EXPECT_EQ(Fake().GetConsentStatus(), ConsentStatus::NonPersonalized);
    EXPECT_EQ(initialized, 1);
    const SaveDictionary saved = ads->Save();
    ASSERT_EQ(saved.Size(), 1u);
    EXPECT_EQ(saved.begin()->key, "consent_status");
    // The number saved is not the number passed in: 0 means non-personalized to SetConsentStatus
    // and is stored as 2, the value SavedConsentSkipsTheRegionCheck reads back.
    EXPECT_EQ(std::get<std::int64_t>(saved.begin()->value.AsVariant()), 2);
}

// Runs seven full start-ups on one fixture. Only a clear "false" lets the ads start without
// consent; "true" and every unusable reply lead to the popup. A null line means the case expects
// no error text.
TEST_F(MobileAdsManagerTest, RegionCheckDecidesWhetherConsentIsAsked) {
    struct Case {
        const char* path;
        UserLocation location;
        const char* line;
    };
    const Case cases[] = {
        {"/region/false", UserLocation::NotInEEA, nullptr},
        {"/region/true", UserLocation::InEEA, nullptr},
        {"/region/text", UserLocation::Unknown,
         "Could not parse response, invalid or unexpected format"},
        {"/region/array", UserLocation::Unknown,
         "Could not parse response, invalid or unexpected format"},
        {"/region/broken", UserLocation::Unknown,
         "Could not parse response, invalid or unexpected format"},
        {"/region/fail", UserLocation::Unknown,
         "Error when checking users location, error: HTTP/1.1 500"},
        {"/region/huge", UserLocation::Unknown,
         "Error when checking users location, error: Response body is larger than 65536 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // All of this is left from the case before. An old waiting line would make Settle return
        // too early, and old fakes and popups would distort the counts.
        log.lines.clear();
        fakes.clear();
        popupsShown.clear();
        initialized = 0;
        Start({.consentSetting = 1, .regionPath = c.path});
        ASSERT_TRUE(Settle());

        EXPECT_TRUE(log.Contains(std::string(kTag) +
                                 "User consent is unknown and the consent setting is \"require "
                                 "only in EEA\", checking is user is in EEA now..."));
        EXPECT_EQ(ads->GetUserLocation(), c.location);
        EXPECT_TRUE(log.Contains(std::string(kTag) +
                                 "User location: " + std::string(UserLocationName(c.location))));
        if (c.line) {
            EXPECT_TRUE(log.Contains(std::string(kTag) + c.line))
                << ::testing::PrintToString(log.Texts());
        }
        // An unknown location is treated like one inside the EEA.
        const bool asked = c.location != UserLocation::NotInEEA;
        EXPECT_EQ(ads->IsInitialized(), !asked);
        EXPECT_EQ(popupsShown.size(), asked ? 1u : 0u);
        EXPECT_EQ(ads->GetConsentStatus(), ConsentStatus::Unknown);
        // Takes the old manager down before the next Start replaces the files and settings it was
        // built on.
        platform.reset();
    }
}

TEST_F(MobileAdsManagerTest, RegionCheckRefusesPlainHttpOutsideTests) {
    WebRequest::SetPlainHttpAllowedOnLoopback(false);
    Start({.consentSetting = 1, .regionPath = "/region/false"});
    WebRequest::SetPlainHttpAllowedOnLoopback(false);
    ASSERT_TRUE(Settle());
    // The request was refused before it reached the server. The location stays unknown, so consent
    // is required and the ads stay off.
    EXPECT_EQ(regionChecks, 0);
    EXPECT_EQ(ads->GetUserLocation(), UserLocation::Unknown);
    EXPECT_FALSE(ads->IsInitialized());
}

// With consent setting 1 the region matters only while consent is unknown, so a stored answer
// makes the request needless.
TEST_F(MobileAdsManagerTest, SavedConsentSkipsTheRegionCheck) {
    Start({.consentSetting = 1, .save = R"({"consent_status":2})"});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(regionChecks, 0);
    EXPECT_EQ(ads->GetConsentStatus(), ConsentStatus::NonPersonalized);
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_TRUE(log.Contains(std::string(kTag) + "Consent type is set to: NonPersonalized"));
}

// Covers a number above the known values, one below, a number written as a string, and a save that
// is not an object. The status is read right after Start, with no frame run.
TEST_F(MobileAdsManagerTest, SavedConsentOutsideTheKnownValuesReadsAsUnknown) {
    for (const char* save : {R"({"consent_status":7})", R"({"consent_status":-1})",
                             R"({"consent_status":"1"})", "[]"}) {
        SCOPED_TRACE(save);
        Start({.consentSetting = 2, .save = save});
        EXPECT_EQ(ads->GetConsentStatus(), ConsentStatus::Unknown);
        platform.reset();
    }
}

TEST_F(MobileAdsManagerTest, ConsentKeptThroughTheSaveManager) {
    Start({.consentSetting = 2});
    ASSERT_TRUE(Settle());
    ads->SetConsentStatus(1);
    saves->Save();
    platform.reset();

    // No save text is given, so the manager can only get the status from the file that SaveManager
    // wrote into the same folder.
    Start({.consentSetting = 2});
    EXPECT_EQ(ads->GetConsentStatus(), ConsentStatus::Personalized);
}

TEST_F(MobileAdsManagerTest, ConsentGivenDuringTheProbeIsOnlyStored) {
    Start({.consentSetting = 2});
    // A single frame leaves the manager still short of being initialised, so the answer arrives
    // before there are handlers to receive it.
    platform->RunFrame();
    ASSERT_FALSE(ads->IsInitialized());
    ads->SetConsentStatus(0);
    EXPECT_TRUE(fakes.empty());

    ASSERT_TRUE(Settle());
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(fakes.size(), 1u);
    // Once the probe is through, the stored answer is used and nobody is asked.
    EXPECT_TRUE(popupsShown.empty());
}

// Only 0 and 1 are accepted; 5 is logged as an error and the status keeps its old value.
TEST_F(MobileAdsManagerTest, InvalidConsentNumberIsRefused) {
    Start({.consentSetting = 2});
    ads->SetConsentStatus(5);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             std::string(kTag) +
                                 "Invalid constent status: 5. Must be either 0 (non-personalized) "
                                 "or 1 (personalized)"));
    EXPECT_EQ(ads->GetConsentStatus(), ConsentStatus::Unknown);
}

TEST_F(MobileAdsManagerTest, OfflineProbeRepeatsEveryTenSeconds) {
    // Started to obtain a real address and then stopped, so that connecting to it fails.
    LoopbackServer closed;
    closed.Start();
    const std::string url = closed.Url("/");
    closed.server.stop();
    Start({}, url);
    const auto errors = [this] {
        return std::count_if(log.lines.begin(), log.lines.end(), [](const auto& line) {
            // Compares only the start of the line, since the rest is the error text of the failed
            // connection.
            return line.text.rfind(std::string(kTag) + "Network error: ", 0) == 0;
        });
    };
    ASSERT_TRUE(RunFramesUntil(*platform, [&] { return errors() == 1; }));
    // After the first error 9.5 seconds stay quiet and the second error comes with the frames that
    // follow. The waiting line is logged once, not once per attempt.
    platform->RunFor(9.5f);
    EXPECT_EQ(errors(), 1);
    ASSERT_TRUE(RunFramesUntil(*platform, [&] { return errors() == 2; }));
    EXPECT_EQ(log.Count(std::string(kTag) + "Waiting for internet connection..."), 1u);
    EXPECT_EQ(initialized, 0);
}

// Three cases of one retry timer: it fires, it is cancelled by a load asked for in between, and it
// fires but finds the ad loading.
TEST_F(MobileAdsManagerTest, FailedLoadIsRetriedAfterThePauseUnlessLoadedMeanwhile) {
    Start({});
    ASSERT_TRUE(Settle());
    Fake().calls.clear();

    Fake().NotifyRewardAdFailedToLoad("no fill");
    // Nothing after 2.5 seconds and one load after 3.5 in total, so the pause ends between the
    // two.
    platform->RunFor(2.5f);
    EXPECT_TRUE(Fake().calls.empty());
    platform->RunFor(1.0f);
    EXPECT_EQ(Fake().calls, std::vector<std::string>{"LoadReward"});

    // A load asked for before the pause is over cancels the retry.
    Fake().calls.clear();
    Fake().NotifyRewardAdFailedToLoad("no fill");
    ads->LoadRewardAd();
    platform->RunFor(5.0f);
    // One entry stands for the direct request; a retry that was still pending would have added a
    // second.
    EXPECT_EQ(Fake().calls, std::vector<std::string>{"LoadReward"});

    // A retry finds the ad loading already and leaves it be.
    Fake().calls.clear();
    Fake().NotifyInterstitialAdFailedToLoad("no fill");
    // Sent straight to the handler, not through the manager, so the retry is not cancelled and
    // must rely on the state it finds.
    Fake().NotifyInterstitialAdLoading();
    platform->RunFor(5.0f);
    EXPECT_TRUE(Fake().calls.empty());
}

TEST_F(MobileAdsManagerTest, RefusedShowKeepsTheCallbacksOfTheAdShowing) {
    Start({});
    ASSERT_TRUE(Settle());
    Fake().NotifyRewardAdLoaded();
    int firstClosed = 0, secondClosed = 0;
    double granted = 0;
    ASSERT_TRUE(ads->ShowRewardAd([&] { ++firstClosed; },
                                  [&](const std::string&, double amount) { granted += amount; }));
    // The fake does not change state when told to show, so the test reports it; otherwise the ad
    // would still count as loaded and the second show would be accepted.
    Fake().NotifyRewardAdShowing();
    EXPECT_FALSE(ads->ShowRewardAd([&] { ++secondClosed; }, {}));

    Fake().NotifyRewardAdGranted("coins", 25);
    Fake().NotifyRewardAdGranted("coins", 25);
    Fake().NotifyRewardAdClosed();
    EXPECT_EQ(firstClosed, 1);
    EXPECT_EQ(secondClosed, 0);
    // Two grants arrive for one show, but the callback is paid once: 25, not 50.
    EXPECT_EQ(granted, 25);
}

// A failed start has to run the close callback, or the caller would wait forever. It also ends the
// show: the grant and the close sent afterwards find no callbacks, so nothing is paid and
// rewardClosed stays at 1.
TEST_F(MobileAdsManagerTest, AShowThatFailsToStartEndsForItsCallerWithoutPaying) {
    Start({});
    ASSERT_TRUE(Settle());
    Fake().NotifyInterstitialAdLoaded();
    Fake().NotifyRewardAdLoaded();
    int interstitialClosed = 0, rewardClosed = 0;
    double granted = 0;
    ASSERT_TRUE(ads->ShowInterstitialAd([&] { ++interstitialClosed; }));
    Fake().NotifyInterstitialAdFailedToShow("busy");
    ASSERT_TRUE(ads->ShowRewardAd([&] { ++rewardClosed; },
                                  [&](const std::string&, double amount) { granted += amount; }));
    Fake().NotifyRewardAdFailedToShow("busy");
    Fake().NotifyRewardAdGranted("coins", 25);
    Fake().NotifyRewardAdClosed();

    EXPECT_EQ(interstitialClosed, 1);
    EXPECT_EQ(rewardClosed, 1);
    EXPECT_EQ(granted, 0);
}

// The callback of a show runs before the general event for the same close. The grant at the end
// belongs to no show and is still passed on to subscribers.
TEST_F(MobileAdsManagerTest, RelaysCarryEveryEventAfterThePerShowCallback) {
    Start({});
    ASSERT_TRUE(Settle());
    std::vector<std::string> order;
    ads->OnInterstitialAdLoaded += [&] { order.push_back("loaded"); };
    ads->OnInterstitialAdClosed += [&] { order.push_back("event"); };
    ads->OnRewardAdGranted += [&](const std::string& id, double amount) {
        // The cast keeps decimals out of the text, giving "hints 3".
        order.push_back(id + " " + std::to_string(static_cast<int>(amount)));
    };
    Fake().NotifyInterstitialAdLoaded();
    ASSERT_TRUE(ads->ShowInterstitialAd([&] { order.push_back("callback"); }));
    Fake().NotifyInterstitialAdShown();
    Fake().NotifyInterstitialAdClosed();
    Fake().NotifyRewardAdGranted("hints", 3);

    EXPECT_EQ(order, (std::vector<std::string>{"loaded", "callback", "event", "hints 3"}));
}

// "None" switches a kind off, while "Nowhere" is an error; in both cases the reward ads work as
// usual.
TEST_F(MobileAdsManagerTest, UnknownNetworkCostsOnlyItsKind) {
    Start({.banner = "None", .interstitial = "Nowhere", .reward = "AdMob"});
    ASSERT_TRUE(Settle());

    EXPECT_TRUE(log.Contains(
        LogType::Error, std::string(kTag) +
                            "Could not create interstitial AdNetworkHandler: Unknown ad network "
                            "id: Nowhere"));
    EXPECT_FALSE(ads->ShowInterstitialAd());
    EXPECT_TRUE(
        log.Contains(LogType::Warning, std::string(kTag) + "Interstitial ads are not enabled"));
    EXPECT_EQ(ads->InterstitialAdState(), AdState::None);
    ads->LoadRewardAd();
    EXPECT_EQ(Fake().calls, (std::vector<std::string>{"Initialize", "LoadReward"}));
    // Banners are off: no handler, so no height and the bottom edge.
    ads->ShowBannerAd();
    EXPECT_EQ(ads->GetBannerPosition(), BannerPosition::Bottom);
    EXPECT_EQ(ads->GetBannerHeightInPixels(), 0.0f);
}

// Neither a factory nor an ad network is set, so the two AdMob kinds get an error and no handler,
// yet the manager still settles. The banner kind does get its handler, but that one stays
// uninitialised, which is why the height is 0.
TEST_F(MobileAdsManagerTest, WithoutTheSdkThePrimaryNetworkGetsNoHandler) {
    Start({.banner = "ZelvoAds"});
    ads->handlerFactory = {};
    ASSERT_TRUE(Settle());

    for (const char* kind : {"interstitial", "reward"}) {
        EXPECT_TRUE(log.Contains(LogType::Error, std::string(kTag) + "Could not create " + kind +
                                                     " AdNetworkHandler: The mobile ads SDK is "
                                                     "not running"));
    }
    EXPECT_FALSE(ads->ShowInterstitialAd());
    EXPECT_FALSE(ads->ShowRewardAd());
    EXPECT_EQ(ads->RewardAdState(), AdState::None);
    EXPECT_EQ(ads->GetBannerHeightInPixels(), 0.0f);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "[ZelvoAds] Zelvo Ads has not been setup in Mobile Ads Settings"));
}

TEST_F(MobileAdsManagerTest, ThePrimaryNetworkRunsOnTheSdkTheSceneGives) {
    HeadlessPresenter presenter;
    AdNetworkSettings quick;
    quick.minLatencyMs = 0;
    quick.maxLatencyMs = 5;
    // Declared after the presenter it is given, so it is destroyed before it.
    AdNetwork network(quick, presenter);
    Start({.banner = "None"});
    // Without the fake factory the manager has to build the handler itself, on the network set
    // below.
    ads->handlerFactory = {};
    ads->adNetwork = &network;
    // Edits the loaded settings directly, before the first frame runs, since Start writes no unit
    // ids to the file.
    AdMobConfig::Config& units = MobileAdsSettings::Instance().adMobConfig.androidConfig;
    units.interstitialUnitId = "interstitial-unit";
    units.rewardUnitId = "reward-unit";
    ASSERT_TRUE(Settle());

    ASSERT_NE(dynamic_cast<PrimaryNetworkHandler*>(ads->RewardAdHandler()), nullptr);
    EXPECT_EQ(ads->RewardAdHandler(), ads->InterstitialAdHandler());
    // The test asks for no load: both kinds must load by themselves after initialisation.
    EXPECT_TRUE(RunFramesUntil(*platform, [&] {
        return ads->InterstitialAdState() == AdState::Loaded &&
               ads->RewardAdState() == AdState::Loaded;
    }));
    EXPECT_TRUE(ads->ShowRewardAd());
}

}  // namespace
}  // namespace tessera::testing
