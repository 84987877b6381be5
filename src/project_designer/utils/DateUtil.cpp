#include "project_designer/utils/DateUtil.h"

#include <chrono>

namespace project_designer::utils {

namespace {

// Normalises (year, 0-based month) into a calendar year and month.
std::chrono::year_month normalise(int year, int month) {
    int y = year + month / 12;
    int m = month % 12;
    if (m < 0) {
        m += 12;
        --y;
    }
    return std::chrono::year(y) / std::chrono::month(static_cast<unsigned>(m + 1));
}

}  // namespace

int DateUtil::getStartDay(int year, int month) {
    // The weekday of a calendar date is the same in every time zone.
    const std::chrono::sys_days first{normalise(year, month) / std::chrono::day(1)};
    return static_cast<int>(std::chrono::weekday(first).c_encoding());
}

int DateUtil::getDayCount(int year, int month) {
    const auto last = normalise(year, month) / std::chrono::last;
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

}  // namespace project_designer::utils
