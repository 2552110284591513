/*
 * Keeps each picture as a pair of files plus a JSON index over all of them, and still lists the
 * pictures when the index is damaged. A new picture takes its id from NewId, its files from
 * WriteLevel and its entry from WriteIndex. ReadIndex merges the index with the pairs found in the
 * folder. It sets keepIndexCopy_ when something could not be read, and the next WriteIndex then
 * copies the old index before replacing it, so reading has to come before writing.
 */
#include "create/OwnPictureStore.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/AsideFile.h"
#include "core/JsonWriter.h"
#include "core/SaveValue.h"
#include "engine/runtime/FileReader.h"
#include "engine/runtime/JsonReader.h"
#include "engine/runtime/Log.h"

namespace tessera {
namespace {

constexpr const char* kBytesSuffix = "_bytes.bytes";
// Used when the index gives no name; the files alone cannot supply one, as the level file holds
// just an id and a path.
constexpr const char* kFoundName = "My picture";

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Ids are made here, but the index is a file on disk: one that would name a file outside the
// folder is not a picture of ours.
bool IsSafeId(const std::string& id) {
    // Neither dots nor slashes pass, so "../x" is refused, while "p1700000000000-2" as NewId makes
    // it is accepted.
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// A field that is absent keeps its default; one of the wrong kind too, and is reported.
class EntryReader {
public:
    EntryReader(const nlohmann::json& item, std::string where)
        : item_(item), where_(std::move(where)) {}

    bool Whole() const { return whole_; }

    void Read(const char* key, std::string& field) {
        if (const nlohmann::json* value = Find(key, &nlohmann::json::is_string, "a text")) {
            field = value->get<std::string>();
        }
    }
    void Read(const char* key, int& field) {
        if (const nlohmann::json* value = Find(key, &IsSize, "a whole number from 0 up")) {
            field = value->get<int>();
        }
    }
    void Skip(const std::string& why) {
        Log::Warning("[OwnPictures] " + where_ + " " + why + "; skipped");
        whole_ = false;
    }

private:
    // A negative or fractional number is not held as unsigned; 3000000000 is, but it exceeds the
    // largest int and get<int>() would narrow it.
    static bool IsSize(const nlohmann::json& value) {
        return value.is_number_unsigned() &&
               value.get<std::uint64_t>() <=
                   static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }

    // The test is either a member of json, such as is_string, or a plain function; std::invoke
    // calls both.
    template <class Test>
    const nlohmann::json* Find(const char* key, Test test, const char* kind) {
        const auto it = item_.find(key);
        if (it == item_.end()) {
            return nullptr;
        }
        if (!std::invoke(test, *it)) {
            Log::Warning("[OwnPictures] " + where_ + ": \"" + key + "\" should be " + kind +
                         "; it is left out");
            whole_ = false;
            return nullptr;
        }
        return &*it;
    }

    // Not a copy, so the parsed index has to outlive the reader.
    const nlohmann::json& item_;
    std::string where_;
    bool whole_ = true;
};

std::optional<OwnPictureStore::Entry> ReadEntry(EntryReader& reader, const nlohmann::json& item) {
    OwnPictureStore::Entry entry;
    const auto id = item.is_object() ? item.find("id") : item.end();
    // The order of the tests matters: the iterator may be read only once it is known not to be the
    // end, and get_ref throws when the value is not a string.
    if (!item.is_object() || id == item.end() || !id->is_string() ||
        !IsSafeId(id->get_ref<const std::string&>())) {
        reader.Skip("names no picture id of ours");
        return std::nullopt;
    }
    entry.id = id->get<std::string>();
    entry.name = kFoundName;
    reader.Read("name", entry.name);
    reader.Read("width", entry.width);
    reader.Read("height", entry.height);
    reader.Read("colors", entry.colors);
    return entry;
}

}  // namespace

OwnPictureStore OwnPictureStore::InDataFolder(const std::filesystem::path& dataFolder) {
    return OwnPictureStore(dataFolder / kFolderName);
}

// Tries "p" and the milliseconds, then the same with "-2", "-3" and so on. Nothing is reserved: an
// id counts as taken only once its level file exists.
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
    // For the id "p5" the two lines are "my_p5" and "my_pictures/p5". If this write fails the data
    // file stays behind until RemoveLevel is called.
    return FileWriter::Replace(folder_ / (id + ".txt"), LevelId(id) + "\n" + ResourcePath(id));
}

void OwnPictureStore::RemoveLevel(const std::string& id) const {
    if (!IsSafeId(id)) {
        return;
    }
    std::error_code code;
    // The level file goes first: a crash in between leaves only a data file, which FindLevelFiles
    // passes over. With the error code a failed removal does not throw.
    std::filesystem::remove(folder_ / (id + ".txt"), code);
    std::filesystem::remove(folder_ / (id + kBytesSuffix), code);
}

std::vector<OwnPictureStore::Entry> OwnPictureStore::FindLevelFiles() const {
    std::vector<Entry> found;
    std::error_code code;
    // A folder that does not exist gives no items here rather than an exception.
    for (const auto& item : std::filesystem::directory_iterator(folder_, code)) {
        const std::string file = item.path().filename().string();
        if (!EndsWith(file, kBytesSuffix)) {
            continue;
        }
        // "p5_bytes.bytes" has 14 characters and the suffix 12, which leaves "p5".
        const std::string id = file.substr(0, file.size() - std::string(kBytesSuffix).size());
        if (IsSafeId(id) && std::filesystem::exists(folder_ / (id + ".txt"))) {
            found.push_back({id, kFoundName});
        }
    }
    // Directory order is unspecified; ids from the clock with equally many digits sort oldest
    // first.
    std::sort(found.begin(), found.end(),
              [](const Entry& a, const Entry& b) { return a.id < b.id; });
    return found;
}

std::vector<OwnPictureStore::Entry> OwnPictureStore::ReadIndex() {
    const std::filesystem::path file = folder_ / kIndexName;
    std::error_code code;
    // A missing index is not a damaged one, so no copy is asked for.
    if (!std::filesystem::exists(file, code)) {
        return FindLevelFiles();
    }
    std::string error;
    const std::optional<std::string> text =
        FileReader::ReadAll(file, FileReader::kMaxDataBytes, error);
    const nlohmann::json root = text ? JsonReader::Parse(*text) : nlohmann::json();
    // Each test guards the next: operator[] on a const json must not be given a missing key.
    if (!root.is_object() || !root.contains("pictures") || !root["pictures"].is_array()) {
        Log::Error("[OwnPictures] The index " + file.string() +
                   " cannot be read; listing the pictures found in its folder");
        keepIndexCopy_ = true;
        return FindLevelFiles();
    }
    std::vector<Entry> entries;
    std::set<std::string> listed;
    const nlohmann::json& pictures = root["pictures"];
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EntryReader reader(pictures[i],
                           "Entry " + std::to_string(i) + " of the index " + file.string());
        std::optional<Entry> entry = ReadEntry(reader, pictures[i]);
        // Of entries that share an id the first is kept.
        if (entry && listed.insert(entry->id).second) {
            entries.push_back(std::move(*entry));
        }
        // Once set it stays set: a whole entry after a damaged one must not call off the copy.
        keepIndexCopy_ = keepIndexCopy_ || !reader.Whole();
    }
    AddUnlisted(entries, listed);
    return entries;
}

