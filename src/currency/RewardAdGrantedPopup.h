#pragma once

#include <optional>

#include "engine/runtime/WeakHandle.h"
#include "ui/Popup.h"

namespace tessera {

class Text;

// Confirms a reward: opened with two strings, the title and the message.
class RewardAdGrantedPopup : public Popup {
public:
    // Scene settings.
    WeakHandle<Text> titleText;
    WeakHandle<Text> messageText;

    void OnShowing(const std::optional<PopupData>& inData) override;
};

}  // namespace tessera
