#include "engine/mobile_ads/AdNetworkHost.h"

#include "engine/runtime/Log.h"
#include "engine/ui/Input.h"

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
    if (!network_) {
        return;
    }
    network_->Update();
    if (!network_->IsShowingFullScreen()) {
        Input::ReleaseKeyboard(this);
        return;
    }
    Input::TakeKeyboard(this);
    // Escape is the desktop's back button: it closes the ad once closing is allowed, and never
    // reaches the screens beneath.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Input::ConsumeKeyDown(KeyCode::Escape);
        network_->RequestClose();
    }
}

void AdNetworkHost::OnDestroy() {
    Input::ReleaseKeyboard(this);
}

}  // namespace tessera
