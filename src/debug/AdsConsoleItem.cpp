#include "debug/AdsConsoleItem.h"

#include <optional>

#include "ads/MobileAdsManager.h"
#include "debug/AdStateName.h"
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

MobileAdsManager* Ads() {
    return MobileAdsManager::Exists() ? MobileAdsManager::Instance() : nullptr;
}
}  // namespace

void AdsConsoleItem::Initialize() {
    initializedLine_ = AddLine();
    rewardStateLine_ = AddLine();
    Refresh();
}

StatusLine* AdsConsoleItem::AddLine() {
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
    ShowFlag(initializedLine_.Get(), "Ads Initialized: ", ads && ads->IsInitialized());
    if (StatusLine* line = rewardStateLine_.Get()) {
        line->Set("Reward Ad State: ", AdStateName(ads ? ads->RewardAdState() : AdState::None));
    }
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
        ads->ShowRewardAd({}, {});
    }
}

}  // namespace tessera