// A picture made just before a crash, or whose entry was skipped, still has its files.
void OwnPictureStore::AddUnlisted(std::vector<Entry>& entries,
                                  std::set<std::string>& listed) const {
    // These go to the end, where the newest belong, and their width, height and colour count are
    // 0.
    for (Entry& found : FindLevelFiles()) {
        if (listed.insert(found.id).second) {
            Log::Warning("[OwnPictures] The picture " + found.id +
                         " is not in the index; it is listed from its files");
            entries.push_back(std::move(found));
        }
    }
}

bool OwnPictureStore::WriteIndex(const std::vector<Entry>& entries) {
    SaveList pictures;
    for (const Entry& entry : entries) {
        pictures.emplace_back(SaveDictionary{{"id", entry.id},
                                             {"name", entry.name},
                                             {"width", entry.width},
                                             {"height", entry.height},
                                             {"colors", entry.colors}});
    }
    const std::string json = ConvertToJsonString(SaveDictionary{{"pictures", pictures}});
    // Has to come before the replacement, which would destroy the original. When the copy fails
    // the old index stays and the flag remains set, so the next write tries again.
    if (keepIndexCopy_ && !KeepIndexCopy()) {
        return false;
    }
    const FileWriteResult written = FileWriter::Replace(folder_ / kIndexName, json);
    if (!written.Written()) {
        Log::Error("[OwnPictures] " + written.failure);
    }
    return written.Written();
}

// What was left out of the index when it was read would be gone once it is written again.
bool OwnPictureStore::KeepIndexCopy() {
    const std::filesystem::path file = folder_ / kIndexName;
    std::error_code failure;
    if (!std::filesystem::exists(file, failure)) {
        keepIndexCopy_ = false;
        return true;
    }
    const std::string copy = AsideFile::KeepCopy(file.string(), failure);
    if (failure) {
        Log::Error("[OwnPictures] The index " + file.string() +
                   " is not written: no copy of it could be kept: " + failure.message());
        return false;
    }
    // The old content is kept now, so later writes need no further copy until ReadIndex finds
    // damage again.
    keepIndexCopy_ = false;
    Log::Warning("[OwnPictures] A copy of the index as it was read is kept at " + copy);
    return true;
}

}  // namespace tessera
