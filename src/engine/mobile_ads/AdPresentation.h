#pragma once

#include <functional>
#include <optional>

#include "engine/mobile_ads/Presenter.h"

namespace tessera {

// The life of one full-screen ad on screen, driven by frame time and independent of drawing. A
// reward ad pays once its countdown has run out and may be closed at any time, early closing
// paying nothing; an interstitial can be closed once its close delay is over.
class AdPresentation {
public:
    struct Listener {
        std::function<void()> rewardEarned;
        std::function<void()> closed;
    };

    struct Timing {
        float rewardCountdownSeconds = 5.0f;
        float interstitialCloseDelaySeconds = 2.0f;
    };

    AdPresentation(Presenter& presenter, Timing timing) : presenter_(presenter), timing_(timing) {}

    bool IsShowing() const { return kind_.has_value(); }
    // Refused while another ad is showing.
    bool Begin(FullScreenAdKind kind, Listener listener);
    void Advance(float deltaSeconds);
    // The player's close button; refused while closing is not allowed yet.
    bool RequestClose();
    bool CloseAllowed() const;

private:
    int SecondsLeft() const;
    void PublishChanges();

    Presenter& presenter_;
    Timing timing_;
    std::optional<FullScreenAdKind> kind_;
    Listener listener_;
    float elapsed_ = 0.0f;
    bool rewardEarned_ = false;
    int publishedSecondsLeft_ = -1;
    bool publishedCloseAllowed_ = false;
};

}  // namespace tessera
