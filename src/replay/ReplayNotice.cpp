#include "replay/ReplayNotice.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/UIAnimation.h"

namespace tessera {

namespace {
void Fade(CanvasGroup* group, float to) {
    if (!group) {
        return;
    }
    if (UIAnimation* fade = UIAnimation::Alpha(group, to, ReplayNotice::FadeSeconds)) {
        fade->Play();
    }
}
}  // namespace

void ReplayNotice::Show(const std::string& text) {
    if (Text* label = message.Get()) {
        label->SetText(text);
    }
    Fade(container.Get(), 1.0f);
    // A second message restarts the wait, so it is not cut short by the first one's timer.
    if (hidingStarted_) {
        StopRoutine(hiding_);
    }
    hiding_ = StartRoutine(HideLater());
    hidingStarted_ = true;
}

Routine ReplayNotice::HideLater() {
    co_await WaitForSeconds{ShownSeconds};
    Fade(container.Get(), 0.0f);
}

}  // namespace tessera
