#pragma once

#include <cstdint>

namespace tessera {

// Folds values into a 64-bit key that tells contents apart (FNV-1a over their bytes), so that
// what was rendered from them can be kept while the key stays the same. Cheap, and no defence
// against values chosen to collide.
class ContentHash {
public:
    constexpr ContentHash& Add(std::uint64_t value) {
        constexpr std::uint64_t kPrime = 1099511628211ull;
        for (int i = 0; i < 8; ++i) {
            value_ = (value_ ^ ((value >> (8 * i)) & 0xff)) * kPrime;
        }
        return *this;
    }
    constexpr std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace tessera
