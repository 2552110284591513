/*
 * Tells the player when saving starts to fail or works again, by showing a message on a notice
 * strip each time SaveManager reports a change.
 */
#include "app/views/SaveNoticeView.h"

#include "app/views/NoticeView.h"
#include "core/SaveManager.h"
#include "engine/runtime/WeakHandle.h"
#include "replay/ReplayNotice.h"

namespace tessera {

namespace {
const char* MessageFor(const SaveManager& saves) {
    // The disk is asked about only once saving is known to fail.
    if (!saves.SavingFails()) {
        return SaveNoticeView::WorksAgainMessage;
    }
    return saves.DiskIsFull() ? SaveNoticeView::DiskFullMessage : SaveNoticeView::FailingMessage;
}
}  // namespace

void SaveNoticeView::Build(GameObject* screens, SaveManager& saves) {
    // Above the replay's notice, which may come at the same moment.
    const WeakHandle<ReplayNotice> notice = NoticeView::Build(screens, "save_notice", 1);
    // The weak handle yields null once the notice is destroyed, and the event is then ignored.
    saves.OnSavingChanged += [notice, &saves] {
        if (ReplayNotice* shown = notice.Get()) {
            shown->Show(MessageFor(saves));
        }
    };
    // A failure from before the subscription raises no event here, so it is shown at once.
    if (saves.SavingFails()) {
        notice->Show(MessageFor(saves));
    }
}

}  // namespace tessera
