#pragma once

#include <memory>
#include <string>
#include <utility>

#include "levels/LevelFileData.h"
#include "levels/LevelSaveData.h"

namespace tessera {

// One picture of the library: the values its authors set, the id and data path read from its
// level file, its parsed bytes while loaded, and its progress record. One object per picture,
// shared by reference; never copied.
class LevelData {
public:
    LevelData() = default;
    LevelData(const LevelData&) = delete;
    LevelData& operator=(const LevelData&) = delete;

    // Authored: the level file's resource path, the coin award, the lock and its price.
    std::string levelFile;
    int coinsToAward = 0;
    bool locked = false;
    int coinsToUnlock = 0;
    // How demanding the picture is ("easy", "medium", "hard" or "expert"), judged by the library
    // builder from its region count and smallest region; empty when the library does not say.
    std::string difficulty;
    // The regions the library builder counted in the picture; 0 when the library does not say.
    int regionCount = 0;
    // A first finish grants the coin and hint awards. The player's own pictures and level files
    // opened from outside the library earn none: they can be made in seconds and as small as the
    // player likes, so any award for them would be a loop that prints hints.
    bool earnsAwards = true;

    const std::string& Id();
    const std::string& ResourcesPath();
    void ParseLevelFile();
    // For a level file read elsewhere, such as one named on the command line: the id the
    // level's progress is kept under and the resource path of its bytes, as if parsed.
    void SetParsedLevelFile(const std::string& id, std::string resourcesPath);
    // Splits a level file's text at every line feed, trimming nothing. Logs an error naming
    // the file at `path` when the text does not hold exactly two lines; the first two pieces are
    // used regardless.
    static std::pair<std::string, std::string> SplitLevelFile(const std::string& text,
                                                              const std::string& path);
    bool LevelFileParsed() const { return levelFileParsed_; }

    // Fetched once from the registered provider and kept for the rest of the run.
    tessera::LevelSaveData& LevelSaveData();

    tessera::LevelFileData* LevelFileData() const { return levelFileData_.get(); }
    // Progress saved on another picture under this id (its fingerprint differs, or, saved
    // without one, it names regions this picture lacks or is finished with regions blank) is
    // set aside with the provider and cleared, so the picture starts fresh; otherwise the record
    // takes the picture's fingerprint.
    void SetLevelFileData(std::unique_ptr<tessera::LevelFileData> data);

    bool AllRegionsColored();
    bool IsColorComplete(int colorIndex);
    int GetSmallestUncoloredRegion(int colorIndex);
    // The smallest blank region of the colour whose number box is at least seenSize picture
    // pixels across, so that a hint shows one the player can see; when every one is smaller,
    // the largest of them. -1 when the colour has none left.
    int GetHintRegion(int colorIndex, int seenSize);

private:
    void GuardProgress();

    bool levelFileParsed_ = false;
    std::string id_;
    std::string resourcesPath_;
    std::shared_ptr<tessera::LevelSaveData> levelSaveData_;
    std::unique_ptr<tessera::LevelFileData> levelFileData_;
};

}  // namespace tessera
