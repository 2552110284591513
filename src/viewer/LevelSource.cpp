/*
 * Turns the viewer's argument into a LevelData with its parsed bytes attached. Open prefers an
 * existing file on disk and otherwise treats the argument as a resource. Both routes locate the
 * bytes that belong to the level and finish in Attach, which parses them; a failure on either
 * route yields null.
 */
#include "viewer/LevelSource.h"

#include "engine/runtime/FileReader.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Resources.h"
#include "levels/LevelBytesParser.h"

namespace tessera::viewer {

namespace {
constexpr const char* kBytesSuffix = "_bytes";
constexpr const char* kShippedFolder = "Pictures/";

// "glass07_bytes.bytes" belongs to the level file "glass07.txt".
std::filesystem::path LevelFileOf(const std::filesystem::path& bytesFile) {
    // Only the last extension is dropped, and a name without the suffix is kept whole:
    // "glass07.bytes" also leads to "glass07.txt".
    std::string stem = bytesFile.stem().string();
    if (stem.ends_with(kBytesSuffix)) {
        stem.resize(stem.size() - std::string(kBytesSuffix).size());
    }
    return bytesFile.parent_path() / (stem + ".txt");
}
}  // namespace

std::unique_ptr<LevelData> LevelSource::Open(const std::string& argument) {
    const std::filesystem::path path(argument);
    std::error_code error;
    // The overload with an error code does not throw, so a path that cannot be examined falls
    // through to the resource lookup.
    if (std::filesystem::is_regular_file(path, error)) {
        return OpenFile(path);
    }
    const bool isPath = argument.find('/') != std::string::npos;
    // A bare "glass07" becomes "Pictures/glass07", while an argument with a slash is used as
    // given.
    return OpenResource(isPath ? argument : kShippedFolder + argument);
}

std::unique_ptr<LevelData> LevelSource::OpenResource(const std::string& levelFile) {
    auto level = std::make_unique<LevelData>();
    level->levelFile = levelFile;
    if (level->ResourcesPath().empty()) {
        return nullptr;
    }
    auto bytes = Resources::Load<TextAsset>(level->ResourcesPath() + kBytesSuffix);
    if (!bytes) {
        Log::Error("[LevelSource] No level bytes at " + level->ResourcesPath() + kBytesSuffix);
        return nullptr;
    }
    return Attach(*level, bytes->Bytes(), bytes->Name()) ? std::move(level) : nullptr;
}

std::unique_ptr<LevelData> LevelSource::OpenFile(const std::filesystem::path& file) {
    const bool isBytes = file.extension() == ".bytes";
    const std::filesystem::path levelFile = isBytes ? LevelFileOf(file) : file;
    // A bare file name has an empty parent path, so the current directory stands in.
    const std::filesystem::path folder =
        levelFile.parent_path().empty() ? std::filesystem::path(".") : levelFile.parent_path();
    // Nothing here puts the former root back, so a failed open also leaves it at this folder.
    Resources::SetRoot(folder);
    auto level = std::make_unique<LevelData>();
    // The folder is now the root, so the level is named by its stem alone: "art/glass07.txt" gives
    // "glass07".
    level->levelFile = levelFile.stem().string();
    std::filesystem::path bytesFile = file;
    if (!isBytes) {
        // The game would refuse such a level, so the viewer does not show it either.
        if (!Resources::StaysInsideRoot(level->ResourcesPath())) {
            Log::Error("[LevelSource] " + levelFile.string() + ": the resources path \"" +
                       level->ResourcesPath() + "\" is absolute or leaves the resources folder");
            return nullptr;
        }
        // The level file names its bytes by resource path; on disk they sit beside it.
        const std::filesystem::path resourcesPath(level->ResourcesPath());
        // Only the last part of the resource path counts: "Pictures/glass07" is read from
        // "glass07_bytes.bytes" in the level file's folder.
        bytesFile = folder / (resourcesPath.filename().string() + kBytesSuffix + ".bytes");
    }
    std::string error;
    const auto bytes = FileReader::ReadAll(bytesFile, FileReader::kMaxDataBytes, error);
    if (!bytes) {
        Log::Error("[LevelSource] Cannot read level bytes: " + error);
        return nullptr;
    }
    // The span only views the buffer held by bytes, which is released when this function returns.
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                             bytes->size());
    return Attach(*level, data, bytesFile.string()) ? std::move(level) : nullptr;
}

bool LevelSource::Attach(LevelData& level, std::span<const std::uint8_t> bytes,
                         const std::string& source) {
    // Parsing fills a separate object, so the level receives file data only after the whole parse
    // has succeeded.
    auto data = std::make_unique<LevelFileData>();
    std::string error;
    if (!LevelBytesParser::Parse(bytes, *data, error)) {
        Log::Error("[LevelSource] " + source + ": " + error);
        return false;
    }
    level.SetLevelFileData(std::move(data));
    return true;
}

}  // namespace tessera::viewer
