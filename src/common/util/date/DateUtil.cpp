#include "common/util/date/DateUtil.h"

#include <array>
#include <cctype>
#include <cmath>
#include <vector>

#include "common/util/logging/Log.h"
#include "platform/core/Value.h"

namespace common::util::date {

namespace {

constexpr std::array<const char*, 7> DAYS = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> MONTHS = {"January", "February", "March",     "April",   "May",      "June",
                                                "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 12> SHORT_MONTHS = {"Jan", "Feb", "Mar", "Apr", "ShortMay", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov",      "Dec"};

std::string two(int v) { return v < 10 && v >= 0 ? "0" + std::to_string(v) : std::to_string(v); }

}  // namespace

std::string DateUtil::dateToString(const Date& date, bool useSpecialCharacters, bool dateOnly) {
    std::string dash = useSpecialCharacters ? "-" : "";
    std::string out = std::to_string(date.fullYear()) + dash + two(date.month() + 1) + dash + two(date.date());
    if (!dateOnly) {
        std::string colon = useSpecialCharacters ? ":" : "";
        out += (useSpecialCharacters ? " " : "") + two(date.hours()) + colon + two(date.minutes()) + colon +
               two(date.seconds());
    }
    return out;
}

Date DateUtil::mysqlTimestampStringToDate(std::optional<std::string_view> str) {
    if (!str) return NEVER;
    bool blank = true;
    for (char c : *str)
        if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
    if (blank) return NEVER;

    std::vector<double> fields;
    size_t start = 0;
    for (size_t i = 0; i <= str->size(); ++i) {
        if (i == str->size() || (*str)[i] == ':' || (*str)[i] == ' ' || (*str)[i] == '-') {
            fields.push_back(platform::Value::readNumber(str->substr(start, i - start)));
            start = i + 1;
        }
    }
    Date result = NEVER;
    if (fields.size() > 5) {
        result = Date::fromLocal(fields[0], fields[1] - 1, fields[2], fields[3], fields[4], fields[5]);
    } else if (fields.size() == 3) {
        result = Date::fromLocal(fields[0], fields[1] - 1, fields[2]);
    } else {
        // Neither a full timestamp nor a date: the text does not parse.
        logging::Log::w("Invalid timestamp: " + std::string(*str), "DateUtil");
        return NEVER;
    }
    if (!result.isValid()) {
        logging::Log::w("Invalid timestamp: " + std::string(*str), "DateUtil");
        return NEVER;
    }
    return result;
}

int DateUtil::getDayCount(int year, int month) {
    int y = year + static_cast<int>(std::floor(month / 12.0));
    int m = month - static_cast<int>(std::floor(month / 12.0)) * 12;
    static constexpr int DAYS_IN[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 1) {
        bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        return leap ? 29 : 28;
    }
    return DAYS_IN[m];
}

std::string DateUtil::getMonthLocale(int month, int format) {
    if (month < 0 || month > 11) return "";
    return std::string("month") + (format == LOCALE_FORMAT_FULL ? MONTHS[month] : SHORT_MONTHS[month]);
}

std::string DateUtil::getDayLocale(int day, int format) {
    if (day < 0 || day > 6) return "";
    std::string name = DAYS[day];
    if (format == LOCALE_FORMAT_FULL) {
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }
    return (format == LOCALE_FORMAT_SHORT ? "short" : "superShort") + name;
}

}  // namespace common::util::date
