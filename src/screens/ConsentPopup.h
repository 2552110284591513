#pragma once

#include "ui/Popup.h"

namespace tessera {

// Asks the player whether ads may be personalised and hands the answer to the ads manager, which
// waits for it before any ad is requested.
class ConsentPopup : public Popup {
public:
    static constexpr const char* Id = "consent";

    void AcceptPersonalized();
    void AcceptNonPersonalized();

private:
    void Answer(int status);
};

}  // namespace tessera
