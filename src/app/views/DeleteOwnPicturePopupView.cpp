/*
 * Leaves the building to PopupBuilder::Question and takes the popup id and the delete action from
 * MyPicturesStrip, so strip and popup share one definition of both.
 */
#include "app/views/DeleteOwnPicturePopupView.h"

#include "app/kit/PopupBuilder.h"
#include "screens/MyPicturesStrip.h"

namespace tessera {

Popup* DeleteOwnPicturePopupView::Build(GameObject* popupsRoot) {
    return PopupBuilder::Question(
        popupsRoot, MyPicturesStrip::DeletePopupId, {880, 640},
        {"Delete this picture?",
         "The picture and its colouring are removed. Your image file stays.", "keep_button", "Keep",
         "delete_button", "Delete"},
        MyPicturesStrip::DeleteAction);
}

}  // namespace tessera
