#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessera {

// Scrambles UTF-8 text by XOR-ing every UTF-16 code unit with the key; the same call with the
// same key unscrambles. A key below 1024 changes only the low ten bits of a unit, so surrogate
// halves stay halves of the same kind and the result is again well-formed UTF-8 of the same
// UTF-16 length.
std::string EncryptDecrypt(std::string_view text, std::int32_t key);

}  // namespace tessera
