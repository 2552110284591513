/*
 * Converts text between UTF-8 and UTF-16 and repairs ill-formed UTF-8. Both loops over UTF-8 input
 * take one sequence at a time from ReadUtf8Sequence and advance by the length it reports, which is
 * at least one, so they end on any input. The two append functions encode one code point without
 * checking that it is valid. No state is kept between calls.
 */
#include "core/TextEncoding.h"

namespace tessera {

namespace {
struct LeadByte {
    // Counts the lead byte too, so the sequence has length - 1 continuation bytes.
    std::size_t length;
    char32_t bits;
    // The range the first continuation byte must fall in; it excludes overlong forms, encoded
    // surrogates and code points above U+10FFFF.
    unsigned char low;
    unsigned char high;
};

// Returns false for bytes that cannot start a longer sequence: the continuation bytes 0x80 to
// 0xBF, 0xC0 and 0xC1, which could only begin overlong forms of ASCII, and 0xF5 upwards.
bool ClassifyLead(unsigned char lead, LeadByte& out) {
    using Byte = unsigned char;
    if (lead >= 0xC2 && lead <= 0xDF) {
        out = {2, lead & 0x1Fu, 0x80, 0xBF};
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        // E0 A0 80 is U+0800, the first code point that needs three bytes; ED 9F BF is U+D7FF, the
        // last before the surrogates.
        out = {3, lead & 0x0Fu, Byte(lead == 0xE0 ? 0xA0 : 0x80), Byte(lead == 0xED ? 0x9F : 0xBF)};
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        out = {4, lead & 0x07u, Byte(lead == 0xF0 ? 0x90 : 0x80), Byte(lead == 0xF4 ? 0x8F : 0xBF)};
    } else {
        return false;
    }
    return true;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUtf16(std::u16string& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    // U+1F600 gives the offset 0xF600, whose upper ten bits are 0x3D and lower ten 0x200, so the
    // pair is D83D DE00.
    const char32_t offset = codePoint - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
}
}  // namespace

// The position must lie inside the text, since the lead byte is read without a check.
Utf8Sequence ReadUtf8Sequence(std::string_view text, std::size_t position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    LeadByte shape{};
    if (!ClassifyLead(lead, shape)) {
        return {kReplacementCharacter, 1, false};
    }
    char32_t codePoint = shape.bits;
    unsigned char low = shape.low;
    unsigned char high = shape.high;
    for (std::size_t i = 1; i < shape.length; ++i) {
        if (position + i >= text.size()) {
            return {kReplacementCharacter, i, false};
        }
        const auto next = static_cast<unsigned char>(text[position + i]);
        if (next < low || next > high) {
            // The byte that does not fit is left out of the length and is read next as a possible
            // lead: E2 82 41 yields one replacement of length 2, then the letter A.
            return {kReplacementCharacter, i, false};
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3Fu);
        // Only the first continuation byte has a narrowed range; later ones may be any
        // continuation byte.
        low = 0x80;
        high = 0xBF;
    }
    return {codePoint, shape.length, true};
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // The byte count is enough room, as no sequence gives more UTF-16 units than it has bytes.
    out.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        const Utf8Sequence sequence = ReadUtf8Sequence(text, position);
        AppendUtf16(out, sequence.codePoint);
        position += sequence.length;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The bounds test comes before the look at the next unit, so a high half at the end of the
        // text counts as unpaired.
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacementCharacter);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::string ToWellFormedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        const Utf8Sequence sequence = ReadUtf8Sequence(text, position);
        if (sequence.wellFormed) {
            out.append(text.substr(position, sequence.length));
        } else {
            AppendUtf8(out, kReplacementCharacter);
        }
        position += sequence.length;
    }
    return out;
}

}  // namespace tessera
