/*
 * Picks a random picture from the level library and turns it into a house ad: a rendered image, a
 * title and an action that opens the level. Request answers at once when the level's data is
 * present or no load starts; otherwise it parks the callback in pending_ under a request id.
 * OnLoaded later takes that entry out and delivers the ad, while Cancel and the destructor cancel
 * the load instead.
 */
#include "app/views/HouseAdPictures.h"

#include <cctype>
#include <utility>

#include "app/views/FinishedPicture.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "levels/LoadManager.h"

namespace tessera {

namespace {
HouseAdPictures::Library GameLibrary() {
    return {.levels =
                [] {
                    return GameManager::Exists() ? GameManager::Instance()->AllLevels()
                                                 : std::vector<LevelData*>{};
                },
            .open =
                [](LevelData* level) {
                    if (GameManager::Exists()) {
                        GameManager::Instance()->LevelSelected(level);
                    }
                }};
}

bool Unlocked(LevelData& level) {
    return !level.locked || level.LevelSaveData().isUnlocked;
}

// The best group that has any picture: not completed and unlocked, then not completed, then all.
std::vector<LevelData*> Candidates(const std::vector<LevelData*>& levels) {
    std::vector<LevelData*> open;
    std::vector<LevelData*> unfinished;
    for (LevelData* level : levels) {
        if (level->LevelSaveData().isCompleted) {
            continue;
        }
        unfinished.push_back(level);
        if (Unlocked(*level)) {
            open.push_back(level);
        }
    }
    if (!open.empty()) {
        return open;
    }
    // With every level completed this falls back to the full list, so the result is empty only for
    // an empty library.
    return unfinished.empty() ? levels : unfinished;
}
}  // namespace

HouseAdPictures::HouseAdPictures() : HouseAdPictures(GameLibrary(), std::random_device{}()) {}

HouseAdPictures::HouseAdPictures(Library library, std::uint32_t seed)
    : library_(std::move(library)), random_(seed) {}

HouseAdPictures::~HouseAdPictures() {
    for (const auto& [id, pending] : pending_) {
        if (LoadManager::Exists()) {
            LoadManager::Instance()->Cancel(pending.level->Id(), pending.loadRequest);
        }
    }
}

LevelData* HouseAdPictures::Pick() {
    const std::vector<LevelData*> levels =
        library_.levels ? library_.levels() : std::vector<LevelData*>{};
    const std::vector<LevelData*> candidates = Candidates(levels);
    // Has to come before the distribution: its upper bound is inclusive, and size() - 1 would wrap
    // around for an empty list.
    if (candidates.empty()) {
        return nullptr;
    }
    std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
    return candidates[pick(random_)];
}

std::string HouseAdPictures::Title(LevelData& level) {
    std::string title = level.Id();
    // Strips trailing digits and no others: "sea_2_star12" ends up as "Sea 2 star", and an id made
    // up of digits gives an empty title.
    while (!title.empty() && std::isdigit(static_cast<unsigned char>(title.back()))) {
        title.pop_back();
    }
    for (char& c : title) {
        if (c == '_' || c == '-') {
            c = ' ';
        }
    }
    if (!title.empty()) {
        title.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(title.front())));
    }
    return title;
}

// Returns a non-zero id while a load is pending. Zero leaves nothing to cancel: ready has already
// run inside this call, or the library was empty and it will not run.
int HouseAdPictures::Request(int longestSidePixels, Ready ready) {
    LevelData* level = Pick();
    if (!level) {
        return 0;
    }
    const int id = nextRequest_++;
    LoadManager* loader = LoadManager::Exists() ? LoadManager::Instance() : nullptr;
    if (!level->LevelFileData() && loader) {
        // The load may finish after this object is gone, so the callback holds a weak handle and
        // looks its entry up by id.
        const WeakHandle<HouseAdPictures> self(this);
        const int load = loader->LoadLevel(*level, [self, id](LevelData*, bool success) {
            if (self) {
                self.Get()->OnLoaded(id, success);
            }
        });
        if (load != 0) {
            pending_[id] = {level, load, longestSidePixels, std::move(ready)};
            return id;
        }
    }
    if (ready) {
        ready(Make(*level, longestSidePixels));
    }
    return 0;
}

void HouseAdPictures::OnLoaded(int requestId, bool success) {
    const auto found = pending_.find(requestId);
    if (found == pending_.end()) {
        return;
    }
    Pending pending = std::move(found->second);
    // The entry leaves the map before ready runs, so a callback may call Request or Cancel without
    // disturbing it.
    pending_.erase(found);
    // A failed load passes size 0, which makes Make skip the picture; the ad keeps its title and
    // tap action.
    HouseAd ad = Make(*pending.level, success ? pending.longestSide : 0);
    if (pending.ready) {
        pending.ready(std::move(ad));
    }
}

void HouseAdPictures::Cancel(int requestId) {
    const auto found = pending_.find(requestId);
    if (found == pending_.end()) {
        return;
    }
    if (LoadManager::Exists()) {
        LoadManager::Instance()->Cancel(found->second.level->Id(), found->second.loadRequest);
    }
    pending_.erase(found);
}

HouseAd HouseAdPictures::Make(LevelData& level, int longestSide) const {
    HouseAd ad;
    if (const LevelFileData* file = level.LevelFileData(); file && longestSide > 0) {
        ad.picture = FinishedPicture::Render(*file, longestSide);
    }
    ad.title = Title(level);
    // The action copies the open function, so it does not need this object, but it holds a plain
    // pointer: the level must outlive the ad.
    ad.open = [open = library_.open, target = &level] {
        if (open) {
            open(target);
        }
    };
    return ad;
}

}  // namespace tessera
