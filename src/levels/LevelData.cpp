/*
 * Ties a level to its id, its saved progress and its loaded picture. The id comes from the level
 * file, read on first need, and the save record is then fetched under that id and kept. When a
 * picture is set, GuardProgress compares it with the record before the progress is used, so
 * colours saved for another picture do not land on this one. The region queries then combine the
 * picture's regions with the record's coloured ids, and need a picture to be set first.
 */
#include "levels/LevelData.h"

#include <climits>
#include <tuple>
#include <vector>

#include "core/TextEncoding.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Resources.h"
#include "levels/LevelSaveDataProvider.h"
#include "levels/PictureFingerprint.h"

namespace tessera {

namespace {
// Gives at least one piece, even for empty text, and keeps empty ones: "a\nb\n" gives "a", "b" and
// "". A final line feed therefore counts as a third piece in SplitLevelFile.
std::vector<std::string> SplitAtLineFeeds(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // At the last piece end is npos; the length is then far too large, and substr cuts it at
        // the end of the text.
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

// The id keys the level's progress in a JSON save, which holds only well-formed text, and sets of
// ids are saved joined with ';'. An id that breaks either would be saved as something else and
// never match again, so those bytes are read as the replacement character.
std::string UsableId(const std::string& id) {
    std::string usable;
    for (const char c : ToWellFormedUtf8(id)) {
        // Testing single bytes is enough, because in UTF-8 the byte of ';' never occurs inside a
        // longer character.
        if (c == ';') {
            AppendUtf8(usable, kReplacementCharacter);
        } else {
            usable.push_back(c);
        }
    }
    return usable;
}

std::string OutOfBounds(const char* operation, const char* argument, const char* list, int index,
                        std::size_t size) {
    return std::string("[LevelData] ") + operation + " | Given " + argument + " (" +
           std::to_string(index) + ") is out of bounds for the " + list + " list of size " +
           std::to_string(size) + ".";
}
}  // namespace

const std::string& LevelData::Id() {
    if (!levelFileParsed_) {
        ParseLevelFile();
    }
    return id_;
}

const std::string& LevelData::ResourcesPath() {
    if (!levelFileParsed_) {
        ParseLevelFile();
    }
    return resourcesPath_;
}

void LevelData::ParseLevelFile() {
    // Set before the load, so a missing file is looked for and logged once, not on each call of Id
    // or ResourcesPath.
    levelFileParsed_ = true;
    auto text = Resources::Load<TextAsset>(levelFile);
    if (!text) {
        // Without its file the level has no id or path; it can never load and matches no save.
        Log::Error("[LevelData] ParseLevelFile | Level file not found: " + levelFile);
        return;
    }
    std::string id;
    // The raw id goes into a local first, so that it can be compared with the usable one and a
    // change reported.
    std::tie(id, resourcesPath_) = SplitLevelFile(text->Text(), levelFile);
    id_ = UsableId(id);
    if (id_ != id) {
        Log::Warning("[LevelData] ParseLevelFile | The id in " + levelFile +
                     " is not well-formed text or holds a ';'; it is read as \"" + id_ + "\"");
    }
}

// Takes parts that are already split and keeps the level file from being read later. Call it
// before LevelSaveData, whose record stays the one fetched under the earlier id.
void LevelData::SetParsedLevelFile(const std::string& id, std::string resourcesPath) {
    levelFileParsed_ = true;
    id_ = UsableId(id);
    resourcesPath_ = std::move(resourcesPath);
}

std::pair<std::string, std::string> LevelData::SplitLevelFile(const std::string& text,
                                                              const std::string& path) {
    std::vector<std::string> pieces = SplitAtLineFeeds(text);
    if (pieces.size() != 2) {
        Log::Error("[LevelData] ParseLevelFile | The level file " + path +
                   " should be two lines, the level id and the resources path, with no line "
                   "feed after the path; it has " +
                   std::to_string(pieces.size()) + (pieces.size() == 1 ? " piece" : " pieces") +
                   " between line feeds" +
                   (pieces.size() > 2 ? ", and the first two are used"
                                      : ", so the level has no data to load"));
    }
    return {pieces[0], pieces.size() > 1 ? pieces[1] : std::string()};
}

// The provider is asked once. Later calls return the same record, so a change made through the
// reference is seen by the region queries.
tessera::LevelSaveData& LevelData::LevelSaveData() {
    if (!levelSaveData_) {
        levelSaveData_ = LevelSaveDataProvider::Current().GetLevelSaveData(Id());
    }
    return *levelSaveData_;
}

// Takes ownership of the picture. Null removes the current one and leaves the progress alone, as
// there is nothing to compare it with.
void LevelData::SetLevelFileData(std::unique_ptr<tessera::LevelFileData> data) {
    levelFileData_ = std::move(data);
    if (levelFileData_) {
        GuardProgress();
    }
}

// A record that carries a fingerprint is compared by it alone. One without is judged by signs that
// it cannot belong here: region ids that do not exist, or a finish with blank regions.
void LevelData::GuardProgress() {
    tessera::LevelSaveData& record = LevelSaveData();
    const std::string fingerprint = PictureFingerprint(*levelFileData_);
    const std::size_t regionCount = levelFileData_->regions.size();
    // The emptiness test must come first, since begin and rbegin may not be read on an empty set.
    // The set is ordered, so its two ends cover the rest: with 40 regions the ids run from 0 to
    // 39, and a highest id of 40 is outside.
    const bool outside = !record.coloredRegions.empty() &&
                         (*record.coloredRegions.begin() < 0 ||
                          static_cast<std::size_t>(*record.coloredRegions.rbegin()) >= regionCount);
    // A finished picture has every region coloured, so a finish that leaves some blank was
    // made on another one.
    const bool unfinished = record.isCompleted && !AllRegionsColored();
    const bool stale =
        record.picture.empty() ? outside || unfinished : record.picture != fingerprint;
    if (stale) {
        Log::Warning("[LevelData] SetLevelFileData | The progress of \"" + Id() +
                     "\" was made on another picture under this id; it is kept aside and the "
                     "picture starts fresh");
        // Must come before ClearProgress, while the old progress is still there to be set aside.
        LevelSaveDataProvider::Current().SetAsideProgress(Id());
        record.ClearProgress();
    }
    // Stored for an accepted record too, so one that had no fingerprint is compared exactly next
    // time.
    record.picture = fingerprint;
}

bool LevelData::AllRegionsColored() {
    if (!levelFileData_) {
        Log::Error("[LevelData] AllRegionsColored | LevelFileData has not been loaded.");
        return false;
    }
    const auto& colored = LevelSaveData().coloredRegions;
    for (const RegionData& region : levelFileData_->regions) {
        // Regions with a negative colour index cannot be coloured and do not hold up the finish.
        if (region.colorIndex >= 0 && !colored.contains(region.id)) {
            return false;
        }
    }
    return true;
}

bool LevelData::IsColorComplete(int colorIndex) {
    if (!levelFileData_) {
        Log::Error("[LevelData] IsColorRegionComplete | LevelFileData has not been loaded.");
        return false;
    }
    const auto& regions = levelFileData_->regions;
    if (colorIndex < 0 || static_cast<std::size_t>(colorIndex) >= regions.size()) {
        Log::Error(
            OutOfBounds("IsColorComplete", "colorIndex", "regions", colorIndex, regions.size()));
        return false;
    }
    // One blank region of the colour settles the answer. A colour that no region uses counts as
    // complete.
    const auto& colored = LevelSaveData().coloredRegions;
    for (const RegionData& region : regions) {
        if (region.colorIndex == colorIndex && !colored.contains(region.id)) {
            return false;
        }
    }
    return true;
}

int LevelData::GetSmallestUncoloredRegion(int colorIndex) {
    if (!levelFileData_) {
        Log::Error("[LevelData] GetRandomUncoloredRegion | LevelFileData has not been loaded.");
        return -1;
    }
    const auto& regions = levelFileData_->regions;
    if (colorIndex < 0 || static_cast<std::size_t>(colorIndex) >= regions.size()) {
        Log::Error(OutOfBounds("GetRandomUncoloredRegion", "colorRegionIndex", "colorRegions",
                               colorIndex, regions.size()));
        return -1;
    }
    const auto& colored = LevelSaveData().coloredRegions;
    // The result is a position in the regions list, or -1 when nothing of this colour is blank.
    // The strict comparison below keeps the first of equally small regions.
    int best = -1;
    int smallest = INT_MAX;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const RegionData& region = regions[i];
        if (region.colorIndex == colorIndex && !colored.contains(region.id) &&
            region.numberSize < smallest) {
            best = static_cast<int>(i);
            smallest = region.numberSize;
        }
    }
    return best;
}

// Picks the smallest blank region whose number size is at least seenSize, or the largest blank one
// if none reaches it. With sizes 4, 9 and 15, a seenSize of 8 gives the 9 and a seenSize of 20
// gives the 15.
int LevelData::GetHintRegion(int colorIndex, int seenSize) {
    // This call also checks that a picture is set and the colour is in range, so the code after
    // the test may use levelFileData_ freely.
    const int smallest = GetSmallestUncoloredRegion(colorIndex);
    if (smallest < 0) {
        return -1;
    }
    const auto& regions = levelFileData_->regions;
    const auto& colored = LevelSaveData().coloredRegions;
    int seen = -1;
    // Starts from a region known to be blank and of this colour, so the fallback is valid from the
    // first comparison on.
    int largest = smallest;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const RegionData& region = regions[i];
        if (region.colorIndex != colorIndex || colored.contains(region.id)) {
            continue;
        }
        if (region.numberSize >= seenSize &&
            (seen < 0 || region.numberSize < regions[seen].numberSize)) {
            seen = static_cast<int>(i);
        }
        if (region.numberSize > regions[largest].numberSize) {
            largest = static_cast<int>(i);
        }
    }
    return seen >= 0 ? seen : largest;
}

}  // namespace tessera
