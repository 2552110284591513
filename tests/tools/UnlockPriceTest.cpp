#include <gtest/gtest.h>

#include "level_builder/UnlockPrice.h"

namespace tessera {
namespace {

TEST(UnlockPriceTest, BiggerAndHarderPicturesCostMore) {
    const struct {
        int regions;
        const char* difficulty;
        int expected;
    } cases[] = {
        // horse01: one colour and ten regions.
        {10, "easy", 10},
        {59, "easy", 10},
        {60, "medium", 20},
        {199, "medium", 20},
        {200, "hard", 30},
        {599, "hard", 30},
        {600, "expert", 50},
        {2011, "expert", 50},
        // Fiddly regions label a small picture harder; it costs its label's step.
        {40, "hard", 30},
        {12, "medium", 20},
        {250, "", 30},
        {0, "", 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnlockPrice::For(c.regions, c.difficulty), c.expected)
            << c.regions << " regions, " << c.difficulty;
    }
}

}  // namespace
}  // namespace tessera
