#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CurrencyFixture.h"
#include "LoopbackServer.h"
#include "WebRequestWait.h"
#include "ads/FakeNetworkHandler.h"
#include "ads/MobileAdsManager.h"
#include "ads/MobileAdsSettings.h"
#include "currency/CurrencyManager.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/HeadlessPlatform.h"
#include "support/TempDir.h"
#include "ui/PopupManager.h"

namespace tessera::testing {

// The ads manager set up for reward ads only, its connection probe answered by a loopback
// server and its network the test's own, so a test drives the reward ad through loaded, showing,
// granted and closed. Also a currency manager over the given currencies, a popup manager, and a
// recording popup "reward_granted" in place of the confirmation.
class RewardAdFixture : public ::testing::Test {
protected:
    explicit RewardAdFixture(const std::string& currencies, bool rewardAdsEnabled = true) {
        server.server.Get("/probe", [](const httplib::Request&, httplib::Response& response) {
            response.status = 204;
        });
        server.Start();
        WebRequest::SetPlainHttpAllowedOnLoopback(true);
        resources.Write("settings/CurrencyManager.json", currencies);
        resources.Write("settings/MobileAdsSettings.json",
                        nlohmann::json{{"adsEnabled", true},
                                       {"consentSetting", 0},
                                       {"androidSettings",
                                        {{"bannerNetworkId", "None"},
                                         {"interstitialNetworkId", "None"},
                                         {"rewardNetworkId", rewardAdsEnabled ? "AdMob" : "None"}}},
                                       {"connectivityProbeUrl", server.Url("/probe")},
                                       {"regionCheckUrl", server.Url("/region")}}
                            .dump());
        MobileAdsSettings::Unload();
        platform = std::make_unique<HeadlessPlatform>(HeadlessPlatform::Options{
            .resourcesRoot = resources.Path(), .persistentDataPath = data.Path()});

        GameObject* managers = platform->GetScene().CreateObject("managers");
        managers->AddComponent<SaveManager>()->enableEncryption = false;
        ads = managers->AddComponent<MobileAdsManager>();
        ads->handlerFactory = [this](const std::string&) -> std::unique_ptr<AdNetworkHandler> {
            auto handler = std::make_unique<FakeNetworkHandler>("AdMob");
            fake = handler.get();
            return handler;
        };
        currency = managers->AddComponent<CurrencyManager>();
        currency->OnCurrencyChanged += [this](const std::string& id) { changes.push_back(id); };
        popups = managers->AddComponent<PopupManager>();
        canvas = platform->GetScene().CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        grantedPopup = AddPopup<RecordingPopup>("reward_granted");
    }

    ~RewardAdFixture() override {
        platform.reset();
        WebRequest::SetPlainHttpAllowedOnLoopback(false);
        MobileAdsSettings::Unload();
    }

    template <class T>
    T* AddPopup(const std::string& id) {
        GameObject* object = canvas->CreateChild(id);
        object->AddComponent<RectTransform>();
        T* popup = object->AddComponent<T>();
        popups->popupInfos.push_back({id, popup});
        return popup;
    }

    // Runs frames until the manager has created the network; false when it never does.
    bool StartAds() {
        return RunFramesUntil(*platform, [this] { return ads->IsInitialized(); });
    }

    // The granted popup's openings, each as its two texts.
    std::vector<std::vector<std::string>> GrantedPopupTexts() const {
        std::vector<std::vector<std::string>> texts;
        for (const PopupData& data : grantedPopup->opened) {
            std::vector<std::string>& opening = texts.emplace_back();
            for (const std::any& item : data) {
                opening.push_back(std::any_cast<std::string>(item));
            }
        }
        return texts;
    }

    LoopbackServer server;
    TempDir resources;
    TempDir data;
    std::unique_ptr<HeadlessPlatform> platform;
    MobileAdsManager* ads = nullptr;
    FakeNetworkHandler* fake = nullptr;
    CurrencyManager* currency = nullptr;
    PopupManager* popups = nullptr;
    GameObject* canvas = nullptr;
    RecordingPopup* grantedPopup = nullptr;
    std::vector<std::string> changes;
};

}  // namespace tessera::testing
