/*
 * Checks how a picture is chosen for a calendar day, how an instant becomes a local date and how
 * dates are written and read. The choice is tested over runs of successive days on small made-up
 * libraries, in which only the region counts differ, by collecting the set of pictures that come
 * up.
 */
#include "levels/DailyPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "levels/LevelData.h"
#include "support/TimeZone.h"

namespace tessera {
namespace {

using namespace std::chrono;
using testing::TimeZone;

// The returned vector owns the levels; it has to outlive the raw pointers that Pointers takes from
// it.
std::vector<std::unique_ptr<LevelData>> Library(const std::vector<int>& regionCounts) {
    std::vector<std::unique_ptr<LevelData>> levels;
    for (int count : regionCounts) {
        levels.push_back(std::make_unique<LevelData>());
        levels.back()->regionCount = count;
    }
    return levels;
}

std::vector<LevelData*> Pointers(const std::vector<std::unique_ptr<LevelData>>& levels) {
    std::vector<LevelData*> pointers;
    for (const auto& level : levels) {
        pointers.push_back(level.get());
    }
    return pointers;
}

// A day without a choice puts a null pointer in the set, so a result holding only null means that
// no day had a picture.
std::set<LevelData*> ChosenOver(const std::vector<LevelData*>& levels, int dayCount) {
    std::set<LevelData*> chosen;
    for (int i = 0; i < dayCount; ++i) {
        chosen.insert(
            DailyPicture::Choose(year_month_day{sys_days{2027y / 1 / 1} + days{i}}, levels));
    }
    return chosen;
}

TEST(DailyPictureTest, TheChoiceDependsOnlyOnTheDateAndTheLibrary) {
    // Equal contents at different addresses: the same index has to come out of both, so the choice
    // cannot hang on pointer values.
    const auto first = Library({40, 120, 300, 55, 80});
    const auto second = Library({40, 120, 300, 55, 80});
    const std::vector<LevelData*> a = Pointers(first);
    const std::vector<LevelData*> b = Pointers(second);
    for (int i = 0; i < 30; ++i) {
        const year_month_day date{sys_days{2027y / 1 / 1} + days{i}};
        const auto index = [&](const std::vector<LevelData*>& levels) {
            return std::find(levels.begin(), levels.end(), DailyPicture::Choose(date, levels)) -
                   levels.begin();
        };
        EXPECT_EQ(index(a), index(b)) << DailyPicture::DateText(date);
    }
    // Days are spread over the library rather than stuck on one picture.
    EXPECT_EQ(ChosenOver(a, 60).size(), a.size());
}

TEST(DailyPictureTest, TrivialPicturesAreSkippedWhilePossible) {
    const auto levels = Library({4, 10, 0, 45, 29, 300});
    const std::vector<LevelData*> all = Pointers(levels);
    // The pictures with 45 and 300 regions are the only ones to come up; 29 is still too few.
    EXPECT_EQ(ChosenOver(all, 90), (std::set<LevelData*>{all[3], all[5]}));

    const auto small = Library({4, 0, 12});
    const std::vector<LevelData*> few = Pointers(small);
    // When none has enough regions, any picture with a known count will do. A count of 0 is left
    // out even then.
    EXPECT_EQ(ChosenOver(few, 90), (std::set<LevelData*>{few[0], few[2]}));

    const auto uncounted = Library({0, 0});
    EXPECT_EQ(ChosenOver(Pointers(uncounted), 10), (std::set<LevelData*>{nullptr}));
    EXPECT_EQ(ChosenOver({}, 10), (std::set<LevelData*>{nullptr}));
}

TEST(DailyPictureTest, TheLocalDateFollowsTheTimeZone) {
    // 2027-01-04 11:00 UTC: already the 5th at UTC+14, still the 3rd at UTC-12.
    const UtcTime instant = sys_days{2027y / 1 / 4} + hours{11};
    // The zone strings follow the POSIX convention, where the sign is reversed: "UTC-14" is 14
    // hours ahead of UTC.
    const TimeZone zone("UTC0");
    EXPECT_EQ(DailyPicture::LocalDate(instant), 2027y / 1 / 4);
    TimeZone::Set("UTC-14");
    EXPECT_EQ(DailyPicture::LocalDate(instant), 2027y / 1 / 5);
    TimeZone::Set("UTC+12");
    // 10:00 less 12 hours is 22:00 on the day before.
    EXPECT_EQ(DailyPicture::LocalDate(instant - hours{1}), 2027y / 1 / 3);
}

TEST(DailyPictureTest, DatesReadBackAsSavedAndNothingElseReads) {
    EXPECT_EQ(DailyPicture::DateText(2027y / 1 / 4), "2027-01-04");
    EXPECT_EQ(DailyPicture::ParseDate("2027-01-04"), 2027y / 1 / 4);
    // February 30 and month 13 have the right shape but name no day; the others differ in shape.
    for (const char* text : {"", "2027-02-30", "2027-1-4x", "04/01/2027", "2027-13-01"}) {
        EXPECT_FALSE(DailyPicture::ParseDate(text)) << text;
    }
}

}  // namespace
}  // namespace tessera
