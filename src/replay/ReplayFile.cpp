#include "replay/ReplayFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include <nlohmann/json.hpp>

#include "core/JsonWriter.h"
#include "core/SaveManager.h"
#include "engine/runtime/JsonReader.h"

namespace tessera {

namespace {
bool WriteAll(int file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

std::string Failure(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}
}  // namespace

std::filesystem::path ReplayFile::FolderPath() {
    return std::filesystem::path(SaveManager::SaveFolderPath()) / "replays";
}

std::filesystem::path ReplayFile::PathFor(const std::string& levelId) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string stem;
    for (const char c : levelId) {
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (kept) {
            stem += c;
        } else {
            stem += '%';
            stem += kHex[byte >> 4];
            stem += kHex[byte & 0xF];
        }
    }
    // An empty id would name a hidden ".json".
    return FolderPath() / ((stem.empty() ? std::string("%") : stem) + ".json");
}

std::string ReplayFile::ToJson(const std::string& levelId, std::span<const int> regions) {
    SaveList order(regions.begin(), regions.end());
    return ConvertToJsonString(
        SaveDictionary{{"level_id", levelId}, {"regions", std::move(order)}});
}

std::optional<std::vector<int>> ReplayFile::Parse(const std::string& text,
                                                  const std::string& levelId) {
    const nlohmann::json node = JsonReader::Parse(text);
    if (!node.is_object()) {
        return std::nullopt;
    }
    const auto id = node.find("level_id");
    const auto regions = node.find("regions");
    if (id == node.end() || !id->is_string() || id->get_ref<const std::string&>() != levelId ||
        regions == node.end() || !regions->is_array()) {
        return std::nullopt;
    }
    std::vector<int> order;
    std::set<int> seen;
    for (const nlohmann::json& region : *regions) {
        if (!region.is_number_integer() || region.get<std::int64_t>() < 0 ||
            region.get<std::int64_t>() > INT32_MAX || !seen.insert(region.get<int>()).second) {
            return std::nullopt;
        }
        order.push_back(region.get<int>());
    }
    return order;
}

std::string ReplayFile::WriteAtomically(const std::filesystem::path& path,
                                        std::span<const std::uint8_t> bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const std::filesystem::path temporary =
        path.parent_path() /
        ("." + path.filename().string() + ".part-" + std::to_string(::getpid()));
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        return Failure("Could not create", temporary);
    }
    std::string failure;
    if (!WriteAll(file, bytes) || ::fsync(file) != 0) {
        failure = Failure("Could not write", temporary);
    }
    if (::close(file) != 0 && failure.empty()) {
        failure = Failure("Could not close", temporary);
    }
    if (failure.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = Failure("Could not rename over", path);
    }
    if (!failure.empty()) {
        ::unlink(temporary.c_str());
    }
    return failure;
}

}  // namespace tessera
