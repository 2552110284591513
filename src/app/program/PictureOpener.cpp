#include "app/program/PictureOpener.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "create/OwnPictures.h"
#include "engine/runtime/FileReader.h"
#include "engine/runtime/Resources.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"

namespace tessera {

namespace {
namespace fs = std::filesystem;

constexpr const char* kBytesSuffix = "_bytes";
constexpr const char* kBytesExtension = ".bytes";
// Enough to recognise an id in a message; a file's whole first line could be any size.
constexpr std::size_t kMostQuotedBytes = 48;

// A level file on disk as its two lines say, and the data file that sits beside it.
struct LevelFileOnDisk {
    fs::path levelFile;
    std::string id;
    fs::path bytesFile;
};

std::string WithoutCarriageReturn(std::string line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

// Printable ASCII as it is, every other byte as \xNN, cut short with "...": text from a file
// may hold anything, and a message is read on a terminal.
std::string Quoted(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kMostQuotedBytes; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out.push_back(static_cast<char>(byte));
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    return text.size() > kMostQuotedBytes ? out + "..." : out;
}

// "glass07_bytes.bytes" belongs to the level file "glass07.txt".
fs::path LevelFileOf(const fs::path& file) {
    if (file.extension() != kBytesExtension) {
        return file;
    }
    std::string stem = file.stem().string();
    if (stem.ends_with(kBytesSuffix)) {
        stem.resize(stem.size() - std::string(kBytesSuffix).size());
    }
    return file.parent_path() / (stem + ".txt");
}

std::optional<LevelFileOnDisk> ReadLevelFile(const fs::path& named, std::string& error) {
    LevelFileOnDisk found{LevelFileOf(named), {}, {}};
    const std::optional<std::string> text =
        FileReader::ReadAll(found.levelFile, PictureOpener::kMaxLevelFileBytes, error);
    if (!text) {
        return std::nullopt;
    }
    const std::size_t feed = text->find('\n');
    found.id = WithoutCarriageReturn(text->substr(0, feed));
    if (found.id.empty()) {
        error = "cannot read a picture id from " + named.string();
        return std::nullopt;
    }
    // The level file names its data by resource path; on disk it sits beside the level file.
    const std::string path =
        feed == std::string::npos
            ? std::string()
            : WithoutCarriageReturn(text->substr(feed + 1, text->find('\n', feed + 1) - feed - 1));
    const fs::path dataName = fs::path(path).filename();
    if (named.extension() == kBytesExtension) {
        found.bytesFile = named;
    } else if (!dataName.empty()) {
        found.bytesFile =
            found.levelFile.parent_path() / (dataName.string() + kBytesSuffix + kBytesExtension);
    }
    return found;
}

bool IsSameFile(const fs::path& a, const std::optional<fs::path>& b) {
    std::error_code failure;
    return b && fs::equivalent(a, *b, failure);
}

// Only "<name>_bytes.bytes" loads as the data of a level.
bool HasData(const LevelFileOnDisk& file) {
    std::error_code failure;
    return file.bytesFile.stem().string().ends_with(kBytesSuffix) &&
           fs::is_regular_file(file.bytesFile, failure);
}

std::vector<LevelData*> ListedLevels(GameManager& game) {
    std::vector<LevelData*> levels = game.AllLevels();
    if (OwnPictures* own = OwnPictures::Exists() ? OwnPictures::Instance() : nullptr) {
        levels.insert(levels.end(), own->Levels().begin(), own->Levels().end());
    }
    return levels;
}

LevelData* FindLevel(const std::vector<LevelData*>& levels, const std::string& idOrPath) {
    for (LevelData* level : levels) {
        if (level->levelFile == idOrPath || level->Id() == idOrPath) {
            return level;
        }
    }
    return nullptr;
}

// A listed picture of that id, when the file is its own or names it without data of its own.
LevelData* ListedPictureOf(const std::vector<LevelData*>& levels, const LevelFileOnDisk& file) {
    for (LevelData* level : levels) {
        if (level->Id() == file.id &&
            (!HasData(file) || IsSameFile(file.levelFile, Resources::Resolve(level->levelFile)))) {
            return level;
        }
    }
    return nullptr;
}

// Each level file's folder gets a mount of its own, so that levels opened from two folders in
// one run both keep their data.
LevelData* AddUnlisted(GameManager& game, const LevelFileOnDisk& file) {
    static int mounted = 0;
    const std::string folder = PictureOpener::kUnlistedFolder + std::to_string(++mounted);
    Resources::Mount(folder, fs::absolute(file.bytesFile).parent_path());
    std::string data = file.bytesFile.stem().string();
    data.resize(data.size() - std::string(kBytesSuffix).size());
    auto level = std::make_unique<LevelData>();
    level->SetParsedLevelFile(PictureOpener::kUnlistedIdPrefix + file.id, folder + "/" + data);
    level->earnsAwards = false;
    return game.AddUnlistedLevel(std::move(level));
}
}  // namespace

LevelData* PictureOpener::Find(GameManager& game, const std::string& picture, std::string& error) {
    const std::vector<LevelData*> levels = ListedLevels(game);
    std::error_code failure;
    if (!fs::is_regular_file(picture, failure)) {
        if (LevelData* level = FindLevel(levels, picture)) {
            return level;
        }
        error = "no picture \"" + picture + "\" in the library and no such level file";
        return nullptr;
    }
    const std::optional<LevelFileOnDisk> file = ReadLevelFile(picture, error);
    if (!file) {
        return nullptr;
    }
    if (LevelData* level = ListedPictureOf(levels, *file)) {
        return level;
    }
    if (!HasData(*file)) {
        error = picture + " is the picture \"" + Quoted(file->id) +
                "\", which the library does not list";
        return nullptr;
    }
    return AddUnlisted(game, *file);
}

void PictureOpener::OnStart() {
    if (level && GameManager::Exists()) {
        GameManager::Instance()->StartLevel(level);
    }
}

}  // namespace tessera
