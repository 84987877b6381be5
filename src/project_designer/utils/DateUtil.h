#pragma once

namespace project_designer::utils {

// Calendar facts of the design code. Months are numbered 0 (January) to 11;
// a month outside that range counts on into the neighbouring years.
struct DateUtil {
    // The weekday (0 Sunday to 6 Saturday) of the month's first day.
    static int getStartDay(int year, int month);
    // The number of days of the month, leap years included.
    static int getDayCount(int year, int month);
};

}  // namespace project_designer::utils
