/*
 * Keeps the window state as JSON between runs, and takes a file whole or not at all. Load() hands
 * the text to Parse(), where one missing or out-of-range number rejects everything, so a window
 * never opens with a mix of saved and default values. Save() writes the same keys that Parse()
 * looks for.
 */
#include "app/program/WindowStateFile.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "core/JsonWriter.h"
#include "core/StateReader.h"
#include "engine/runtime/FileReader.h"
#include "engine/runtime/FileWriter.h"
#include "engine/runtime/JsonReader.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
const std::string kTag = "[WindowStateFile] ";
// The file holds a handful of numbers; anything much larger is not ours.
constexpr std::size_t kLargestFileBytes = 64 * 1024;

// A number within [least, most]; absent, of another kind or outside it gives none.
std::optional<int> Bounded(StateReader& reader, const char* key, int least, int most) {
    int value = 0;
    if (!reader.Read(key, value) || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> Side(StateReader& reader, const char* key) {
    return Bounded(reader, key, WindowStateFile::kSmallestSide, WindowStateFile::kLargestSide);
}

// Screen coordinates may be negative (a display left of the first one), but not absurd.
std::optional<int> Coordinate(StateReader& reader, const char* key) {
    // Both ends count as valid: -32768 to 32768.
    return Bounded(reader, key, -4 * WindowStateFile::kLargestSide,
                   4 * WindowStateFile::kLargestSide);
}

std::optional<WindowState> Parse(const std::string& text) {
    const nlohmann::json json = JsonReader::Parse(text);
    StateReader reader(json);
    const auto width = Side(reader, "width");
    const auto height = Side(reader, "height");
    bool fullscreen = false;
    if (!width || !height || !reader.Read("fullscreen", fullscreen)) {
        return std::nullopt;
    }
    WindowState state{.width = *width, .height = *height, .fullscreen = fullscreen};
    // A position is optional, but half of one is not. With neither key the state has no position;
    // with "x": 40 and no "y", or with an "x" of 40000, the whole file is rejected. Has() is asked
    // separately because Coordinate() gives none for an absent key and a bad value alike.
    const bool placed = reader.Has("x") || reader.Has("y");
    const auto x = Coordinate(reader, "x");
    const auto y = Coordinate(reader, "y");
    if (placed && (!x || !y)) {
        return std::nullopt;
    }
    if (x && y) {
        state.position = WindowState::Position{*x, *y};
    }
    return state;
}
}  // namespace

WindowState WindowStateFile::Load(const std::filesystem::path& file, const WindowState& defaults) {
    std::error_code missing;
    // The link itself is looked at, not its target, so a dangling link counts as present and goes
    // on to the read and its warning. A failed lookup counts as absent and gives the defaults
    // quietly.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, missing))) {
        return defaults;
    }
    std::string error;
    const auto text = FileReader::ReadAll(file, kLargestFileBytes, error);
    const auto state = text ? Parse(*text) : std::nullopt;
    if (!state) {
        // The reason is added only when the read failed; text that was read but rejected by
        // Parse() has none to show.
        Log::Warning(kTag + "The window settings in " + file.string() +
                     " could not be read; the window opens at its default size." +
                     (text ? "" : " " + error));
        return defaults;
    }
    return *state;
}

bool WindowStateFile::Save(const std::filesystem::path& file, const WindowState& state) {
    SaveDictionary json{{"width", state.width}, {"height", state.height}};
    // Both keys are written or neither, the only two forms Parse() accepts.
    if (state.position) {
        json.Set("x", state.position->x);
        json.Set("y", state.position->y);
    }
    json.Set("fullscreen", state.fullscreen);
    const FileWriteResult written = FileWriter::Replace(file, ConvertToJsonString(json));
    if (!written.Written()) {
        Log::Warning(kTag + "The window settings could not be written: " + written.failure);
    }
    return written.Written();
}

}  // namespace tessera
