#include "create/OwnPictureStore.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/JsonWriter.h"
#include "core/SaveValue.h"
#include "engine/runtime/FileReader.h"
#include "engine/runtime/Log.h"

namespace tessera {
namespace {

constexpr const char* kBytesSuffix = "_bytes.bytes";
constexpr const char* kFoundName = "My picture";

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Ids are made here, but the index is a file on disk: one that would name a file outside the
// folder is not a picture of ours.
bool IsSafeId(const std::string& id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::optional<OwnPictureStore::Entry> ReadEntry(const nlohmann::json& item) {
    if (!item.is_object() || !item.contains("id") || !item["id"].is_string()) {
        return std::nullopt;
    }
    OwnPictureStore::Entry entry;
    entry.id = item["id"].get<std::string>();
    if (!IsSafeId(entry.id)) {
        return std::nullopt;
    }
    entry.name = item.value("name", std::string(kFoundName));
    entry.width = item.value("width", 0);
    entry.height = item.value("height", 0);
    entry.colors = item.value("colors", 0);
    return entry;
}

}  // namespace

OwnPictureStore OwnPictureStore::InDataFolder(const std::filesystem::path& dataFolder) {
    return OwnPictureStore(dataFolder / kFolderName);
}

std::string OwnPictureStore::NewId() const {
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    std::string id = "p" + std::to_string(millis);
    for (int n = 2; std::filesystem::exists(folder_ / (id + ".txt")); ++n) {
        id = "p" + std::to_string(millis) + "-" + std::to_string(n);
    }
    return id;
}

FileWriteResult OwnPictureStore::WriteLevel(const std::string& id,
                                            std::span<const std::uint8_t> bytes) const {
    // The bytes first: a level file that exists always has its data.
    const FileWriteResult data = FileWriter::Replace(folder_ / (id + kBytesSuffix), bytes);
    if (!data.Written()) {
        return data;
    }
    return FileWriter::Replace(folder_ / (id + ".txt"), LevelId(id) + "\n" + ResourcePath(id));
}

void OwnPictureStore::RemoveLevel(const std::string& id) const {
    if (!IsSafeId(id)) {
        return;
    }
    std::error_code code;
    std::filesystem::remove(folder_ / (id + ".txt"), code);
    std::filesystem::remove(folder_ / (id + kBytesSuffix), code);
}

std::vector<OwnPictureStore::Entry> OwnPictureStore::FindLevelFiles() const {
    std::vector<Entry> found;
    std::error_code code;
    for (const auto& item : std::filesystem::directory_iterator(folder_, code)) {
        const std::string file = item.path().filename().string();
        if (!EndsWith(file, kBytesSuffix)) {
            continue;
        }
        const std::string id = file.substr(0, file.size() - std::string(kBytesSuffix).size());
        if (IsSafeId(id) && std::filesystem::exists(folder_ / (id + ".txt"))) {
            found.push_back({id, kFoundName});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Entry& a, const Entry& b) { return a.id < b.id; });
    return found;
}

std::vector<OwnPictureStore::Entry> OwnPictureStore::ReadIndex() const {
    const std::filesystem::path file = folder_ / kIndexName;
    std::error_code code;
    if (!std::filesystem::exists(file, code)) {
        return FindLevelFiles();
    }
    std::string error;
    const std::optional<std::string> text =
        FileReader::ReadAll(file, FileReader::kMaxDataBytes, error);
    const nlohmann::json root =
        text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!root.is_object() || !root.contains("pictures") || !root["pictures"].is_array()) {
        Log::Error("[OwnPictures] The index " + file.string() +
                   " cannot be read; listing the pictures found in its folder");
        return FindLevelFiles();
    }
    std::vector<Entry> entries;
    for (const nlohmann::json& item : root["pictures"]) {
        if (std::optional<Entry> entry = ReadEntry(item)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

bool OwnPictureStore::WriteIndex(const std::vector<Entry>& entries) const {
    SaveList pictures;
    for (const Entry& entry : entries) {
        pictures.emplace_back(SaveDictionary{{"id", entry.id},
                                             {"name", entry.name},
                                             {"width", entry.width},
                                             {"height", entry.height},
                                             {"colors", entry.colors}});
    }
    const std::string json = ConvertToJsonString(SaveDictionary{{"pictures", pictures}});
    const FileWriteResult written = FileWriter::Replace(folder_ / kIndexName, json);
    if (!written.Written()) {
        Log::Error("[OwnPictures] " + written.failure);
    }
    return written.Written();
}

}  // namespace tessera
