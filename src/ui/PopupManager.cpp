/*
 * Opens popups by id and keeps a stack of the open ones. Show pushes a popup once it has accepted
 * the opening, and the popup reports back through OnPopupHiding when it starts to close, which
 * takes it off. The back key only asks the top popup to hide, so its removal follows the same
 * path.
 */
#include "ui/PopupManager.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "ui/Popup.h"

namespace tessera {

namespace {
bool IsOpen(const Popup& popup) {
    return popup.State() == PopupState::Showing || popup.State() == PopupState::Shown;
}
}  // namespace

void PopupManager::OnStart() {
    InitializeNewPopups();
}

void PopupManager::InitializeNewPopups() {
    for (const PopupInfo& info : popupInfos) {
        Popup* popup = info.popup;
        // A popup listed under two ids is still initialized once; a second run could hide it while
        // it is open.
        if (popup && std::find(initializedPopups_.begin(), initializedPopups_.end(), popup) ==
                         initializedPopups_.end()) {
            initializedPopups_.push_back(popup);
            popup->Initialize();
        }
    }
}

void PopupManager::Show(const std::string& id, std::optional<PopupData> inData,
                        PopupClosedHandler callback) {
    InitializeNewPopups();
    // With duplicate ids the first entry wins.
    const auto info = std::find_if(popupInfos.begin(), popupInfos.end(),
                                   [&id](const PopupInfo& entry) { return entry.popupId == id; });
    if (info == popupInfos.end() || !info->popup) {
        Log::Error("[PopupController] Popup with id " + id + " does not exist");
        return;
    }
    Popup* popup = info->popup;
    // A popup that closes itself while opening (on data it cannot show) has already left, and
    // must not stay on the stack to swallow every back key.
    if (popup->Show(std::move(inData), std::move(callback)) && IsOpen(*popup)) {
        activePopups_.push_back(popup);
    }
}

bool PopupManager::CloseActivePopup() {
    if (activePopups_.empty()) {
        return false;
    }
    Popup* top = activePopups_.back();
    if (top->CanAndroidBackClosePopup()) {
        top->Hide(true);
    }
    return true;
}

void PopupManager::OnPopupHiding(Popup* popup) {
    // The popup need not be on top: its close callback runs before OnHiding and may have opened
    // another above it.
    const auto found = std::find(activePopups_.rbegin(), activePopups_.rend(), popup);
    if (found != activePopups_.rend()) {
        // base() of a reverse iterator points one past its element, hence the step: for B in [A,
        // B], next(found).base() is index 1, B itself.
        activePopups_.erase(std::next(found).base());
    }
}

}  // namespace tessera
