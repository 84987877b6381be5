#pragma once

#include <cmath>
#include <compare>

#include "platform/core/Value.h"

namespace common::util::date {

// A point in time: milliseconds since the Unix epoch (NaN for an invalid
// date), read and built in the device's local time zone. Time 0 is "never".
class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(double msSinceEpoch) : time_(msSinceEpoch) {}

    // The local date and time from its parts (month 0..11; parts out of range
    // carry into the next larger part). An invalid part gives an invalid date.
    static Date fromLocal(double year, double month, double day, double hours = 0, double minutes = 0,
                          double seconds = 0, double milliseconds = 0);
    // Now, by the application clock (so tests with a virtual clock see it move).
    static Date now();

    constexpr double time() const { return time_; }
    bool isValid() const { return !std::isnan(time_); }

    // Local-time fields (0 for an invalid date).
    int fullYear() const;
    int month() const;  // 0..11
    int date() const;   // 1..31
    int day() const;    // 0 Sunday .. 6
    int hours() const;
    int minutes() const;
    int seconds() const;
    int milliseconds() const;

    platform::Value toValue() const { return platform::Value::date(time_); }
    // A date value, or a number of milliseconds; an invalid date for anything else.
    static Date fromValue(const platform::Value& v);

    constexpr bool operator==(const Date& o) const { return time_ == o.time_; }
    constexpr std::partial_ordering operator<=>(const Date& o) const { return time_ <=> o.time_; }

private:
    double time_ = 0;
};

}  // namespace common::util::date
