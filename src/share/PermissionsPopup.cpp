/*
 * Puts the name of the missing permission into the popup's message.
 */
#include "share/PermissionsPopup.h"

#include "engine/runtime/Log.h"
#include "engine/ui/Text.h"

namespace tessera {

std::string PermissionsPopup::Message(const std::string& permission) {
    return "The required permission has not been granted to this application.\n\nPlease open "
           "your device settings and give this application the required " +
           permission + " permission. Thank you!";
}

void PermissionsPopup::OnShowing(const std::optional<PopupData>& inData) {
    // The pointer form of any_cast returns null on a wrong type instead of throwing, so missing,
    // empty and mistyped data all end in the logged error and the "storage" wording.
    const std::string* permission =
        inData && !inData->empty() ? std::any_cast<std::string>(&inData->front()) : nullptr;
    if (!permission) {
        Log::Error("[PermissionsPopup] The popup was opened without a permission's name.");
    }
    if (Text* text = messageText.Get()) {
        text->SetText(Message(permission ? *permission : "storage"));
    }
}

}  // namespace tessera
