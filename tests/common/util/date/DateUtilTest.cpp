#include "common/util/date/DateUtil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/util/logging/Log.h"
#include "platform/core/Clock.h"

using common::util::date::Date;
using common::util::date::DateUtil;

// The test main pins TZ to UTC, so local time is UTC here.
namespace {

TEST(DateUtilTest, DateToString) {
    Date d = Date::fromLocal(2024, 2, 5, 7, 8, 9);
    EXPECT_EQ(DateUtil::dateToString(d), "2024-03-05 07:08:09");
    EXPECT_EQ(DateUtil::dateToString(d, true, true), "2024-03-05");
    EXPECT_EQ(DateUtil::dateToString(d, false), "20240305070809");
    EXPECT_EQ(DateUtil::dateToString(d, false, true), "20240305");
    EXPECT_EQ(DateUtil::dateToString(Date::fromLocal(2023, 11, 31, 23, 59, 59)), "2023-12-31 23:59:59");
}

TEST(DateUtilTest, BackendTimestamps) {
    const double march5 = Date::fromLocal(2024, 2, 5).time();
    struct Case {
        std::optional<std::string_view> text;
        double expected;
    } cases[] = {
        {"2024-03-05 07:08:09", march5 + (7 * 3600 + 8 * 60 + 9) * 1000.0},
        {"2024-03-05 07:08:09:123", march5 + (7 * 3600 + 8 * 60 + 9) * 1000.0},  // extra fields ignored
        {"2024-03-05", march5},
        {"2024-03-05 07:08", 0},   // minutes but no seconds
        {"2024-03-05T07:08:09", 0},  // joined by a letter: 5 fields
        {"", 0},
        {"   ", 0},
        {std::nullopt, 0},
        {"2024-13-01", Date::fromLocal(2025, 0, 1).time()},  // carries into the next year
        {"abc-def-ghi", 0},  // not numbers: never, with a warning
    };
    for (const auto& c : cases) {
        Date d = DateUtil::mysqlTimestampStringToDate(c.text);
        EXPECT_EQ(d.time(), c.expected) << (c.text ? std::string(*c.text) : "none");
    }
    EXPECT_TRUE(DateUtil::isNever(DateUtil::mysqlTimestampStringToDate("")));
    EXPECT_TRUE(DateUtil::isNever());
    EXPECT_TRUE(DateUtil::isNever(DateUtil::NEVER));
    EXPECT_FALSE(DateUtil::isNever(Date(1)));
}

TEST(DateUtilTest, UnparsableTimestampLogsAWarning) {
    using common::util::logging::Log;
    struct Case {
        std::optional<std::string_view> text;
        bool warns;
    } cases[] = {
        {"x-y-z", true},                // fields that are not numbers
        {"2024-03-05T07:08:09", true},  // joined by a letter
        {"2024-03-05 07:08", true},     // minutes but no seconds
        {"20240305", true},             // one field
        {"2024-03-05 07:08:09", false},
        {"2024-03-05", false},
        {"", false},  // no date at all is not a parse failure
        {"  ", false},
        {std::nullopt, false},
    };
    for (const auto& c : cases) {
        Log::clearHistory();
        EXPECT_TRUE(DateUtil::isNever(DateUtil::mysqlTimestampStringToDate(c.text)) || !c.warns);
        bool warned = !Log::lines().empty() && Log::lines().back().level == Log::WARN;
        EXPECT_EQ(warned, c.warns) << (c.text ? std::string(*c.text) : "none");
    }
}

TEST(DateUtilTest, DayCounts) {
    struct Case {
        int year, month, days;
    } cases[] = {
        {2024, 1, 29}, {2023, 1, 28}, {2024, 11, 31}, {1900, 1, 28}, {2000, 1, 29},
        {2024, 3, 30}, {2023, 13, 29},  // February of 2024
        {2024, -1, 31},                 // December of 2023
    };
    for (const auto& c : cases) EXPECT_EQ(DateUtil::getDayCount(c.year, c.month), c.days) << c.year << "/" << c.month;
}

TEST(DateUtilTest, LocaleKeys) {
    EXPECT_EQ(DateUtil::getMonthLocale(0, 0), "monthJanuary");
    EXPECT_EQ(DateUtil::getMonthLocale(4, 0), "monthMay");
    EXPECT_EQ(DateUtil::getMonthLocale(4, 1), "monthShortMay");
    EXPECT_EQ(DateUtil::getMonthLocale(11, 2), "monthDec");
    EXPECT_EQ(DateUtil::getMonthLocale(12, 0), "");
    EXPECT_EQ(DateUtil::getMonthLocale(-1, 1), "");
    EXPECT_EQ(DateUtil::getDayLocale(0, 0), "sunday");
    EXPECT_EQ(DateUtil::getDayLocale(3, 1), "shortWednesday");
    EXPECT_EQ(DateUtil::getDayLocale(6, 2), "superShortSaturday");
    EXPECT_EQ(DateUtil::getDayLocale(6, 7), "superShortSaturday");
    EXPECT_EQ(DateUtil::getDayLocale(7, 1), "");
}

TEST(DateTest, FieldsAndClock) {
    Date d = Date::fromLocal(2024, 1, 29, 13, 14, 15, 16);
    EXPECT_EQ(d.fullYear(), 2024);
    EXPECT_EQ(d.month(), 1);
    EXPECT_EQ(d.date(), 29);
    EXPECT_EQ(d.day(), 4);  // a Thursday
    EXPECT_EQ(d.hours(), 13);
    EXPECT_EQ(d.minutes(), 14);
    EXPECT_EQ(d.seconds(), 15);
    EXPECT_EQ(d.milliseconds(), 16);
    EXPECT_FALSE(Date::fromLocal(NAN, 0, 1).isValid());
    EXPECT_EQ(Date::fromValue(d.toValue()), d);

    platform::ScopedVirtualClock clock(5000);
    Date a = Date::now();
    clock.advance(86400000);
    EXPECT_EQ(Date::now().time() - a.time(), 86400000);
}

}  // namespace

// Times no system clock can hold have no local fields; nothing is cast
// beyond its type on the way.
TEST(DateLocalFields, TimesBeyondTheSystemsRangeReadAsZero) {
    for (double t : {1e300, -1e300, 9.3e18 * 1000.0, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        Date d(t);
        EXPECT_EQ(d.fullYear(), 0) << t;
        EXPECT_EQ(d.month(), 0) << t;
        EXPECT_EQ(d.milliseconds(), 0) << t;
    }
    Date ok = Date::fromLocal(2024, 2, 5, 7, 8, 9, 10);
    EXPECT_EQ(ok.fullYear(), 2024);
    EXPECT_EQ(ok.milliseconds(), 10);
}
