/*
 * Turns an instant into a local date, a date into one level of a list, and dates into text and
 * back. Choose filters the levels by region count, hashes the day number and uses the remainder as
 * an index.
 */
#include "levels/DailyPicture.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "engine/runtime/ContentHash.h"
#include "levels/LevelData.h"

namespace tessera {

namespace {
// FNV-1a alone leaves consecutive days' keys close in their low bits; this finish of SplitMix64
// spreads them, so neighbouring days land far apart in the list.
std::uint64_t Spread(std::uint64_t value) {
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

std::vector<LevelData*> Candidates(const std::vector<LevelData*>& levels, int minRegions) {
    std::vector<LevelData*> candidates;
    for (LevelData* level : levels) {
        if (level->regionCount >= minRegions) {
            candidates.push_back(level);
        }
    }
    return candidates;
}
}  // namespace

std::chrono::year_month_day DailyPicture::LocalDate(UtcTime now) {
    // localtime_r need not read TZ again; tzset makes a changed zone count at once.
    tzset();
    const std::time_t seconds = UtcClock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0, so 127 and 0 become January 2027.
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

LevelData* DailyPicture::Choose(std::chrono::year_month_day date,
                                const std::vector<LevelData*>& levels) {
    std::vector<LevelData*> candidates = Candidates(levels, MinRegions);
    if (candidates.empty()) {
        // The second try accepts even small pictures but still leaves out those with a region
        // count of zero.
        candidates = Candidates(levels, 1);
    }
    if (candidates.empty()) {
        return nullptr;
    }
    // Whole days since 1970-01-01, so 1970-01-02 gives 1.
    const auto day = std::chrono::sys_days{date}.time_since_epoch().count();
    const std::uint64_t key = Spread(ContentHash{}.Add(static_cast<std::uint64_t>(day)).Value());
    // The index depends on the number and order of the candidates: key 17 with 5 candidates picks
    // index 2, with 6 it picks index 5.
    return candidates[key % candidates.size()];
}

std::string DailyPicture::DateText(std::chrono::year_month_day date) {
    char text[16];
    // A year takes at most six characters with its sign, so the text and its terminator fit in 16
    // bytes.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::optional<std::chrono::year_month_day> DailyPicture::ParseDate(const std::string& text) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    int length = 0;
    // %n stores how many characters were read and is not counted among the 3 results.
    // "2027-01-04x" yields three numbers but stops at 10 of 11 characters, so it is refused.
    if (std::sscanf(text.c_str(), "%4d-%2u-%2u%n", &year, &month, &day, &length) != 3 ||
        static_cast<std::size_t>(length) != text.size()) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    // Refuses days that fit the pattern but not the calendar, such as 2027-02-30.
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

}  // namespace tessera
