#pragma once

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"

namespace tessera {

// Plays a sound of the sound manager whenever the button on the same element is clicked.
class ButtonSound : public Component {
public:
    std::string soundId;

protected:
    void OnCreate() override;

private:
    void OnButtonClick();

    // The button can outlive this component; it must not call into it afterwards.
    Subscription click_;
};

}  // namespace tessera
