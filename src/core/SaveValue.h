#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tessera {

class SaveValue;
using SaveList = std::vector<SaveValue>;

// The keys of a saveable's state in the order the saveable set them, which is the order they are
// written in. Setting a key that is already there replaces its value in place.
class SaveDictionary {
public:
    struct Entry;
    using const_iterator = std::vector<Entry>::const_iterator;

    SaveDictionary() = default;
    SaveDictionary(std::initializer_list<Entry> entries);

    void Set(std::string key, SaveValue value);

    std::size_t Size() const;
    bool Empty() const;
    const_iterator begin() const;
    const_iterator end() const;

private:
    std::vector<Entry> entries_;
};

// One value of a saveable's state: text, a flag, a whole number, or a list or dictionary of
// further values.
class SaveValue {
public:
    using Variant = std::variant<std::string, bool, std::int64_t, SaveList, SaveDictionary>;

    // Implicit, so that a saveable writes its state as plain literals: {{"coins", 12}}.
    // Defined after SaveDictionary::Entry: building the variant needs every alternative complete.
    SaveValue(std::string text);  // NOLINT(google-explicit-constructor)
    SaveValue(const char* text);  // NOLINT(google-explicit-constructor)
    SaveValue(bool flag);         // NOLINT(google-explicit-constructor)
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) SaveValue(Integer number);  // NOLINT
    SaveValue(SaveList list);              // NOLINT(google-explicit-constructor)
    SaveValue(SaveDictionary dictionary);  // NOLINT(google-explicit-constructor)

    const Variant& AsVariant() const { return value_; }

private:
    Variant value_;
};

struct SaveDictionary::Entry {
    std::string key;
    SaveValue value;
};

inline SaveValue::SaveValue(std::string text) : value_(std::move(text)) {}
inline SaveValue::SaveValue(const char* text) : value_(std::string(text)) {}
inline SaveValue::SaveValue(bool flag) : value_(flag) {}
template <std::integral Integer>
requires(!std::same_as<Integer, bool>) SaveValue::SaveValue(Integer number)
    : value_(static_cast<std::int64_t>(number)) {}
inline SaveValue::SaveValue(SaveList list) : value_(std::move(list)) {}
inline SaveValue::SaveValue(SaveDictionary dictionary) : value_(std::move(dictionary)) {}

// Defined here because they need the complete Entry type, which needs SaveValue.
inline std::size_t SaveDictionary::Size() const {
    return entries_.size();
}
inline bool SaveDictionary::Empty() const {
    return entries_.empty();
}
inline SaveDictionary::const_iterator SaveDictionary::begin() const {
    return entries_.begin();
}
inline SaveDictionary::const_iterator SaveDictionary::end() const {
    return entries_.end();
}

inline SaveDictionary::SaveDictionary(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) {
        Set(entry.key, entry.value);
    }
}

inline void SaveDictionary::Set(std::string key, SaveValue value) {
    for (Entry& entry : entries_) {
        if (entry.key == key) {
            entry.value = std::move(value);
            return;
        }
    }
    entries_.push_back({std::move(key), std::move(value)});
}

}  // namespace tessera
