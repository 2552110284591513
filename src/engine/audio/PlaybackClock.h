#pragma once

#include <algorithm>

namespace tessera {

// How long a voice has played, in the seconds of whatever clock its backend reads: it stands
// still while the application is paused, so a paused sound resumes where it was.
class PlaybackClock {
public:
    PlaybackClock(double now, bool paused) : resumedAt_(now), paused_(paused) {}

    void Pause(double now) {
        if (!paused_) {
            played_ += std::max(0.0, now - resumedAt_);
            paused_ = true;
        }
    }
    void Resume(double now) {
        if (paused_) {
            resumedAt_ = now;
            paused_ = false;
        }
    }
    double Elapsed(double now) const {
        return played_ + (paused_ ? 0.0 : std::max(0.0, now - resumedAt_));
    }

private:
    double played_ = 0;
    double resumedAt_ = 0;
    bool paused_ = false;
};

}  // namespace tessera
