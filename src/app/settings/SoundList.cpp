/*
 * Loads the sound settings and turns each list entry into a SoundInfo with its clip already
 * loaded. Load fetches the JSON and passes it to Read, which hands the entries one by one to
 * ReadInfo and keeps those that come back with a value. A missing file or list gives an empty
 * vector, not an exception.
 */
#include "app/settings/SoundList.h"

#include <algorithm>

#include "core/SettingsReader.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Resources.h"

namespace tessera {

namespace {
const std::string kSettingsPath = "settings/SoundList";

SoundType ReadType(const SettingsReader& reader) {
    int type = static_cast<int>(SoundType::SoundEffect);
    reader.Read("type", type);
    // Tested as a number before the cast, so an unlisted one such as 7 never becomes a SoundType.
    if (type != static_cast<int>(SoundType::SoundEffect) &&
        type != static_cast<int>(SoundType::Music)) {
        Log::Warning("[SoundList] " + reader.Where() + " has the unknown type " +
                     std::to_string(type) + "; it is a sound effect");
        return SoundType::SoundEffect;
    }
    return static_cast<SoundType>(type);
}

std::optional<SoundInfo> ReadInfo(const SettingsReader& reader) {
    SoundInfo info;
    reader.Read("id", info.id);
    // Checked first, so an entry that will be skipped does not load its clip.
    if (info.id.empty()) {
        Log::Warning("[SoundList] " + reader.Where() + " names no sound id; skipped");
        return std::nullopt;
    }
    info.type = ReadType(reader);
    reader.Read("playAndLoopOnStart", info.playAndLoopOnStart);
    reader.Read("clipVolume", info.clipVolume);
    // A clipVolume of 1.5 becomes 1 and -0.2 becomes 0, without a log line.
    info.clipVolume = std::clamp(info.clipVolume, 0.0f, 1.0f);
    std::string clip;
    reader.Read("clip", clip);
    info.audioClip = clip.empty() ? nullptr : Resources::Load<AudioClip>(clip);
    // The entry is still returned, so users of the list must expect a null audioClip.
    if (!info.audioClip) {
        Log::Error("[SoundList] The clip \"" + clip + "\" of the sound " + info.id +
                   " could not be loaded; it plays silently");
    }
    return info;
}
}  // namespace

std::vector<SoundInfo> SoundList::Load() {
    const std::optional<nlohmann::json> json = Resources::LoadSettings(kSettingsPath);
    if (!json) {
        Log::Error("[SoundList] No sounds in " + kSettingsPath + "; the game is silent");
        return {};
    }
    return Read(*json, kSettingsPath);
}

std::vector<SoundInfo> SoundList::Read(const nlohmann::json& json, const std::string& where) {
    std::vector<SoundInfo> infos;
    const nlohmann::json* list = SettingsReader(json, where).List("soundInfos");
    if (!list) {
        Log::Error("[SoundList] No \"soundInfos\" list in " + where + "; the game is silent");
        return infos;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The third entry of the shipped file is reported as "settings/SoundList soundInfos[2]".
        // Skipped entries close up, so this index can differ from the one in the result.
        const SettingsReader reader((*list)[i], where + " soundInfos[" + std::to_string(i) + "]");
        if (std::optional<SoundInfo> info = ReadInfo(reader)) {
            infos.push_back(std::move(*info));
        }
    }
    return infos;
}

}  // namespace tessera
