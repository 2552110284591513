/*
 * The XOR runs on UTF-16 units between two conversions, so only the key's low 16 bits count.
 */
#include "core/Scrambler.h"

#include "core/TextEncoding.h"

namespace tessera {

std::string EncryptDecrypt(std::string_view text, std::int32_t key) {
    std::u16string units = Utf8ToUtf16(text);
    for (char16_t& unit : units) {
        unit = static_cast<char16_t>(unit ^ key);
    }
    return Utf16ToUtf8(units);
}

}  // namespace tessera
