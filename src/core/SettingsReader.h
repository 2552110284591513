#pragma once

#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/JsonKind.h"
#include "engine/runtime/Log.h"

namespace tessera {

// Reads authored values out of one object of a settings file. A value that is present but of
// the wrong kind is logged and leaves its field at the default, so one slip in a file costs that
// one setting, not the whole file. `where` names the object in the log lines
// ("settings/CurrencyManager currencyInfos[1]").
class SettingsReader {
public:
    SettingsReader(const nlohmann::json& object, std::string where)
        : object_(object), where_(std::move(where)) {}

    const std::string& Where() const { return where_; }
    bool IsObject() const { return object_.is_object(); }

    void Read(const char* key, bool& field) const {
        if (const nlohmann::json* value = Find(key, "true or false", &nlohmann::json::is_boolean)) {
            field = value->get<bool>();
        }
    }
    void Read(const char* key, int& field) const {
        if (const nlohmann::json* value = Find(key, "a whole number", &JsonKind::IsInt32)) {
            field = value->get<int>();
        }
    }
    void Read(const char* key, float& field) const {
        if (const nlohmann::json* value = Find(key, "a number", &JsonKind::IsFloat)) {
            field = value->get<float>();
        }
    }
    void Read(const char* key, std::string& field) const {
        if (const nlohmann::json* value = Find(key, "a text", &nlohmann::json::is_string)) {
            field = value->get<std::string>();
        }
    }

    // The list or object under the key; null when absent or of another kind (logged).
    const nlohmann::json* List(const char* key) const {
        return Find(key, "a list", &nlohmann::json::is_array);
    }
    const nlohmann::json* Object(const char* key) const {
        return Find(key, "an object", &nlohmann::json::is_object);
    }

private:
    template <class Test>
    const nlohmann::json* Find(const char* key, const char* kind, Test test) const {
        if (!object_.is_object()) {
            return nullptr;
        }
        const auto it = object_.find(key);
        if (it == object_.end()) {
            return nullptr;
        }
        if (!std::invoke(test, *it)) {
            Log::Warning("The setting \"" + std::string(key) + "\" in " + where_ + " should be " +
                         kind + "; keeping its default");
            return nullptr;
        }
        return &*it;
    }

    const nlohmann::json& object_;
    std::string where_;
};

}  // namespace tessera
