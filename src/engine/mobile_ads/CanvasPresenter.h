#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/mobile_ads/AdCanvasStyle.h"
#include "engine/mobile_ads/BannerStrip.h"
#include "engine/mobile_ads/FullScreenAdView.h"
#include "engine/mobile_ads/HouseAdSource.h"
#include "engine/mobile_ads/Presenter.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class Canvas;

// Draws the network's ads in the game window, on a canvas of its own above every other: banner
// strips at their anchors and the full-screen ads. The content of each ad comes from the source
// when the ad appears, and its picture is let go when the ad goes. A tap on a full-screen ad's
// picture closes the ad and then opens the picture, but only once the ad may close without a
// loss: after the interstitial's close delay, and for a reward ad after the reward is earned, so
// a tap during the countdown never costs the player the reward.
class CanvasPresenter final : public Presenter {
public:
    CanvasPresenter(Scene& scene, AdCanvasStyle style, std::unique_ptr<HouseAdSource> source);
    CanvasPresenter(const CanvasPresenter&) = delete;
    CanvasPresenter& operator=(const CanvasPresenter&) = delete;
    ~CanvasPresenter() override;

    // The network's answer to the player's close button: whether the ad closed.
    void SetCloseAction(std::function<bool()> requestClose) {
        requestClose_ = std::move(requestClose);
    }

    void BeginFullScreen(FullScreenAdKind kind) override;
    void SetCountdown(int secondsLeft) override;
    void SetCloseAllowed(bool allowed) override;
    void EndFullScreen() override;
    void ShowBanner(int bannerId, const BannerLayout& layout) override;
    void HideBanner(int bannerId) override;

    // What is on the canvas, null when absent.
    Canvas* GetCanvas() const;
    const FullScreenAdView* FullScreen() const { return Alive() ? fullScreen_.get() : nullptr; }
    const BannerStrip* Banner(int bannerId) const;

    const LifeToken& Life() const { return life_; }

private:
    struct ShownBanner {
        std::unique_ptr<BannerStrip> strip;
        HouseAd ad;
        int request = 0;
    };

    bool Alive() const { return root_.Get() != nullptr; }
    bool CanOpen() const;
    void RefreshOpenable();
    void OnFullScreenAd(HouseAd ad);
    void OpenFromFullScreen();
    void Close();
    void RequestBannerAd(int bannerId, ShownBanner& banner);
    void OnBannerAd(int bannerId, HouseAd ad);
    void OpenFromBanner(int bannerId);
    void DropBanner(ShownBanner& banner);

    AdCanvasStyle style_;
    std::unique_ptr<HouseAdSource> source_;
    std::function<bool()> requestClose_;
    WeakHandle<GameObject> root_;
    std::unique_ptr<FullScreenAdView> fullScreen_;
    std::optional<FullScreenAdKind> showing_;
    int secondsLeft_ = 0;
    bool closeAllowed_ = false;
    HouseAd fullScreenAd_;
    int fullScreenRequest_ = 0;
    std::map<int, ShownBanner> banners_;
    LifeToken life_;
};

}  // namespace tessera
