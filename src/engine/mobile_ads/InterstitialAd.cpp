/*
 * Passes loading and showing on to the network, both with the same link, which ties a show to what
 * was loaded.
 */
#include "engine/mobile_ads/InterstitialAd.h"

#include "engine/mobile_ads/AdNetwork.h"
#include "engine/runtime/Log.h"

namespace tessera {

void InterstitialAd::Load(AdRequest request) {
    // Looked up on each call, since the ad may outlive its network.
    AdNetwork* network = network_.Get();
    if (!network) {
        Log::Warning("[TestAdNetwork] An interstitial cannot load after its network has stopped.");
        return;
    }
    network->Load(link_, unitId_, std::move(request));
}

void InterstitialAd::Show() {
    AdNetwork* network = network_.Get();
    if (!network) {
        Log::Warning("[TestAdNetwork] An interstitial cannot show after its network has stopped.");
        return;
    }
    network->ShowFullScreen(FullScreenAdKind::Interstitial, link_);
}

}  // namespace tessera
