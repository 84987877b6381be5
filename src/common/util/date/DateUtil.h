#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/util/date/Date.h"

namespace common::util::date {

// Date texts of the forms and the backend, day counts and the locale keys of
// month and weekday names. Local time throughout.
class DateUtil {
public:
    DateUtil() = delete;

    static constexpr int LOCALE_FORMAT_FULL = 0;
    static constexpr int LOCALE_FORMAT_SHORT = 1;
    static constexpr int LOCALE_FORMAT_SUPER_SHORT = 2;
    static constexpr Date NEVER{0};

    static bool isNever(const std::optional<Date>& date = std::nullopt) { return !date || date->time() == 0; }

    // "YYYY-MM-DD hh:mm:ss" (or "YYYY-MM-DD" with dateOnly); without special
    // characters the separators are left out ("YYYYMMDDhhmmss").
    static std::string dateToString(const Date& date, bool useSpecialCharacters = true, bool dateOnly = false);

    // A backend timestamp split at ":", " " and "-": six or more fields give the
    // date and time, exactly three the date at midnight, anything else NEVER.
    // A non-blank text of another shape, or whose fields are not numbers, gives
    // NEVER and a warning.
    static Date mysqlTimestampStringToDate(std::optional<std::string_view> str = std::nullopt);

    // Days of a month, `month` from 0 (January); months beyond 0..11 count into
    // the following or earlier years.
    static int getDayCount(int year, int month);

    // "monthJanuary".. for format 0, "monthJan".. ("monthShortMay") otherwise;
    // "" outside 0..11.
    static std::string getMonthLocale(int month, int format);
    // "sunday".. for format 0, "shortSunday".. for 1, "superShortSunday".. else;
    // "" outside 0..6.
    static std::string getDayLocale(int day, int format);
};

}  // namespace common::util::date
