#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/runtime/StdCompat.h"

namespace tessera {

// Walks a program's command line one argument at a time, for every program of the project.
// Programs differ in what a value may look like and in how they word a refusal, so the reader
// says what it found and each program keeps its own messages.
class ArgumentReader {
public:
    struct Rules {
        // "--flag=value" gives the flag and holds its value for the next TakeValue.
        bool attachedValues = false;
        // A following "--name" may be taken as a value; off, it is the next flag instead.
        bool valueMayStartWithDashes = true;
    };

    ArgumentReader(const std::vector<std::string>& arguments, Rules rules)
        : arguments_(arguments), rules_(rules) {}
    explicit ArgumentReader(const std::vector<std::string>& arguments)
        : ArgumentReader(arguments, Rules{}) {}

    bool Done() const { return !attached_ && next_ >= arguments_.size(); }
    // The next flag or positional argument; not to be called when Done.
    std::string Take();
    // The value of the flag just taken; none when the line holds no more for it.
    std::optional<std::string> TakeValue();
    // The flag just taken came with "=value" that nothing took.
    bool HasAttachedValue() const { return attached_.has_value(); }

    // The whole text as a number. "nan" and "inf" read as floating-point numbers, but no flag
    // means them.
    template <class T>
    static std::optional<T> Number(const std::string& text) {
        T value{};
        const char* end = text.data() + text.size();
        const auto result = compat::FromChars(text.data(), end, value);
        if (result.ec != std::errc() || result.ptr != end) {
            return std::nullopt;
        }
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) {
                return std::nullopt;
            }
        }
        return value;
    }

private:
    const std::vector<std::string>& arguments_;
    Rules rules_;
    std::size_t next_ = 0;
    std::optional<std::string> attached_;
};

}  // namespace tessera
