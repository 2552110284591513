/*
 * Finds the folder by trying sources in order, where an empty optional means that a source has no
 * usable answer. An environment variable comes first; after that nothing is tried without an
 * absolute HOME. ReadUserDirs supplies the settings text, FromUserDirs picks the line and
 * ParseValue turns its value into a path.
 */
#include "engine/runtime/PicturesFolder.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/runtime/FileReader.h"

namespace tessera {
namespace {

constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
constexpr std::string_view kHome = "$HOME";
// user-dirs.dirs is a few lines; anything larger is not one.
constexpr std::size_t kMaxUserDirsBytes = 64 * 1024;

// Unset, empty and relative values all count as absent.
std::optional<std::filesystem::path> AbsoluteVariable(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value || !std::filesystem::path(value).is_absolute()) {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

std::string ReadUserDirs(const std::filesystem::path& home) {
    const auto config = AbsoluteVariable("XDG_CONFIG_HOME");
    // The error text is dropped: an unreadable file becomes empty text, in which no key is found.
    std::string error;
    return FileReader::ReadAll((config ? *config : home / ".config") / "user-dirs.dirs",
                               kMaxUserDirsBytes, error)
        .value_or("");
}

std::optional<std::filesystem::path> ParseValue(std::string_view value,
                                                const std::filesystem::path& home) {
    // The size check keeps a lone quote from passing as both the opening and the closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
        return std::nullopt;
    }
    value = value.substr(1, value.size() - 2);
    if (value.starts_with(kHome)) {
        // Joining an absolute path would discard home, so the leading slash goes: $HOME/Art with
        // home /home/player gives /home/player/Art.
        const std::filesystem::path below =
            std::filesystem::path(std::string(value.substr(kHome.size()))).relative_path();
        return below.empty() ? home : home / below;
    }
    const std::filesystem::path folder{std::string(value)};
    return folder.is_absolute() ? std::optional(folder) : std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> PicturesFolder::FromUserDirs(
    std::string_view text, const std::filesystem::path& home) {
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        std::string_view trimmed(line);
        while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t')) {
            trimmed.remove_prefix(1);
        }
        // getline removes only the newline, so a line ending in CRLF keeps its \r, which would
        // hide the closing quote from ParseValue.
        while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\r')) {
            trimmed.remove_suffix(1);
        }
        if (trimmed.starts_with(kKey)) {
            // The first line with the key decides, even when its value is refused.
            return ParseValue(trimmed.substr(kKey.size()), home);
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> PicturesFolder::Path() {
    if (auto pictures = AbsoluteVariable("XDG_PICTURES_DIR")) {
        return pictures;
    }
    const auto home = AbsoluteVariable("HOME");
    if (!home) {
        return std::nullopt;
    }
    if (auto pictures = FromUserDirs(ReadUserDirs(*home), *home)) {
        return pictures;
    }
    return *home / "Pictures";
}

}  // namespace tessera
