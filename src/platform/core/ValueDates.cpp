/*
 * Turns a count of milliseconds since 1970 into date text. The two UTC forms first refuse what
 * validDate rejects, then splitDate cuts the number into whole days and a time of day, and
 * civilFromDays turns the days into year, month and day. The short local form goes its own way
 * through localtime_r, so it alone depends on the time zone of the process.
 */
#include "platform/core/ValueDates.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/core/CheckedNumber.h"

namespace platform {

namespace valuedates {

namespace {

// Civil date from days since 1970-01-01.
void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    // Counts days from 1 March of year 0, so that a leap day comes last in its year; 400 years are
    // exactly 146097 days. For z = 0 this gives era 4, doe 135080, yoe 369, doy 306 and mp 10: 1
    // January, and the last step lifts the year from 1969 to 1970.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
}

struct DateParts {
    long long year;
    unsigned month, day, hour, minute, second, millis, weekday;
};

// Needs a value that passed validDate, since the cast is undefined for NaN or numbers beyond long
// long.
DateParts splitDate(double ms) {
    long long t = static_cast<long long>(ms);
    // Rounds down before 1970, where plain division would go toward zero: t = -1 gives day -1 and
    // rest 86399999, so rest is never negative.
    long long days = t >= 0 ? t / 86400000 : -((-t + 86399999) / 86400000);
    long long rest = t - days * 86400000;
    DateParts p{};
    civilFromDays(days, p.year, p.month, p.day);
    p.hour = static_cast<unsigned>(rest / 3600000);
    p.minute = static_cast<unsigned>(rest / 60000 % 60);
    p.second = static_cast<unsigned>(rest / 1000 % 60);
    p.millis = static_cast<unsigned>(rest % 1000);
    // The remainder lies between -6 and 6, and adding 11 (4 for Thursday plus 7) keeps it
    // positive: day -1 gives 10 % 7 = 3, Wednesday.
    p.weekday = static_cast<unsigned>(((days % 7) + 11) % 7);  // 0 = Sunday; day 0 was a Thursday
    return p;
}

}  // namespace

bool validDate(double ms) { return std::isfinite(ms) && std::fabs(ms) <= 8.64e15; }

std::string dateText(double ms) {
    if (!validDate(ms)) return "Invalid Date";
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    DateParts p = splitDate(ms);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%s %s %u %02u:%02u:%02u GMT+0000 %lld", days[p.weekday],
                  months[p.month - 1], p.day, p.hour, p.minute, p.second, p.year);
    return buf;
}

std::string dateIso(double ms) {
    if (!validDate(ms)) return "Invalid Date";
    DateParts p = splitDate(ms);
    char buf[80];
    if (p.year >= 0 && p.year <= 9999) {
        std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02u:%02u:%02u.%03uZ", p.year, p.month,
                      p.day, p.hour, p.minute, p.second, p.millis);
    } else {
        // The sign is written apart from the digits so the padding stays six wide: year -1 becomes
        // "-000001".
        std::snprintf(buf, sizeof buf, "%c%06lld-%02u-%02uT%02u:%02u:%02u.%03uZ",
                      p.year < 0 ? '-' : '+', p.year < 0 ? -p.year : p.year, p.month, p.day,
                      p.hour, p.minute, p.second, p.millis);
    }
    return buf;
}

std::string shortLocalDate(double ms, bool withTime) {
    // Rounds down so that -1 ms falls in second -1, not second 0.
    auto seconds = checkedInteger<std::time_t>(std::floor(ms / 1000.0));
    std::tm tm{};
    if (!seconds || !localtime_r(&*seconds, &tm)) return "";
    std::string text = std::to_string(tm.tm_mday) + "/" + std::to_string(tm.tm_mon + 1) + "/" +
                       std::to_string(tm.tm_year + 1900);
    if (!withTime) return text;
    // Hours 0 and 12 both read 12; hour 19 reads 7.
    const int hour = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
    const std::string minutes = (tm.tm_min < 10 ? "0" : "") + std::to_string(tm.tm_min);
    return text + " " + std::to_string(hour) + ":" + minutes + (tm.tm_hour >= 12 ? " PM" : " AM");
}

}  // namespace valuedates

}  // namespace platform
