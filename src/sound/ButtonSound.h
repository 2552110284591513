#pragma once

#include <string>

#include "engine/runtime/Component.h"

namespace tessera {

// Plays a sound of the sound manager whenever the button on the same element is clicked.
class ButtonSound : public Component {
public:
    std::string soundId;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnButtonClick();
};

}  // namespace tessera
