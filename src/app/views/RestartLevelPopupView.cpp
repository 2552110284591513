/*
 * Builds the restart question from the shared two-button popup. Its id and restart action are
 * SelectLevelPopup's constants, so the popup that asks can recognise the answer.
 */
#include "app/views/RestartLevelPopupView.h"

#include "app/kit/PopupBuilder.h"
#include "screens/SelectLevelPopup.h"

namespace tessera {

Popup* RestartLevelPopupView::Build(GameObject* popupsRoot) {
    return PopupBuilder::Question(
        popupsRoot, SelectLevelPopup::RestartQuestionId, {880, 600},
        {"Start over?", "Your colouring of this picture is cleared and it starts blank again.",
         "keep_colouring_button", "Keep", "confirm_restart_button", "Restart"},
        SelectLevelPopup::RestartAction);
}

}  // namespace tessera
