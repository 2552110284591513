/*
 * A colour of three 8-bit channels, compared channel by channel and packed with red highest.
 */
#pragma once

#include <cstdint>

namespace tessera {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    std::uint32_t Packed() const { return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b; }
    bool operator==(const Rgb&) const = default;
};

}  // namespace tessera
