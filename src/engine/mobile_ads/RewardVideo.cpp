/*
 * Forwards to the network with one shared link; the unit id comes with each load and is not kept.
 */
#include "engine/mobile_ads/RewardVideo.h"

#include "engine/mobile_ads/AdNetwork.h"

namespace tessera {

void RewardVideo::Load(AdRequest request, const std::string& unitId) {
    network_.Load(link_, unitId, std::move(request));
}

void RewardVideo::Show() {
    network_.ShowFullScreen(FullScreenAdKind::Reward, link_);
}

}  // namespace tessera
