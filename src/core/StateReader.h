#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/JsonKind.h"

namespace tessera {

// Reads what the game stored itself (saves, the window's state) out of one object, in the shape
// of SettingsReader. A value the game would not have written (present, but of another kind)
// leaves its field at the default and marks the object damaged, so that the caller can keep the
// file before the next save replaces what could not be read. What a caller logs is its own:
// each file words its losses for the player's data it holds.
class StateReader {
public:
    explicit StateReader(const nlohmann::json& object) : object_(object) {}

    bool IsObject() const { return object_.is_object(); }
    bool Has(const char* key) const { return object_.is_object() && object_.contains(key); }
    // A value of another kind was met by a read since the reader was made.
    bool Damaged() const { return damaged_; }

    // True when the field was read; absent or damaged leaves it as it was.
    bool Read(const char* key, bool& field) {
        return Take(key, &nlohmann::json::is_boolean, field);
    }
    bool Read(const char* key, int& field) { return Take(key, &JsonKind::IsInt32, field); }
    bool Read(const char* key, std::string& field) {
        return Take(key, &nlohmann::json::is_string, field);
    }

    // The list or object under the key; null when absent or damaged.
    const nlohmann::json* List(const char* key) { return Find(key, &nlohmann::json::is_array); }
    const nlohmann::json* Object(const char* key) { return Find(key, &nlohmann::json::is_object); }

private:
    template <class Test, class Field>
    bool Take(const char* key, Test test, Field& field) {
        const nlohmann::json* value = Find(key, test);
        if (value) {
            field = value->template get<Field>();
        }
        return value != nullptr;
    }

    template <class Test>
    const nlohmann::json* Find(const char* key, Test test) {
        if (!object_.is_object()) {
            return nullptr;
        }
        const auto it = object_.find(key);
        if (it == object_.end()) {
            return nullptr;
        }
        if (!std::invoke(test, *it)) {
            damaged_ = true;
            return nullptr;
        }
        return &*it;
    }

    const nlohmann::json& object_;
    bool damaged_ = false;
};

}  // namespace tessera
