#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/mobile_ads/AdLink.h"
#include "engine/mobile_ads/AdRequest.h"
#include "engine/mobile_ads/BannerFormat.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class AdNetwork;

// A banner strip. Hidden until shown; once shown it appears as soon as it has loaded and stays
// until hidden or destroyed. Destroying it (dropping the object) silences any load in flight.
class BannerAd {
public:
    BannerAd(AdNetwork& network, std::string unitId, BannerFormat format, BannerAnchor anchor);
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;
    ~BannerAd();

    void Listen(AdListeners listeners) { link_->Listen(std::move(listeners)); }
    void Load(AdRequest request);
    // Asks again with the last request; nothing before the first load.
    void Refresh();
    void Show();
    void Hide();
    // Known before the banner has loaded.
    float HeightPixels() const;
    bool OnScreen() const { return onScreen_; }

    // Puts the banner on screen or takes it off as its load and visibility say.
    void SyncOnScreen();

private:
    WeakHandle<AdNetwork> network_;
    std::string unitId_;
    BannerLayout layout_;
    std::shared_ptr<AdLink> link_ = std::make_shared<AdLink>();
    std::optional<AdRequest> lastRequest_;
    int id_ = 0;
    bool visible_ = false;
    bool onScreen_ = false;
};

}  // namespace tessera
