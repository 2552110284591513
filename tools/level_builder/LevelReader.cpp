/*
 * Turns a level on disk into the Level structure the tools work on. ReadFile loads the file and
 * looks at its extension: a level text file is parsed, its resources path is checked and resolved,
 * and the bytes file it points to is read by a second call. Bytes go to Read, which runs the
 * game's parser and copies the result across, noting how much of the input was consumed.
 */
#include "level_builder/LevelReader.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/runtime/FileReader.h"
#include "engine/runtime/Resources.h"
#include "level_builder/LevelTextFile.h"
#include "levels/LevelBytesParser.h"

namespace tessera {
namespace {

// Clamps before scaling so out-of-range components cannot wrap around in the byte: 1.7 gives 255,
// and 0.5 gives 127.5, rounded to 128.
std::uint8_t ToByte(float component) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

bool ReadAll(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
             std::string& error) {
    const std::optional<std::string> content =
        FileReader::ReadAll(path, FileReader::kMaxDataBytes, error);
    if (!content) {
        return false;
    }
    bytes.assign(content->begin(), content->end());
    return true;
}

// "Pictures/cat01" next to ".../resources/Pictures/cat01.txt" lives in ".../resources".
std::filesystem::path BytesFileFor(const std::filesystem::path& levelFile,
                                   const std::string& resourcesPath) {
    std::filesystem::path root = levelFile.parent_path();
    const std::filesystem::path relative(resourcesPath);
    // Climbs one folder for each part of the resources path except the last, which names the file
    // itself. "Pictures/cat01" climbs once and "cat01" not at all, undoing the folders that
    // LevelFiles::LevelFilePath adds.
    for (auto it = relative.begin(); it != relative.end(); ++it) {
        if (std::next(it) != relative.end()) {
            root = root.parent_path();
        }
    }
    return root / (resourcesPath + "_bytes.bytes");
}

}  // namespace

bool LevelReader::Read(std::span<const std::uint8_t> bytes, Loaded& out, std::string& error) {
    LevelFileData data;
    LevelBytesParser parser(bytes);
    if (!parser.Parse(data, error)) {
        return false;
    }
    // Reached only after a successful parse, so a failed one leaves `out` as it was. The two sizes
    // are kept apart so LevelValidator can report bytes left over after the parsed data.
    out.fileBytes = bytes.size();
    out.parsedBytes = parser.Position();
    Level& level = out.level;
    // Reset first, because the loops below append and a reused `out` would keep its old colours
    // and regions.
    level = Level{};
    level.width = data.width;
    level.height = data.height;
    for (const Color& color : data.colors) {
        level.colors.push_back(Rgb{ToByte(color.r), ToByte(color.g), ToByte(color.b)});
    }
    for (const RegionData& source : data.regions) {
        LevelRegion region;
        region.colorIndex = source.colorIndex;
        region.minX = source.bounds.minX;
        region.minY = source.bounds.minY;
        region.maxX = source.bounds.maxX;
        region.maxY = source.bounds.maxY;
        region.numberX = source.numberX;
        region.numberY = source.numberY;
        region.numberSize = source.numberSize;
        // Vertices stay relative to the region's minimum corner; the painter and the validator add
        // it back.
        for (const Vector2& v : source.vertices) {
            region.vertices.push_back(LevelVertex{v.x, v.y});
        }
        region.triangles.assign(source.triangles.begin(), source.triangles.end());
        level.regions.push_back(std::move(region));
    }
    return true;
}

bool LevelReader::ReadFile(const std::filesystem::path& path, Loaded& out, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadAll(path, bytes, error)) {
        return false;
    }
    if (path.extension() == ".txt") {
        LevelTextFile levelFile;
        if (!LevelTextFile::Parse(std::string(bytes.begin(), bytes.end()), levelFile, error)) {
            error = path.string() + ": " + error;
            return false;
        }
        // The game refuses such a path, so the tools must not follow it either.
        if (!Resources::StaysInsideRoot(levelFile.resourcesPath)) {
            error = path.string() + ": the resources path \"" + levelFile.resourcesPath +
                    "\" is absolute or leaves the resources folder";
            return false;
        }
        // The resolved name ends in ".bytes", so this second call takes the branch below and the
        // recursion stops there.
        return ReadFile(BytesFileFor(path, levelFile.resourcesPath), out, error);
    }
    if (!Read(bytes, out, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace tessera
