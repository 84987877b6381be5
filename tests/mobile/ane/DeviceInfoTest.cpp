/*
 * Checks the device values, the date texts and the start of Crashlytics, which go through the
 * hub's own context "CorvaneContext" on a phone. On a desktop, or when the native answer has the
 * wrong type, the code falls back to values of its own. The tests script an answer on the hub's
 * context and then compare what the static methods return.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "AneFixture.h"
#include "mobile/ane/DeviceInfo.h"
#include "mobile/ane/analytics/Crashlytics.h"

using namespace mobile::ane;
using ane_test::AneFixture;

namespace {
// Milliseconds of a local date and time (tests run in UTC).
double at(int year, int month, int day, int hour, int minute) {
    std::tm tm {};
    // The tm structure counts years from 1900 and months from 0, so March 2024 is stored as 124
    // and 2.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // A negative value lets mktime work out whether summer time applies.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm)) * 1000.0;
}
}  // namespace

TEST_F(AneFixture, DesktopDeviceValuesNeedNoNativeSide) {
    use("Desktop");
    init();
    EXPECT_EQ(DeviceInfo::screenScale(), 1);
    EXPECT_EQ(DeviceInfo::manufacturer(), "Desktop");
    EXPECT_EQ(DeviceInfo::model(), "PC");
    auto id = DeviceInfo::androidId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(id.find('.'), std::string::npos);
}

TEST_F(AneFixture, PhoneDeviceValuesComeFromTheHubEachTime) {
    init();
    auto hub = ctx("CorvaneContext");
    hub->answer("DeviceInfo.scale", 2.5);
    hub->answer("DeviceInfo.manufacturer", "samsung");
    hub->answer("DeviceInfo.model", "SM-G991B");
    EXPECT_EQ(DeviceInfo::screenScale(), 2.5);
    EXPECT_EQ(DeviceInfo::manufacturer(), "samsung");
    EXPECT_EQ(DeviceInfo::model(), "SM-G991B");
    EXPECT_EQ(DeviceInfo::androidId(), "");  // no answer gives ""
    hub->answer("DeviceInfo.model", "Pixel 8");
    EXPECT_EQ(DeviceInfo::model(), "Pixel 8");  // nothing is cached
    // A text is not converted to a number, so the scale falls back to 1, the same value as on a
    // desktop.
    hub->answer("DeviceInfo.scale", "2");       // not a number
    EXPECT_EQ(DeviceInfo::screenScale(), 1);
}

TEST_F(AneFixture, DateFormatterPrefersTheNativeText) {
    init();
    auto hub = ctx("CorvaneContext");
    hub->answer("DateFormatter.format", "5 Mar 2024");
    double when = at(2024, 3, 5, 9, 30);
    EXPECT_EQ(DateFormatter::format(when, true), "5 Mar 2024");
    auto& args = hub->lastArgs("DateFormatter.format");
    EXPECT_EQ(args[0].toNumber(), when);
    EXPECT_TRUE(args[1].asBool());
    hub->answer("DateFormatter.format", 42);  // not a text: the fallback
    // The fallback writes day, month and year without leading zeros, which tells it apart from the
    // native "5 Mar 2024".
    EXPECT_EQ(DateFormatter::format(when, false), "5/3/2024");
}

TEST_F(AneFixture, DateFormatterFallbackOnADesktop) {
    use("Desktop");
    init();
    // Hour 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 1 PM. Minutes are padded to two digits,
    // as in 9:05, while hours are not.
    struct Case {
        int h, m;
        bool withTime;
        const char* text;
    } cases[] = {
        {0, 7, true, "5/3/2024 12:07 AM"},   {0, 0, true, "5/3/2024 12:00 AM"},
        {9, 5, true, "5/3/2024 9:05 AM"},    {12, 0, true, "5/3/2024 12:00 PM"},
        {12, 30, true, "5/3/2024 12:30 PM"}, {13, 1, true, "5/3/2024 1:01 PM"},
        {23, 59, true, "5/3/2024 11:59 PM"}, {23, 59, false, "5/3/2024"},
    };
    for (auto& c : cases)
        EXPECT_EQ(DateFormatter::format(at(2024, 3, 5, c.h, c.m), c.withTime), c.text) << c.h << ":" << c.m;
    // A day of 31 cannot be a month, so this date settles the order of the parts.
    EXPECT_EQ(DateFormatter::format(at(1999, 12, 31, 18, 0), false), "31/12/1999");
}

TEST_F(AneFixture, CrashlyticsStartsThroughTheHub) {
    init();
    analytics::Crashlytics::init();
    EXPECT_EQ(ctx("CorvaneContext")->count("Crashlytics.init"), 1u);
}
