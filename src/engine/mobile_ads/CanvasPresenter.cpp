/*
 * Draws banners and the full-screen ad on one canvas and fills them with house ads from the
 * source. Showing either builds or resets the view first and then requests content, which may
 * arrive at once or later. Request ids are kept so that a hidden ad can cancel its load, with 0
 * meaning nothing is pending. Callbacks hold a weak handle to the presenter, so an answer or tap
 * that comes after its end does nothing. Taps on the full-screen ad go through requestClose_, and
 * the view is taken down by EndFullScreen.
 */
#include "engine/mobile_ads/CanvasPresenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tessera {

namespace {
// Enough for a sharp picture on a phone; more would only cost memory.
constexpr int kLongestPicturePixels = 768;
}  // namespace

CanvasPresenter::CanvasPresenter(Scene& scene, AdCanvasStyle style,
                                 std::unique_ptr<HouseAdSource> source)
    : style_(std::move(style)), source_(std::move(source)) {
    GameObject* root = scene.CreateObject("ads_canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(style_.sortingOrder);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaler::Mode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(style_.referenceResolution);
    scaler->SetScreenMatch(CanvasScaler::Match::Expand);
    root_ = root;
    fullScreen_ = std::make_unique<FullScreenAdView>(root, style_);
    const WeakHandle<CanvasPresenter> self(this);
    fullScreen_->CloseButton()->OnClick += [self] {
        if (self) {
            self.Get()->Close();
        }
    };
    // The picture and the open button share one action, so both obey the same CanOpen rule.
    for (Button* open : {fullScreen_->PictureButton(), fullScreen_->OpenButton()}) {
        open->OnClick += [self] {
            if (self) {
                self.Get()->OpenFromFullScreen();
            }
        };
    }
}

CanvasPresenter::~CanvasPresenter() {
    // The strips go first, while their objects under the root still exist, so each can let go of
    // its picture at once.
    banners_.clear();
    if (GameObject* root = root_.Get()) {
        root->Destroy();
    }
}

Canvas* CanvasPresenter::GetCanvas() const {
    GameObject* root = root_.Get();
    return root ? root->GetComponent<Canvas>() : nullptr;
}

const BannerStrip* CanvasPresenter::Banner(int bannerId) const {
    const auto found = banners_.find(bannerId);
    return Alive() && found != banners_.end() ? found->second.strip.get() : nullptr;
}

void CanvasPresenter::BeginFullScreen(FullScreenAdKind kind) {
    if (!Alive()) {
        return;
    }
    // A new ad replaces the current one: the pending request is cancelled and the old content
    // dropped before the new state is set.
    if (showing_) {
        EndFullScreen();
    }
    showing_ = kind;
    // Starting values only. AdPresentation publishes the countdown right after this call, and the
    // close permission as soon as it is granted.
    secondsLeft_ = 0;
    closeAllowed_ = false;
    fullScreen_->Show(kind);
    RefreshOpenable();
    // The canvas scale has to be current before the picture's room is measured in pixels.
    if (auto* scaler = root_->GetComponent<CanvasScaler>()) {
        scaler->Apply();
    }
    const float room = fullScreen_->PictureRoomPixels();
    // Room for 500.4 pixels asks for 500 and room for 1200 asks for 768. A room of 0 or less has
    // no usable measure and asks for 768 as well.
    const int side = room > 0 ? std::min(kLongestPicturePixels, static_cast<int>(std::lround(room)))
                              : kLongestPicturePixels;
    const WeakHandle<CanvasPresenter> self(this);
    // An answer given inside Request runs OnFullScreenAd first, and the returned id is stored
    // after it. The source must therefore return 0 in that case, or a finished request would look
    // pending.
    fullScreenRequest_ = source_
                             ? source_->Request(side,
                                                [self](HouseAd ad) {
                                                    if (self) {
                                                        self.Get()->OnFullScreenAd(std::move(ad));
                                                    }
                                                })
                             : 0;
}

void CanvasPresenter::OnFullScreenAd(HouseAd ad) {
    // Cleared before the check, since the request is finished even when its ad is no longer
    // wanted.
    fullScreenRequest_ = 0;
    if (!showing_ || !Alive()) {
        return;
    }
    fullScreenAd_ = std::move(ad);
    fullScreen_->SetAd(fullScreenAd_);
}

void CanvasPresenter::SetCountdown(int secondsLeft) {
    secondsLeft_ = secondsLeft;
    if (showing_ && Alive()) {
        fullScreen_->SetCountdown(secondsLeft);
        // The last second of a reward countdown can make the ad openable, so the rule is checked
        // again with each new value.
        RefreshOpenable();
    }
}

void CanvasPresenter::SetCloseAllowed(bool allowed) {
    closeAllowed_ = allowed;
    if (showing_ && Alive()) {
        fullScreen_->SetCloseAllowed(allowed);
        RefreshOpenable();
    }
}

void CanvasPresenter::EndFullScreen() {
    // Cancelled while the id is still known. The steps after it also run when the canvas has gone;
    // only the view itself needs it.
    if (source_ && fullScreenRequest_ != 0) {
        source_->Cancel(fullScreenRequest_);
    }
    fullScreenRequest_ = 0;
    showing_.reset();
    fullScreenAd_ = {};
    if (Alive()) {
        fullScreen_->Hide();
    }
}

bool CanvasPresenter::CanOpen() const {
    // A reward ad may be closed early but not opened early: with 3 seconds left it can close, yet
    // a tap on the picture does nothing. For an interstitial the close permission alone decides.
    return showing_ && closeAllowed_ && (showing_ != FullScreenAdKind::Reward || secondsLeft_ <= 0);
}

void CanvasPresenter::RefreshOpenable() {
    fullScreen_->SetOpenable(CanOpen());
}

void CanvasPresenter::Close() {
    // Only asks for the close; the view stays until EndFullScreen is called.
    if (showing_ && closeAllowed_ && requestClose_) {
        requestClose_();
    }
}

// Closing ends the ad and lets go of its content, so the open action is kept aside first.
void CanvasPresenter::OpenFromFullScreen() {
    if (!CanOpen() || !requestClose_) {
        return;
    }
    const std::function<void()> open = fullScreenAd_.open;
    // A refused close opens nothing, so the action runs only once the ad has ended.
    if (requestClose_() && open) {
        open();
    }
}

void CanvasPresenter::ShowBanner(int bannerId, const BannerLayout& layout) {
    if (!Alive()) {
        return;
    }
    // Showing an id that is already up rebuilds it, with its old request cancelled and its old
    // strip removed first.
    HideBanner(bannerId);
    Canvas* canvas = GetCanvas();
    // Brings the scale up to date, because the strip's size is worked out once, from the canvas
    // size and scale factor read below.
    if (auto* scaler = root_->GetComponent<CanvasScaler>()) {
        scaler->Apply();
    }
    ShownBanner& banner = banners_[bannerId];
    banner.strip = std::make_unique<BannerStrip>(
        root_.Get(), layout, canvas->GetRectTransform()->Size(), canvas->ScaleFactor(), style_);
    // Under the full-screen ad, which covers it while it shows.
    banner.strip->Root()->SetSiblingIndex(0);
    const WeakHandle<CanvasPresenter> self(this);
    banner.strip->GetButton()->OnClick += [self, bannerId] {
        if (self) {
            self.Get()->OpenFromBanner(bannerId);
        }
    };
    // Comes last because an answer given at once looks the banner up in banners_ and fills its
    // strip, so both must already be in place.
    RequestBannerAd(bannerId, banner);
}

void CanvasPresenter::RequestBannerAd(int bannerId, ShownBanner& banner) {
    if (!source_) {
        return;
    }
    // The callback carries the id and not the entry, as the banner may be hidden before the answer
    // comes.
    const WeakHandle<CanvasPresenter> self(this);
    const int request =
        source_->Request(banner.strip->PicturePixels(), [self, bannerId](HouseAd ad) {
            if (self) {
                self.Get()->OnBannerAd(bannerId, std::move(ad));
            }
        });
    // 0 when the answer came at once.
    banner.request = request;
}

void CanvasPresenter::OnBannerAd(int bannerId, HouseAd ad) {
    const auto found = banners_.find(bannerId);
    // The banner was hidden in the meantime, so the late ad is dropped.
    if (found == banners_.end() || !Alive()) {
        return;
    }
    found->second.request = 0;
    // Kept in the entry because the strip shows only the picture and title, while OpenFromBanner
    // needs the open action later.
    found->second.ad = std::move(ad);
    found->second.strip->SetAd(found->second.ad);
}

void CanvasPresenter::OpenFromBanner(int bannerId) {
    const auto found = banners_.find(bannerId);
    if (found != banners_.end() && found->second.ad.open) {
        // Copied because the action may hide this banner, which would destroy the stored function
        // while it is still running.
        const std::function<void()> open = found->second.ad.open;
        open();
    }
}

void CanvasPresenter::HideBanner(int bannerId) {
    const auto found = banners_.find(bannerId);
    if (found == banners_.end()) {
        return;
    }
    // The request is cancelled before the entry is erased; erasing then destroys the strip, which
    // removes its objects from the scene.
    DropBanner(found->second);
    banners_.erase(found);
}

void CanvasPresenter::DropBanner(ShownBanner& banner) {
    if (source_ && banner.request != 0) {
        source_->Cancel(banner.request);
    }
    banner.request = 0;
}

}  // namespace tessera
