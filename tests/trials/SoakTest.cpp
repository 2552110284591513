#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <vector>

#include "GameRun.h"
#include "ScriptedPlay.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "support/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
#define TESSERA_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSERA_UNDER_ASAN 1
#endif
#endif

namespace tessera::testing {
namespace {

constexpr int kPictures = 1000;
constexpr int kWarmUpPictures = 100;
constexpr int kRegionsPerPicture = 3;
constexpr long kMostGrowthBytes = 10L * 1024 * 1024;

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

int OpenHandles() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// Pictures in rounds of the same order: more of them than the loader keeps, so levels are
// loaded and released all along, and a mix of small and large ones, drawn from the whole
// library. From the second round on every stretch of the session repeats one seen before, so
// whatever the memory still grows by after that is held for good.
class PictureRounds {
public:
    static constexpr std::size_t kPicturesPerRound = 60;

    PictureRounds() {
        for (LevelData* level : GameManager::Instance()->AllLevels()) {
            if (!ScriptedPlay::IsLocked(*level)) {
                round_.push_back(level);
            }
        }
        std::shuffle(round_.begin(), round_.end(), std::mt19937{1});
        round_.resize(std::min(round_.size(), kPicturesPerRound));
    }

    LevelData* Next() { return round_.empty() ? nullptr : round_[next_++ % round_.size()]; }

private:
    std::vector<LevelData*> round_;
    std::size_t next_ = 0;
};

// A long session: pictures started one after another through the library, a few regions
// coloured in each, and left. What the game holds must not grow with the number of pictures
// seen: neither memory (leaks show under AddressSanitizer, growth in the resident size) nor
// open files.
class SoakTest : public ::testing::Test {
protected:
    void PlayPictures(bool render) {
        GameRun game(data.Path(), {.render = render, .saveInterval = 30});
        PictureRounds pictures;
        long residentAfterWarmUp = 0;
        int handlesAfterWarmUp = 0;
        for (int picture = 1; picture <= kPictures; ++picture) {
            LevelData* level = pictures.Next();
            ASSERT_TRUE(level) << "no picture can be opened";
            ASSERT_TRUE(
                game.play.Play({.level = level, .regions = kRegionsPerPicture, .restart = true}));
            if (picture == kWarmUpPictures) {
                residentAfterWarmUp = ResidentBytes();
                handlesAfterWarmUp = OpenHandles();
            }
            if (picture % kWarmUpPictures == 0) {
                std::cout << "picture " << picture << ": resident " << ResidentBytes() / 1024
                          << " KiB, open handles " << OpenHandles() << std::endl;
            }
        }
        const long growth = ResidentBytes() - residentAfterWarmUp;
        std::cout << "resident growth from picture " << kWarmUpPictures << " to " << kPictures
                  << ": " << growth / 1024 << " KiB" << std::endl;
#ifndef TESSERA_UNDER_ASAN
        // The sanitizer holds freed memory back on purpose, so only its leak report counts.
        EXPECT_LE(growth, kMostGrowthBytes);
#endif
        EXPECT_EQ(OpenHandles(), handlesAfterWarmUp);
    }

    TempDir data;
};

TEST_F(SoakTest, SoakThousandPicturesLogicOnly) {
    PlayPictures(false);
}

TEST_F(SoakTest, SoakThousandPicturesDrawn) {
    PlayPictures(true);
}

}  // namespace
}  // namespace tessera::testing
