#pragma once

#include <memory>
#include <string>

#include "engine/mobile_ads/AdLink.h"
#include "engine/mobile_ads/AdRequest.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class AdNetwork;

// A full-screen ad with a close button that works once the close delay is over. One object is
// loaded and shown again and again; each load is shown at most once.
class InterstitialAd {
public:
    InterstitialAd(AdNetwork& network, std::string unitId)
        : network_(&network), unitId_(std::move(unitId)) {}
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;
    ~InterstitialAd() { link_->Close(); }

    void Listen(AdListeners listeners) { link_->Listen(std::move(listeners)); }
    void Load(AdRequest request);
    void Show();
    bool IsLoaded() const { return link_->Ready(); }

private:
    WeakHandle<AdNetwork> network_;
    std::string unitId_;
    std::shared_ptr<AdLink> link_ = std::make_shared<AdLink>();
};

}  // namespace tessera
