#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tessera {
class Texture2D;
}

namespace tessera::testing {

// A screen compared with a stored image of it. The screen is halved in each direction first
// (each stored pixel the mean of four), which keeps the stored files small and forgives the
// sub-pixel differences of edges; a pixel counts as different when a channel is off by more
// than a little, and a few such pixels are allowed. With TESSERA_UPDATE_GOLDEN set the screen
// is stored instead.
class GoldenImage {
public:
    static ::testing::AssertionResult Matches(const Texture2D& screen, const std::string& name);
    // Two screens compared the same way.
    static ::testing::AssertionResult Resembles(const Texture2D& screen, const Texture2D& other);
};

}  // namespace tessera::testing
