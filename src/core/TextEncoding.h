#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessera {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// One UTF-8 sequence as found in a text. An ill-formed sequence covers the bytes of its longest
// well-formed beginning (at least one byte) and reads as the replacement character, the way
// decoders conventionally resynchronise.
struct Utf8Sequence {
    char32_t codePoint = 0;
    std::size_t length = 0;
    bool wellFormed = false;
};

Utf8Sequence ReadUtf8Sequence(std::string_view text, std::size_t position);
void AppendUtf8(std::string& out, char32_t codePoint);

// Lossless for well-formed text both ways; ill-formed bytes and unpaired surrogates become the
// replacement character.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// The text as it is when well-formed; otherwise every ill-formed sequence becomes the replacement
// character, so what a JSON writer stores is what is read back.
std::string ToWellFormedUtf8(std::string_view text);

}  // namespace tessera
