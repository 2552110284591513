/*
 * Joins a banner's load state to the presenter. Show and Hide only record the wish; SyncOnScreen
 * then compares network, wish and link readiness with what is on screen, so loading and showing
 * may come in either order.
 */
#include "engine/mobile_ads/BannerAd.h"

#include "engine/mobile_ads/AdNetwork.h"
#include "engine/runtime/Log.h"

namespace tessera {

BannerAd::BannerAd(AdNetwork& network, std::string unitId, BannerFormat format, BannerAnchor anchor)
    : network_(&network), unitId_(std::move(unitId)), layout_{format, anchor, 0.0f} {
    layout_.heightPixels = network.BannerHeightPixels(format);
    // The network is given this object's address, so the destructor has to unregister it.
    id_ = network.RegisterBanner(this);
}

BannerAd::~BannerAd() {
    // Closed even when the network has already gone, which the steps below depend on.
    link_->Close();
    if (AdNetwork* network = network_.Get()) {
        if (onScreen_) {
            network->GetPresenter().HideBanner(id_);
        }
        network->UnregisterBanner(this);
    }
}

void BannerAd::Load(AdRequest request) {
    AdNetwork* network = network_.Get();
    if (!network) {
        Log::Warning("[TestAdNetwork] A banner cannot load after its network has stopped.");
        return;
    }
    // Copied before the request is moved into the load, so Refresh can repeat it.
    lastRequest_ = request;
    network->Load(link_, unitId_, std::move(request));
}

void BannerAd::Refresh() {
    if (lastRequest_) {
        Load(*lastRequest_);
    }
}

void BannerAd::Show() {
    visible_ = true;
    SyncOnScreen();
}

void BannerAd::Hide() {
    visible_ = false;
    SyncOnScreen();
}

float BannerAd::HeightPixels() const {
    return layout_.heightPixels;
}

void BannerAd::SyncOnScreen() {
    AdNetwork* network = network_.Get();
    const bool wanted = network && visible_ && link_->Ready();
    // Repeated calls with nothing changed stop here, so the presenter hears only of real changes.
    if (wanted == onScreen_ || !network) {
        return;
    }
    onScreen_ = wanted;
    if (wanted) {
        network->GetPresenter().ShowBanner(id_, layout_);
    } else {
        network->GetPresenter().HideBanner(id_);
    }
}

}  // namespace tessera
