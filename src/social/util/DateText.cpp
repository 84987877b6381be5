#include "social/util/DateText.h"

#include <cctype>
#include <vector>

namespace social::util {

namespace {

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

int leadingNumber(const std::string& field) {
    int value = 0;
    for (char c : field) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = value * 10 + (c - '0');
        if (value > 1000000) break;
    }
    return value;
}

// The zone offset in minutes written after the seconds ("+0200" is 120), or none.
std::optional<int> numericZone(const std::string& seconds) {
    size_t sign = seconds.find_first_of("+-");
    if (sign == std::string::npos || seconds.size() - sign != 5) return std::nullopt;
    for (size_t i = sign + 1; i < seconds.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(seconds[i]))) return std::nullopt;
    int hhmm = leadingNumber(seconds.substr(sign + 1));
    int minutes = (hhmm / 100) * 60 + hhmm % 100;
    return seconds[sign] == '-' ? -minutes : minutes;
}

}  // namespace

double utcMilliseconds(int year, int month, int day, int hours, int minutes, int seconds) {
    // Days from the civil date (proleptic Gregorian), after H. Hinnant.
    int y = year - (month <= 2 ? 1 : 0);
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    int mp = (month + 9) % 12;
    int doy = (153 * mp + 2) / 5 + day - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    double days = static_cast<double>(era) * 146097 + doe - 719468;
    return ((days * 24 + hours) * 60 + minutes) * 60000.0 + seconds * 1000.0;
}

common::util::date::Date parseDateText(const std::string& text, const DateTextRules& rules) {
    using common::util::date::Date;
    std::vector<std::string> halves = split(text, 'T');
    std::vector<std::string> date = split(halves[0], '-');
    if (date.size() != 3) return Date(0);
    int year = leadingNumber(date[0]), month = leadingNumber(date[1]), day = leadingNumber(date[2]);
    int hours = 0, minutes = 0, seconds = 0;
    std::optional<int> offset;
    bool utc = rules.zone == ZoneRule::Utc || (!text.empty() && text.back() == 'Z');
    if (halves.size() == 2) {
        std::vector<std::string> time = split(halves[1], ':');
        bool fits = rules.exactlyThreeTimeFields ? time.size() == 3 : time.size() >= 3;
        if (fits) {
            hours = leadingNumber(time[0]);
            minutes = leadingNumber(time[1]);
            seconds = leadingNumber(time[2]);
            if (rules.zone == ZoneRule::AsWritten && !utc) offset = numericZone(time[2]);
        }
    }
    if (utc || offset)
        return Date(utcMilliseconds(year, month, day, hours, minutes, seconds) - offset.value_or(0) * 60000.0);
    return Date::fromLocal(year, month - 1, day, hours, minutes, seconds);
}

}  // namespace social::util
