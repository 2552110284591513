/*
 * Turns a picture choice into a running level. LevelSelected either starts the level or lets the
 * popup's answer reach OnChoice, and both ways end in StartLevel, which requests the data,
 * announces the loading events, shows the game screen and counts the start towards the next
 * interstitial. activeLevel_, isLoadPending_ and loadRequestId_ together describe the one load
 * that CancelPendingLoad can withdraw.
 */
#include "levels/LevelFlowController.h"

#include <any>
#include <optional>

#include "ads/MobileAdsManager.h"
#include "core/GameEventManager.h"
#include "currency/CurrencyManager.h"
#include "levels/GameManager.h"
#include "levels/LoadManager.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace tessera {

namespace {
const std::string kContinueAction = "continue";
const std::string kRestartAction = "restart";
const std::string kDeleteAction = "delete";
const std::string kUnlockAction = "unlock";
const std::string kCoinsId = "coins";
}  // namespace

void LevelFlowController::LevelSelected(LevelData& level) {
    // The authored lock stays set for good; a recorded unlock overrides it.
    const bool isLocked = level.locked && !level.LevelSaveData().isUnlocked;
    if (!isLocked && !game_.IsLevelPlaying(level.Id())) {
        StartLevel(level);
        return;
    }
    PopupManager* popups = PopupManager::Instance();
    if (!popups) {
        return;
    }
    // The answer may arrive after this controller is gone, so the callback checks the handle
    // before using it. The level needs no such check, since levels live for the whole run.
    const WeakHandle<LevelFlowController> self(this);
    LevelData* chosen = &level;
    popups->Show(GameManager::LevelSelectedPopupId, PopupData{chosen, isLocked},
                 [self, chosen](bool cancelled, const std::optional<PopupData>& outData) {
                     if (cancelled || !self || !outData || outData->empty()) {
                         return;
                     }
                     const std::any& action = outData->front();
                     // any_cast to a type other than the stored one throws, so an answer that is
                     // not a std::string is dropped here.
                     if (action.type() == typeid(std::string)) {
                         self->OnChoice(*chosen, std::any_cast<std::string>(action));
                     }
                 });
}

// Any other word, such as one a newer popup knows, changes nothing.
void LevelFlowController::OnChoice(LevelData& level, const std::string& action) {
    if (action == kContinueAction) {
        StartLevel(level);
    } else if (action == kDeleteAction) {
        game_.DeleteLevelProgress(&level);
    } else if (action == kRestartAction) {
        // Progress has to be cleared before the start, or the level would open with its old
        // regions coloured.
        game_.DeleteLevelProgress(&level);
        StartLevel(level);
    } else if (action == kUnlockAction) {
        CurrencyManager* currency = CurrencyManager::Instance();
        // Payment comes first: when TrySpend refuses, the level stays locked and is not started.
        if (currency && currency->TrySpend(kCoinsId, level.coinsToUnlock)) {
            game_.UnlockLevel(&level);
            StartLevel(level);
        }
    }
}

void LevelFlowController::StartLevel(LevelData& level) {
    // Has to run before activeLevel_ changes, because the request is withdrawn under the previous
    // level's id.
    CancelPendingLoad();
    activeLevel_ = &level;
    LoadManager* loader = LoadManager::Instance();
    const WeakHandle<LevelFlowController> self(this);
    // The loader runs this callback in a later update, not inside LoadLevel, so the id is stored
    // before the answer comes. An id of 0 also means the level was already loaded; the else branch
    // below then reports success.
    loadRequestId_ = loader ? loader->LoadLevel(level,
                                                [self](LevelData*, bool success) {
                                                    if (self) {
                                                        self->OnLevelLoadFinished(success);
                                                    }
                                                })
                            : 0;
    if (loadRequestId_ != 0) {
        isLoadPending_ = true;
        GameEventManager::Announce(GameEventManager::LevelLoadingEvent, {});
    } else {
        // Without a loading manager nothing can load; say at once whether the data is there.
        OnLevelLoadFinished(level.LevelFileData() != nullptr);
    }
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Show(GameManager::GameScreenId);
    }
    CountLevelStartForAds();
}

// While no interstitial could be shown the count keeps growing, so every start tries again.
void LevelFlowController::CountLevelStartForAds() {
    ++levelsSinceInterstitial_;
    // With numLevelsBetweenAds at 3, starts 1 to 3 return here and the 4th asks for an ad.
    if (levelsSinceInterstitial_ <= game_.numLevelsBetweenAds) {
        return;
    }
    MobileAdsManager* ads = MobileAdsManager::Instance();
    if (ads && ads->ShowInterstitialAd()) {
        levelsSinceInterstitial_ = 0;
    }
}

void LevelFlowController::CancelPendingLoad() {
    if (isLoadPending_ && activeLevel_) {
        if (LoadManager* loader = LoadManager::Instance()) {
            loader->Cancel(activeLevel_->Id(), loadRequestId_);
        }
    }
    isLoadPending_ = false;
}

void LevelFlowController::OnLevelLoadFinished(bool success) {
    // Cleared before the announcement, so a listener that starts another level or leaves the
    // screen does not cancel a request already answered.
    isLoadPending_ = false;
    GameEventManager::Announce(GameEventManager::LevelLoadFinishedEvent, {success});
}

void LevelFlowController::OnScreenSwitching(const std::string& fromId) {
    if (fromId == GameManager::GameScreenId && activeLevel_) {
        // Needs activeLevel_ for the id, so the pointer is cleared only afterwards.
        CancelPendingLoad();
        activeLevel_ = nullptr;
    }
}

}  // namespace tessera
