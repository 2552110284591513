#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Time.h"

namespace tessera {

class LevelData;

// The picture offered free for one calendar day. The choice depends only on the date and the
// library, so every player of one build sees the same picture on the same date.
class DailyPicture {
public:
    // Pictures with fewer regions are coloured in moments: not worth a day while others are.
    static constexpr int MinRegions = 30;

    // The calendar date of the instant where the player is, after the current time zone (TZ).
    static std::chrono::year_month_day LocalDate(UtcTime now);
    // The picture of the date among those whose region count the library names, preferring
    // those of at least MinRegions; null when it names none, as then nothing tells a trivial
    // picture from a worthy one.
    static LevelData* Choose(std::chrono::year_month_day date,
                             const std::vector<LevelData*>& levels);

    // "2027-01-04", the form the date is saved in.
    static std::string DateText(std::chrono::year_month_day date);
    // Nothing unless the text is a valid date in that form.
    static std::optional<std::chrono::year_month_day> ParseDate(const std::string& text);
};

}  // namespace tessera
