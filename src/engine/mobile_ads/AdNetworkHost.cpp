#include "engine/mobile_ads/AdNetworkHost.h"

#include "engine/runtime/Log.h"

namespace tessera {

void AdNetworkHost::Start(AdNetworkSettings settings, std::unique_ptr<Presenter> presenter) {
    if (network_) {
        Log::Warning(
            "[TestAdNetwork] The ad network is already running; the second start is "
            "ignored.");
        return;
    }
    if (!presenter) {
        Log::Error("[TestAdNetwork] The ad network needs a presenter; it will not run.");
        return;
    }
    presenter_ = std::move(presenter);
    network_ = std::make_unique<AdNetwork>(std::move(settings), *presenter_);
}

void AdNetworkHost::OnUpdate() {
    if (network_) {
        network_->Update();
    }
}

}  // namespace tessera
