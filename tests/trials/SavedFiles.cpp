/*
 * Reads the game's files back for the trials: Read unscrambles and parses one save, while Contents
 * takes a raw snapshot of a folder that can be compared with a later one.
 */
#include "SavedFiles.h"

#include <fstream>
#include <sstream>

#include "core/SaveManager.h"
#include "core/Scrambler.h"

namespace tessera::testing {

namespace {
std::optional<std::string> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file inserts nothing and sets failbit on text, but str() still gives an empty
    // string, distinct from the nullopt of a file that cannot be opened.
    text << in.rdbuf();
    return text.str();
}
}  // namespace

std::optional<nlohmann::json> SavedFiles::Read(const std::filesystem::path& file) {
    std::error_code ignored;
    const std::optional<std::string> text =
        std::filesystem::is_regular_file(file, ignored) ? Bytes(file) : std::nullopt;
    if (!text) {
        return std::nullopt;
    }
    // With exceptions off, malformed text comes back as a discarded value.
    nlohmann::json root =
        nlohmann::json::parse(EncryptDecrypt(*text, SaveManager::encryptionKey), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return std::nullopt;
    }
    return root;
}

std::map<std::string, std::string> SavedFiles::Contents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored)) {
        return contents;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        // Folders get an entry too, so even an empty one shows up in a comparison.
        contents[name] = entry.is_regular_file() ? Bytes(entry.path()).value_or("?") : "<dir>";
    }
    return contents;
}

}  // namespace tessera::testing
