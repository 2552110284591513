/*
 * Shows the state of the ads manager as lines of text and forwards console actions to it.
 * Initialize creates the lines from a template, and each update rewrites all but the first.
 * Without an ads manager the lines show fallback values and the actions do nothing.
 */
#include "debug/AdsConsoleItem.h"

#include <optional>

#include "ads/MobileAdsManager.h"
#include "debug/StatusLine.h"
#include "engine/runtime/GameObject.h"

namespace tessera {

namespace {
constexpr Color kYes = Color::FromBytes(0x00, 0xff, 0x00);
constexpr Color kNo = Color::FromBytes(0xff, 0x00, 0x00);

void ShowFlag(StatusLine* line, const std::string& label, bool flag) {
    if (line) {
        line->Set(label, flag ? "True" : "False", flag ? kYes : kNo);
    }
}

void ShowState(StatusLine* line, const std::string& label, AdState state) {
    if (line) {
        line->Set(label, std::string(AdStateName(state)));
    }
}

MobileAdsManager* Ads() {
    return MobileAdsManager::Exists() ? MobileAdsManager::Instance() : nullptr;
}
}  // namespace

void AdsConsoleItem::Initialize() {
    MobileAdsManager* ads = Ads();
    // Written once and not kept, so this line shows the value from the moment of initialization.
    ShowFlag(AddLine(), "Ads Enabled: ", ads && ads->AreAdsEnabled());
    initializedLine_ = AddLine();
    consentLine_ = AddLine();
    bannerStateLine_ = AddLine();
    interstitialStateLine_ = AddLine();
    rewardStateLine_ = AddLine();
    Refresh();
}

StatusLine* AdsConsoleItem::AddLine() {
    // Without a template or a container there is no line. The helpers above accept null, so the
    // item still runs and shows nothing.
    if (!textTemplate || !textContainer) {
        return nullptr;
    }
    GameObject* element = textTemplate.Instantiate(GetGameObject()->GetScene());
    element->SetParent(textContainer);
    return element->GetComponent<StatusLine>();
}

void AdsConsoleItem::OnUpdate() {
    Refresh();
}

void AdsConsoleItem::Refresh() {
    const MobileAdsManager* ads = Ads();
    // The lines are held through handles, so one that was never made or has since been destroyed
    // is passed over.
    ShowFlag(initializedLine_.Get(), "Ads Initialized: ", ads && ads->IsInitialized());
    if (StatusLine* line = consentLine_.Get()) {
        line->Set("Consent Status: ", std::string(ConsentStatusName(ads ? ads->GetConsentStatus()
                                                                        : ConsentStatus::Unknown)));
    }
    ShowState(bannerStateLine_.Get(),
              "Banner Ad State: ", ads ? ads->BannerAdState() : AdState::None);
    ShowState(interstitialStateLine_.Get(),
              "Interstitial Ad State: ", ads ? ads->InterstitialAdState() : AdState::None);
    ShowState(rewardStateLine_.Get(),
              "Reward Ad State: ", ads ? ads->RewardAdState() : AdState::None);
}

void AdsConsoleItem::OnShowBanner() {
    if (MobileAdsManager* ads = Ads()) {
        ads->ShowBannerAd();
    }
}

void AdsConsoleItem::OnHideBanner() {
    if (MobileAdsManager* ads = Ads()) {
        ads->HideBannerAd();
    }
}

void AdsConsoleItem::OnShowInterstitial() {
    if (MobileAdsManager* ads = Ads()) {
        ads->ShowInterstitialAd();
    }
}

void AdsConsoleItem::OnShowReward() {
    if (MobileAdsManager* ads = Ads()) {
        // No callbacks are passed, so this item gives no currency of its own when the ad pays out.
        ads->ShowRewardAd();
    }
}

}  // namespace tessera
