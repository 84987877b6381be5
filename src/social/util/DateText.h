#pragma once

#include <optional>
#include <string>

#include "common/util/date/Date.h"

namespace social::util {

// The dates social services write: a calendar date, optionally "T" and a
// time of day, optionally a zone ("Z", or a sign and four digits).
enum class ZoneRule {
    // "Z" is UTC, "+hhmm"/"-hhmm" that offset, no zone the device's time.
    AsWritten,
    // Always UTC (the zone suffix is ignored).
    Utc,
};

struct DateTextRules {
    ZoneRule zone = ZoneRule::AsWritten;
    // Time fields needed after "T": at least three, or exactly three.
    bool exactlyThreeTimeFields = false;
};

// Time 0 (the epoch) when the date part does not have exactly three fields
// split by "-"; each field counts by its leading decimal digits.
common::util::date::Date parseDateText(const std::string& text, const DateTextRules& rules);

// Milliseconds since the epoch of a UTC calendar time (month 1..12).
double utcMilliseconds(int year, int month, int day, int hours, int minutes, int seconds);

}  // namespace social::util
