#pragma once

#include <memory>

#include "engine/mobile_ads/AdNetwork.h"
#include "engine/mobile_ads/AdNetworkSettings.h"
#include "engine/mobile_ads/Presenter.h"
#include "engine/runtime/Component.h"

namespace tessera {

// Keeps the test-ad network running for the scene: owns the network and the presenter that
// shows its ads, and moves the ad on screen on once a frame. Whatever draws the ads is chosen
// where the host is started; the network never knows which presenter it has.
class AdNetworkHost : public Component {
public:
    // Once, right after the host is added; a second call is refused.
    void Start(AdNetworkSettings settings, std::unique_ptr<Presenter> presenter);

    // Null until started.
    AdNetwork* Network() const { return network_.get(); }
    Presenter* GetPresenter() const { return presenter_.get(); }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Presenter> presenter_;
    // After the presenter, so the network, which draws through it, goes first.
    std::unique_ptr<AdNetwork> network_;
};

}  // namespace tessera
