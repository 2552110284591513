#pragma once

#include <optional>
#include <string>

#include "engine/runtime/WeakHandle.h"
#include "ui/Popup.h"

namespace tessera {

class Text;

// Tells the player that a permission the game needs was not granted and where to grant it. It
// is opened with the permission's name as its only in-data element.
class PermissionsPopup : public Popup {
public:
    static constexpr const char* Id = "permissions";

    // Scene setting.
    WeakHandle<Text> messageText;

    static std::string Message(const std::string& permission);

    void OnShowing(const std::optional<PopupData>& inData) override;
};

}  // namespace tessera
