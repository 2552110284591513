#include "engine/runtime/StdCompat.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tessera::compat {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsNumberChar(char c) {
    return IsDigit(c) || c == '.' || c == '-' || c == '+' || (c >= 'a' && c <= 'z') ||
           (c >= 'A' && c <= 'Z') || c == '(' || c == ')' || c == '_';
}

// The longest stretch strtod could read from, cut before a hexadecimal prefix: from_chars reads
// "0x1p3" as the 0 alone.
std::string Candidate(const char* first, const char* last) {
    const char* end = first;
    while (end != last && IsNumberChar(*end)) {
        ++end;
    }
    std::string text(first, end);
    const std::size_t digits = text.starts_with('-') ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' &&
        (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
        text.resize(digits + 1);
    }
    return text;
}

template <class T, class Parse>
std::from_chars_result Read(const char* first, const char* last, T& value, Parse parse) {
    const bool negative = first != last && *first == '-';
    // strtod would skip spaces and take a '+'; from_chars takes neither.
    if (first == last || *first == '+' || (negative && last - first > 1 && first[1] == '+') ||
        !IsNumberChar(*first)) {
        return {first, std::errc::invalid_argument};
    }
    const std::string text = Candidate(first, last);
    char* end = nullptr;
    errno = 0;
    const T parsed = parse(text.c_str(), &end);
    const std::size_t used = static_cast<std::size_t>(end - text.c_str());
    if (used == 0 || (negative && used == 1)) {
        return {first, std::errc::invalid_argument};
    }
    // Out of range leaves the value untouched, as from_chars does: a result too large, or one so
    // small that nothing of it is left. A subnormal result is still a reading.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) {
        return {first + used, std::errc::result_out_of_range};
    }
    value = parsed;
    return {first + used, std::errc{}};
}

}  // namespace

std::from_chars_result FromCharsPortable(const char* first, const char* last, float& value) {
    return Read(first, last, value,
                [](const char* text, char** end) { return std::strtof(text, end); });
}

std::from_chars_result FromCharsPortable(const char* first, const char* last, double& value) {
    return Read(first, last, value,
                [](const char* text, char** end) { return std::strtod(text, end); });
}

}  // namespace tessera::compat
