/*
 * Turns a level id into a file path and a colouring order into JSON and back; reading and writing
 * the file itself is left to the caller. Parse accepts a text as a whole or not at all, so a
 * caller never gets part of an order.
 */
#include "replay/ReplayFile.h"

#include <set>

#include <nlohmann/json.hpp>

#include "core/JsonWriter.h"
#include "core/SaveManager.h"
#include "core/StateReader.h"
#include "engine/runtime/JsonReader.h"

namespace tessera {

std::filesystem::path ReplayFile::FolderPath() {
    return std::filesystem::path(SaveManager::SaveFolderPath()) / "replays";
}

std::filesystem::path ReplayFile::PathFor(const std::string& levelId) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string stem;
    for (const char c : levelId) {
        // Where char is signed, bytes above 0x7F are negative and would index outside kHex without
        // this cast.
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (kept) {
            stem += c;
        } else {
            // "a b" becomes "a%20b". A '%' in the id becomes "%25", so an escape cannot be
            // confused with plain text.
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
    StateReader reader(node);
    std::string id;
    const nlohmann::json* regions = reader.List("regions");
    if (!reader.Read("level_id", id) || id != levelId || !regions) {
        return std::nullopt;
    }
    std::vector<int> order;
    std::set<int> seen;
    for (const nlohmann::json& region : *regions) {
        // The order of the tests matters: the type first, then the range in 64 bits, and only then
        // the narrowing to int. insert reports a repeat, so [3,17,3] is refused at its third
        // entry, while an empty list gives an empty order.
        if (!region.is_number_integer() || region.get<std::int64_t>() < 0 ||
            region.get<std::int64_t>() > INT32_MAX || !seen.insert(region.get<int>()).second) {
            return std::nullopt;
        }
        order.push_back(region.get<int>());
    }
    return order;
}

}  // namespace tessera
