/*
 * Converts a progress record to and from its saved form, with the coloured regions packed into one
 * string of ids split by semicolons. Reading keeps what it can and reports any loss through its
 * result instead of stopping at the first bad piece.
 */
#include "levels/LevelSaveData.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/StateReader.h"

namespace tessera {

namespace {
// The set yields its ids sorted and without duplicates, so equal progress gives equal text.
std::string JoinIds(const std::set<int>& ids) {
    std::string joined;
    for (int id : ids) {
        if (!joined.empty()) {
            joined += ';';
        }
        joined += std::to_string(id);
    }
    return joined;
}

// False when a piece is not a whole number; empty pieces hold nothing to lose.
bool AddParsedIds(std::string_view text, std::set<int>& ids) {
    bool whole = true;
    while (true) {
        const std::size_t end = text.find(';');
        const std::string_view piece = text.substr(0, end);
        std::int32_t id = 0;
        const auto [next, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // The number must fill the whole piece: "12x" stops at the x and is refused, as are a
        // leading space and a value beyond 32 bits.
        if (error == std::errc() && next == piece.data() + piece.size()) {
            ids.insert(id);
        } else if (!piece.empty()) {
            whole = false;
        }
        if (end == std::string_view::npos) {
            return whole;
        }
        text.remove_prefix(end + 1);
    }
}
}  // namespace

SaveDictionary LevelSaveData::ToJson() const {
    SaveDictionary saved{{"colored_regions", JoinIds(coloredRegions)},
                         {"is_completed", isCompleted}};
    if (!picture.empty()) {
        saved.Set("picture", picture);
    }
    return saved;
}

bool LevelSaveData::FromJson(const nlohmann::json& node) {
    StateReader reader(node);
    if (!reader.IsObject()) {
        return false;
    }
    std::string regions;
    // Ids are added to the set without clearing it, hence the need for a fresh record. When the
    // text cannot be read, whole stays true and Damaged() below decides.
    const bool whole =
        !reader.Read("colored_regions", regions) || AddParsedIds(regions, coloredRegions);
    reader.Read("is_completed", isCompleted);
    reader.Read("picture", picture);
    return whole && !reader.Damaged();
}

}  // namespace tessera
