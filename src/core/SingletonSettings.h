#pragma once

#include <memory>

#include "core/TypeName.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Resources.h"

namespace tessera {

// Settings objects that ship as JSON under settings/<ClassName>. T provides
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
        const std::string name = SimpleTypeName<T>();
        auto settings = std::make_unique<T>();
        if (auto json = Resources::LoadSettings("settings/" + name)) {
            settings->Read(*json);
        } else {
            Log::Info("Creating Resources/" + name + ".asset");
        }
        return settings;
    }

    static inline std::unique_ptr<T> instance_;
};

}  // namespace tessera
