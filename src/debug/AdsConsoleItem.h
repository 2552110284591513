#pragma once

#include <string>

#include "debug/DebugConsoleItem.h"
#include "engine/runtime/WeakHandle.h"
#include "ui/ObjectTemplate.h"

namespace tessera {

class GameObject;
class StatusLine;

// The console page of the ads: the ads manager's live state, one line per value, rewritten every
// frame while the page is shown, and the commands its buttons give the manager.
class AdsConsoleItem : public DebugConsoleItem {
public:
    // A StatusLine, cloned for each line under the container.
    ObjectTemplate textTemplate;
    GameObject* textContainer = nullptr;

    std::string GetTabName() const override { return "Ads"; }
    void Initialize() override;

    void OnShowBanner();
    void OnHideBanner();
    void OnShowInterstitial();
    void OnShowReward();

protected:
    void OnUpdate() override;

private:
    StatusLine* AddLine();
    void Refresh();

    WeakHandle<StatusLine> initializedLine_;
    WeakHandle<StatusLine> consentLine_;
    WeakHandle<StatusLine> bannerStateLine_;
    WeakHandle<StatusLine> interstitialStateLine_;
    WeakHandle<StatusLine> rewardStateLine_;
};

}  // namespace tessera
