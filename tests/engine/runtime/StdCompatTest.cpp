#include "engine/runtime/StdCompat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace tessera {
namespace {

// The reading the web build uses for floating-point numbers must answer as the desktop's
// standard library does: the same stop, the same error, the same value, and an untouched value
// where it fails.
template <class T>
void ExpectSameAsLibrary(const std::string& text) {
    SCOPED_TRACE("\"" + text + "\"");
    const char* first = text.data();
    const char* last = first + text.size();
    T expected = 42;
    T actual = 42;
    const auto library = std::from_chars(first, last, expected);
    const auto portable = compat::FromCharsPortable(first, last, actual);
    EXPECT_EQ(portable.ptr - first, library.ptr - first);
    EXPECT_EQ(portable.ec, library.ec);
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual));
    } else {
        EXPECT_EQ(actual, expected);
        EXPECT_EQ(std::signbit(actual), std::signbit(expected));
    }
}

TEST(StdCompatTest, PortableFloatReadingAnswersAsTheLibrary) {
    const char* const cases[] = {
        "96",     "-1.25",  "0.1",   "1e3",     "1E-3",  "2.5e",   "3.",       ".5",
        "-.5",    "-0",     "12abc", "1.5.2",   "inf",   "-INF",   "infinity", "nan",
        "nan(1)", "",       "-",     ".",       "+1",    "-+1",    " 1",       "\t2",
        "abc",    "0x1p3",  "-0x10", "0X",      "1e400", "-1e400", "1e-400",   "1e-310",
        "4e-45",  "3.4e39", "1e-50", "00012.5", "1,5",   "e5",     "1e+",      "7e+2x",
    };
    for (const char* text : cases) {
        ExpectSameAsLibrary<float>(text);
        ExpectSameAsLibrary<double>(text);
    }
}

// A number not at the end of the buffer is read only up to the buffer's end.
TEST(StdCompatTest, PortableFloatReadingStopsAtTheEndOfItsRange) {
    const std::string text = "12345";
    double value = 0;
    const auto result = compat::FromCharsPortable(text.data(), text.data() + 2, value);
    EXPECT_EQ(result.ec, std::errc{});
    EXPECT_EQ(result.ptr, text.data() + 2);
    EXPECT_EQ(value, 12);
}

}  // namespace
}  // namespace tessera
