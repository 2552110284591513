/*
 * Runs one full-screen ad as a small state machine that is showing for as long as kind_ holds a
 * value. Begin resets the clock, Advance adds frame time to it, and RequestClose ends the ad and
 * tells the listener. PublishChanges remembers what the presenter was last told and passes on only
 * differences.
 */
#include "engine/mobile_ads/AdPresentation.h"

#include <cmath>
#include <utility>

namespace tessera {

bool AdPresentation::Begin(FullScreenAdKind kind, Listener listener) {
    if (IsShowing()) {
        return false;
    }
    kind_ = kind;
    listener_ = std::move(listener);
    elapsed_ = 0.0f;
    rewardEarned_ = false;
    // Differs from the 0 of an interstitial, so the first PublishChanges sends that countdown too.
    publishedSecondsLeft_ = -1;
    publishedCloseAllowed_ = false;
    presenter_.BeginFullScreen(kind);
    PublishChanges();
    return true;
}

void AdPresentation::Advance(float deltaSeconds) {
    // The negated test also turns away NaN, which would otherwise stay in elapsed_ for the rest of
    // the ad.
    if (!IsShowing() || !(deltaSeconds > 0.0f)) {
        return;
    }
    elapsed_ += deltaSeconds;
    if (kind_ == FullScreenAdKind::Reward && !rewardEarned_ &&
        elapsed_ >= timing_.rewardCountdownSeconds) {
        // Set before the call, so a listener that re-enters Advance cannot be paid twice.
        rewardEarned_ = true;
        if (listener_.rewardEarned) {
            listener_.rewardEarned();
        }
    }
    PublishChanges();
}

bool AdPresentation::CloseAllowed() const {
    if (!IsShowing()) {
        return false;
    }
    return kind_ == FullScreenAdKind::Reward || elapsed_ >= timing_.interstitialCloseDelaySeconds;
}

bool AdPresentation::RequestClose() {
    if (!CloseAllowed()) {
        return false;
    }
    // Cleared before the listener runs, since Begin refuses while kind_ holds a value.
    kind_.reset();
    presenter_.EndFullScreen();
    // Moved out first: the closed listener may begin the next ad.
    const Listener finished = std::exchange(listener_, {});
    if (finished.closed) {
        finished.closed();
    }
    return true;
}

int AdPresentation::SecondsLeft() const {
    if (kind_ != FullScreenAdKind::Reward || rewardEarned_) {
        return 0;
    }
    // Rounded up: 0.8 seconds into a 5 second countdown, 4.2 are left and 5 is shown.
    return static_cast<int>(std::ceil(timing_.rewardCountdownSeconds - elapsed_));
}

void AdPresentation::PublishChanges() {
    const int secondsLeft = SecondsLeft();
    if (secondsLeft != publishedSecondsLeft_) {
        publishedSecondsLeft_ = secondsLeft;
        presenter_.SetCountdown(secondsLeft);
    }
    const bool closeAllowed = CloseAllowed();
    if (closeAllowed != publishedCloseAllowed_) {
        publishedCloseAllowed_ = closeAllowed;
        presenter_.SetCloseAllowed(closeAllowed);
    }
}

}  // namespace tessera
