#pragma once

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class CanvasGroup;
class Text;

// A short message over every screen, such as the end of an export, which finishes wherever the
// player has gone meanwhile: it fades in, stays three seconds and fades out.
class ReplayNotice : public Component {
public:
    static constexpr float FadeSeconds = 0.35f;
    static constexpr float ShownSeconds = 3.0f;

    // Scene settings.
    WeakHandle<CanvasGroup> container;
    WeakHandle<Text> message;

    void Show(const std::string& text);

private:
    Routine HideLater();

    RoutineId hiding_{};
    bool hidingStarted_ = false;
};

}  // namespace tessera
