/*
 * Turns the presenter calls that change several fields, or store a banner, into plain state.
 */
#include "engine/mobile_ads/HeadlessPresenter.h"

namespace tessera {

void HeadlessPresenter::BeginFullScreen(FullScreenAdKind kind) {
    showing_ = kind;
    countdown_ = 0;
    closeAllowed_ = false;
    // Counts beginnings only; ending an ad leaves it as it is.
    ++fullScreenShows_;
}

void HeadlessPresenter::EndFullScreen() {
    showing_.reset();
    countdown_ = 0;
    closeAllowed_ = false;
}

void HeadlessPresenter::ShowBanner(int bannerId, const BannerLayout& layout) {
    banners_[bannerId] = layout;
}

}  // namespace tessera
