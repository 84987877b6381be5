#include "common/util/date/Date.h"

#include <chrono>
#include <ctime>

#include "platform/core/CheckedNumber.h"
#include "platform/core/Clock.h"

namespace common::util::date {

namespace {

struct LocalParts {
    std::tm tm{};
    int ms = 0;
    bool ok = false;
};

LocalParts local(double time) {
    LocalParts p;
    if (std::isnan(time)) return p;
    double secs = std::floor(time / 1000.0);
    // A time past what the system can convert has no local fields.
    auto t = platform::checkedInteger<std::time_t>(secs);
    if (!t) return p;
    p.ms = static_cast<int>(time - secs * 1000.0);
    p.ok = localtime_r(&*t, &p.tm) != nullptr;
    return p;
}

// Epoch time of the moment the application clock read 0.
double epochBase() {
    static const double base = [] {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        double ms = std::chrono::duration<double, std::milli>(now).count();
        return std::floor(ms - platform::Clock::current().now());
    }();
    return base;
}

}  // namespace

Date Date::fromLocal(double year, double month, double day, double hours, double minutes, double seconds,
                     double milliseconds) {
    for (double v : {year, month, day, hours, minutes, seconds, milliseconds})
        if (!std::isfinite(v) || std::fabs(v) > 1e9) return Date(NAN);
    // Whole months are carried into years first; mktime carries the rest.
    double y = std::trunc(year);
    double m = std::trunc(month);
    y += std::floor(m / 12.0);
    m -= std::floor(m / 12.0) * 12.0;
    if (std::fabs(y) > 275000) return Date(NAN);
    std::tm tm{};
    tm.tm_year = static_cast<int>(y) - 1900;
    tm.tm_mon = static_cast<int>(m);
    tm.tm_mday = static_cast<int>(std::trunc(day));
    tm.tm_hour = static_cast<int>(std::trunc(hours));
    tm.tm_min = static_cast<int>(std::trunc(minutes));
    tm.tm_sec = static_cast<int>(std::trunc(seconds));
    tm.tm_isdst = -1;
    std::time_t t = mktime(&tm);
    return Date(static_cast<double>(t) * 1000.0 + std::trunc(milliseconds));
}

Date Date::now() { return Date(std::floor(epochBase() + platform::Clock::current().now())); }

namespace {
// One field of the local time, or 0 for a time the system cannot convert.
int localField(double time, int std::tm::*field) {
    auto p = local(time);
    return p.ok ? p.tm.*field : 0;
}
}  // namespace

int Date::fullYear() const {
    auto p = local(time_);
    return p.ok ? p.tm.tm_year + 1900 : 0;
}
int Date::month() const { return localField(time_, &std::tm::tm_mon); }
int Date::date() const { return localField(time_, &std::tm::tm_mday); }
int Date::day() const { return localField(time_, &std::tm::tm_wday); }
int Date::hours() const { return localField(time_, &std::tm::tm_hour); }
int Date::minutes() const { return localField(time_, &std::tm::tm_min); }
int Date::seconds() const { return localField(time_, &std::tm::tm_sec); }
int Date::milliseconds() const {
    auto p = local(time_);
    return p.ok ? p.ms : 0;
}

Date Date::fromValue(const platform::Value& v) {
    if (v.isDate()) return Date(v.asDate());
    if (v.isNumber()) return Date(v.asDouble());
    return Date(NAN);
}

}  // namespace common::util::date
