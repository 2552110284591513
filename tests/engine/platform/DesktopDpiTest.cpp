/*
 * Runs a table of X resource texts through the parser for the desktop's Xft.dpi entry, covering
 * separators, repeated entries, line ends and unusable values.
 */
#include "engine/platform/DesktopDpi.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tessera::testing {
namespace {

struct ResourceCase {
    std::string name;
    std::string resources;
    // Empty when the text holds no usable value.
    std::optional<float> dpi;
};

TEST(DesktopDpiTest, ReadsTheDesktopsScaleFromItsResourcesAndIgnoresWhatIsNotADpi) {
    // In the out of range case both entries are refused, the zero as well as the 100000, so the
    // last entry wins only among values that make sense.
    const std::vector<ResourceCase> cases = {
        {"gnome at 200%", "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 192.0f},
        {"fractional", "Xft.dpi: 144.5", 144.5f},
        {"the last entry wins", "Xft.dpi:\t96\nXft.dpi:\t120\n", 120.0f},
        {"no entry", "Xcursor.size:\t24\n", std::nullopt},
        {"empty", "", std::nullopt},
        {"not a number", "Xft.dpi:\tlarge\n", std::nullopt},
        {"trailing junk", "Xft.dpi:\t96dpi\n", std::nullopt},
        {"out of range", "Xft.dpi:\t0\nXft.dpi:\t100000\n", std::nullopt},
        {"another resource's name", "Foo.Xft.dpi:\t192\n", std::nullopt},
        {"carriage returns", "Xft.dpi:\t168\r\n", 168.0f},
    };
    for (const ResourceCase& c : cases) {
        EXPECT_EQ(DesktopDpi::XftDpi(c.resources), c.dpi) << c.name;
    }
}

}  // namespace
}  // namespace tessera::testing
