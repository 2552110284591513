/*
 * Stands in for a drawing presenter by writing each call into fields that the getters hand back.
 * Beginning and ending a full-screen ad both reset countdown and close state, so values set in
 * between belong to one ad.
 */
#pragma once

#include <map>
#include <optional>

#include "engine/mobile_ads/Presenter.h"

namespace tessera {

// Keeps what would be on screen, for tests and runs without drawing.
class HeadlessPresenter : public Presenter {
public:
    void BeginFullScreen(FullScreenAdKind kind) override;
    void SetCountdown(int secondsLeft) override { countdown_ = secondsLeft; }
    void SetCloseAllowed(bool allowed) override { closeAllowed_ = allowed; }
    void EndFullScreen() override;
    void ShowBanner(int bannerId, const BannerLayout& layout) override;
    // Hiding an id that is not shown does nothing.
    void HideBanner(int bannerId) override { banners_.erase(bannerId); }

    std::optional<FullScreenAdKind> Showing() const { return showing_; }
    int Countdown() const { return countdown_; }
    bool CloseAllowed() const { return closeAllowed_; }
    int FullScreenShows() const { return fullScreenShows_; }
    // This is the live map, so later calls change what the reference shows.
    const std::map<int, BannerLayout>& VisibleBanners() const { return banners_; }

private:
    // Empty while no full-screen ad is up.
    std::optional<FullScreenAdKind> showing_;
    int countdown_ = 0;
    bool closeAllowed_ = false;
    int fullScreenShows_ = 0;
    std::map<int, BannerLayout> banners_;
};

}  // namespace tessera
