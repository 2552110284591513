#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "ui/PopupClosedHandler.h"
#include "ui/PopupInfo.h"

namespace tessera {

class Popup;

// Opens the scene's popups by id and keeps the ones that are open, the last on top, so that the
// back key closes the top one.
class PopupManager : public SingletonComponent<PopupManager> {
public:
    // Scene settings: the popups that can be opened.
    std::vector<PopupInfo> popupInfos;

    // The callback is dropped uncalled when there is no such popup or it is not closed.
    void Show(const std::string& id, std::optional<PopupData> inData = std::nullopt,
              PopupClosedHandler callback = {});
    // For the back key: false when no popup is open. True otherwise, also when the top popup
    // refuses to be closed by the back key, so the key goes no further.
    bool CloseActivePopup();
    // A popup that starts to close is no longer open.
    void OnPopupHiding(Popup* popup);

    // Opened and not yet closing, the last on top.
    const std::vector<Popup*>& ActivePopups() const { return activePopups_; }

protected:
    void OnStart() override;

private:
    // Popups are registered after the manager is created, so they are made ready on the first
    // frame or the first use, whichever comes first.
    void InitializeNewPopups();

    std::vector<Popup*> activePopups_;
    std::vector<const Popup*> initializedPopups_;
};

}  // namespace tessera
