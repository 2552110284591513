#pragma once

#include <memory>
#include <string>

#include "engine/mobile_ads/AdLink.h"
#include "engine/mobile_ads/AdRequest.h"

namespace tessera {

class AdNetwork;

// The network's one reward video. It pays only when its countdown has run out, and says so
// before it says it closed; closed early, it pays nothing.
class RewardVideo {
public:
    explicit RewardVideo(AdNetwork& network) : network_(network) {}
    RewardVideo(const RewardVideo&) = delete;
    RewardVideo& operator=(const RewardVideo&) = delete;
    ~RewardVideo() { link_->Close(); }

    void Listen(AdListeners listeners) { link_->Listen(std::move(listeners)); }
    void Load(AdRequest request, const std::string& unitId);
    void Show();
    bool IsLoaded() const { return link_->Ready(); }

private:
    // The network owns the reward video, so it is always there.
    AdNetwork& network_;
    std::shared_ptr<AdLink> link_ = std::make_shared<AdLink>();
};

}  // namespace tessera
