/*
 * Puts the first two strings of the opening data into the popup's title and message, and warns
 * when fewer than two elements were passed.
 */
#include "currency/RewardAdGrantedPopup.h"

#include <string>

#include "engine/runtime/Log.h"
#include "engine/ui/Text.h"

namespace tessera {

namespace {
// Whatever is not a string at that place, or missing, shows as an empty text.
std::string StringAt(const std::optional<PopupData>& data, std::size_t index) {
    if (!data || index >= data->size()) {
        return {};
    }
    // The type must match exactly: a string literal stored as const char* is not a std::string and
    // yields an empty text.
    const auto* text = std::any_cast<std::string>(&(*data)[index]);
    return text ? *text : std::string();
}

void SetText(const WeakHandle<Text>& text, const std::string& value) {
    if (Text* target = text.Get()) {
        target->SetText(value);
    }
}
}  // namespace

void RewardAdGrantedPopup::OnShowing(const std::optional<PopupData>& inData) {
    Popup::OnShowing(inData);
    const std::size_t count = inData ? inData->size() : 0;
    // Only a warning: both texts are still set below, which clears the words of an earlier
    // showing.
    if (count < 2) {
        Log::Warning("[RewardAdGrantedPopup] Opened with " + std::to_string(count) +
                     " of its two texts, a title and a message; the missing ones stay empty.");
    }
    SetText(titleText, StringAt(inData, 0));
    SetText(messageText, StringAt(inData, 1));
}

}  // namespace tessera
