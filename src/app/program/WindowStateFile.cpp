#include "app/program/WindowStateFile.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "core/JsonWriter.h"
#include "engine/runtime/FileReader.h"
#include "engine/runtime/FileWriter.h"
#include "engine/runtime/JsonReader.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
const std::string kTag = "[WindowStateFile] ";
// The file holds a handful of numbers; anything much larger is not ours.
constexpr std::size_t kLargestFileBytes = 64 * 1024;

std::optional<int> Side(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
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
    std::error_code missing;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, missing))) {
        return defaults;
    }
    std::string error;
    const auto text = FileReader::ReadAll(file, kLargestFileBytes, error);
    const auto state = text ? Parse(*text) : std::nullopt;
    if (!state) {
        Log::Warning(kTag + "The window settings in " + file.string() +
                     " could not be read; the window opens at its default size." +
                     (text ? "" : " " + error));
        return defaults;
    }
    return *state;
}

bool WindowStateFile::Save(const std::filesystem::path& file, const WindowState& state) {
    SaveDictionary json{{"width", state.width}, {"height", state.height}};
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
