#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace tessera {

// The kinds of value the readers of settings and stored state accept for a field, beyond
// nlohmann's own tests: a number that fits the field it goes into.
struct JsonKind {
    static bool IsInt32(const nlohmann::json& value) {
        if (value.is_number_unsigned()) {
            return value.get<std::uint64_t>() <=
                   static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
        }
        if (!value.is_number_integer()) {
            return false;
        }
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<std::int32_t>::min() &&
               number <= std::numeric_limits<std::int32_t>::max();
    }

    // One a float holds: converting a larger one is undefined.
    static bool IsFloat(const nlohmann::json& value) {
        return value.is_number() &&
               std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
    }
};

}  // namespace tessera
