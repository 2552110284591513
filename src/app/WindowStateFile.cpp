/*
 * Keeps the window's size, optional position and fullscreen flag in a small JSON file between
 * runs. Loading is all or nothing: one bad field makes Parse return nothing, and Load then falls
 * back to the caller's defaults as a whole, with a warning. Save writes the same keys that Parse
 * reads, so the two must change together.
 */
#include "app/WindowStateFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>

#include "core/JsonWriter.h"
#include "engine/runtime/JsonReader.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
const std::string kTag = "[WindowStateFile] ";

std::optional<int> Side(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    // The value is read as 64 bits and range-checked before it is narrowed; 4294968096 cut
    // straight to 32 bits would pass as 800. Fractions and quoted numbers were already turned away
    // above.
    const auto value = it->get<std::int64_t>();
    if (value < WindowStateFile::kSmallestSide || value > WindowStateFile::kLargestSide) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Screen coordinates may be negative (a display left of the first one), but not absurd.
std::optional<int> Coordinate(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    const auto value = it->get<std::int64_t>();
    if (value < -4 * WindowStateFile::kLargestSide || value > 4 * WindowStateFile::kLargestSide) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<WindowState> Parse(const std::string& text) {
    const nlohmann::json json = JsonReader::Parse(text);
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto width = Side(json, "width");
    const auto height = Side(json, "height");
    const auto fullscreen = json.find("fullscreen");
    if (!width || !height || fullscreen == json.end() || !fullscreen->is_boolean()) {
        return std::nullopt;
    }
    WindowState state{.width = *width, .height = *height, .fullscreen = fullscreen->get<bool>()};
    // The position is optional, but only as a pair. With neither key the state has no position;
    // with "x" alone, or with one coordinate out of range, the whole file is rejected rather than
    // half used.
    const bool placed = json.contains("x") || json.contains("y");
    const auto x = Coordinate(json, "x");
    const auto y = Coordinate(json, "y");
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
    std::error_code error;
    // A missing file, as on a first run, gives the defaults without a warning; so does a check
    // that fails, since the error is not examined.
    if (!std::filesystem::exists(file, error)) {
        return defaults;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Copying through the buffer leaves the state of `in` alone, so this test catches a file that
    // could not be opened, and Parse judges the content.
    const auto state = in ? Parse(text.str()) : std::nullopt;
    if (!state) {
        Log::Warning(kTag + "The window settings in " + file.string() +
                     " could not be read; the window opens at its default size.");
        return defaults;
    }
    return *state;
}

// Written beside the old file and moved over it, so a run stopped mid-write leaves the old one.
bool WindowStateFile::Save(const std::filesystem::path& file, const WindowState& state) {
    SaveDictionary json{{"width", state.width}, {"height", state.height}};
    if (state.position) {
        json.Set("x", state.position->x);
        json.Set("y", state.position->y);
    }
    json.Set("fullscreen", state.fullscreen);
    std::error_code error;
    // The error is not read here: a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(file.parent_path(), error);
    // The suffix is appended to the full name, "window.json" becoming "window.json.tmp", which
    // keeps both files in one folder so the rename need not cross file systems.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ConvertToJsonString(json);
        // Flushing brings out write errors while the old file is still untouched. The end of this
        // block then closes the stream, which must happen before the rename because Windows may
        // refuse to move an open file.
        if (!out.flush()) {
            Log::Warning(kTag + "The window settings could not be written to " + file.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        Log::Warning(kTag + "The window settings could not be written to " + file.string() + ": " +
                     error.message());
        // Removal reuses `error`, so the message has to be logged first.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace tessera
