#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/Log.h"
#include "engine/runtime/Resources.h"

namespace tessera {

// Settings objects that ship as JSON. T names its resource in `kSettingsFile`
// ("settings/MobileAdsSettings"), written out rather than taken from the type's name so that
// renaming the type cannot quietly stop its file from loading, and provides
// `void Read(const nlohmann::json&)` to take the authored values over its defaults.
template <class T>
class SingletonSettings {
public:
    static T& Instance() {
        if (!instance_) {
            instance_ = Load();
        }
        return *instance_;
    }

    // Forgets the loaded object so the next use reads the resource again.
    static void Unload() { instance_.reset(); }

private:
    static std::unique_ptr<T> Load() {
        auto settings = std::make_unique<T>();
        if (auto json = Resources::LoadSettings(T::kSettingsFile)) {
            settings->Read(*json);
        } else {
            const std::string name = std::filesystem::path(T::kSettingsFile).filename().string();
            Log::Info("Creating Resources/" + name + ".asset");
        }
        return settings;
    }

    static inline std::unique_ptr<T> instance_;
};

}  // namespace tessera
