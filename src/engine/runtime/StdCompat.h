#pragma once

#include <charconv>
#include <cstddef>
#include <memory>
#include <system_error>
#include <type_traits>

// The C++20 library calls the game makes that the web's older standard library lacks. Where the
// library has them they are the library's own, so the desktop build is the same as without this
// header; elsewhere they are built from what that library does have.
namespace tessera::compat {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}

// An array whose elements are left uninitialised, for buffers that are written before they are
// read.
template <class T>
requires std::is_unbounded_array_v<T> std::unique_ptr<T> MakeUniqueForOverwrite(std::size_t count) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
    return std::make_unique_for_overwrite<T>(count);
#else
    return std::unique_ptr<T>(new std::remove_extent_t<T>[count]);
#endif
}

// std::from_chars for float and double as the C library's strtod would read them, but with
// from_chars' rules: no leading space or '+', no hexadecimal, the locale never consulted. Built
// everywhere so that the desktop's tests hold it to the standard library's answers.
std::from_chars_result FromCharsPortable(const char* first, const char* last, float& value);
std::from_chars_result FromCharsPortable(const char* first, const char* last, double& value);

#if defined(__cpp_lib_to_chars)
inline constexpr bool kLibraryReadsFloats = true;
#else
inline constexpr bool kLibraryReadsFloats = false;
#endif

// std::from_chars for any number type; floating-point goes through the portable reading only
// where the standard library has none of its own.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T> && !kLibraryReadsFloats) {
        return FromCharsPortable(first, last, value);
    } else {
        return std::from_chars(first, last, value);
    }
}

}  // namespace tessera::compat
