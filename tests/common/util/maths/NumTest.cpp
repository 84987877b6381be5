#include "common/util/maths/Num.h"

#include <gtest/gtest.h>

#include "common/geometry/Dimensions.h"
#include "common/util/string/StringUtil.h"

using common::geometry::Dimensions;
using common::util::maths::Num;
using common::util::string::StringUtil;

namespace {

TEST(NumTest, RoundNearestIsDecimalHalfAwayFromZero) {
    struct Case {
        double amount;
        double places;
        bool group;
        const char* text;
    } cases[] = {
        {1.005, 2, false, "1.01"},  // no binary artefact
        {1.004, 2, false, "1.00"},
        {2.5, 0, false, "3"},
        {-2.5, 0, false, "-3"},
        {-1.005, 2, false, "-1.01"},
        {0.125, 2, false, "0.13"},
        {1.5, 2, false, "1.50"},  // trailing zeros kept
        {-0.001, 2, false, "0.00"},
        {1234567.891, 2, false, "1234567.89"},
        {1234567.891, 2, true, "1,234,567.89"},
        {1250, -2, false, "1300"},
        {1.23456, 2.9, false, "1.23"},  // fractions of the count are cut
        {0, 2, false, "0.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Num::roundNearest(c.amount, c.places, c.group), c.text) << c.amount;
}

TEST(NumTest, RoundUpGivesTheSmallestMultipleNotBelow) {
    struct Case {
        double amount;
        double places;
        double expected;
    } cases[] = {
        {1.231, 2, 1.24}, {1.23, 2, 1.23}, {1.2, 0, 2}, {2.0, 0, 2}, {0.01, 1, 0.1}, {1.005, 2, 1.01}, {-1.239, 2, -1.23},
    };
    for (const auto& c : cases) EXPECT_EQ(Num::roundUp(c.amount, c.places), c.expected) << c.amount;
}

TEST(NumTest, FormatBytesSize) {
    struct Case {
        double bytes;
        const char* text;
    } cases[] = {
        {512, "512B"},         {1023, "1023B"},         {1024, "1.0KB"},
        {1536, "1.5KB"},       {1048575, "1024.0KB"},   {1048576, "1.0MB"},
        {15728640, "15.0MB"},  {1073741824, "1.0GB"},   {0, "0B"},
    };
    for (const auto& c : cases) EXPECT_EQ(Num::formatBytesSize(c.bytes), c.text) << c.bytes;
}

TEST(NumTest, RangeAndSign) {
    EXPECT_TRUE(Num::inRange(1, 1, 2));
    EXPECT_TRUE(Num::inRange(2, 1, 2));
    EXPECT_FALSE(Num::inRange(2.01, 1, 2));
    EXPECT_TRUE(Num::isPositive(0.1));
    EXPECT_FALSE(Num::isPositive(0));
    EXPECT_FALSE(Num::isPositive());
}

TEST(StringUtilTest, TrimmingAndEmptiness) {
    EXPECT_EQ(StringUtil::trim("--a--", '-'), "a");
    EXPECT_EQ(StringUtil::trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(StringUtil::ltrim("  a  "), "a  ");
    EXPECT_EQ(StringUtil::rtrim("  a  "), "  a");
    EXPECT_EQ(StringUtil::rtrim(" \t "), "");
    EXPECT_EQ(StringUtil::trim("  a  ", 'x'), "  a  ");
    EXPECT_TRUE(StringUtil::isEmpty(" \t\n"));
    EXPECT_TRUE(StringUtil::isEmpty(std::optional<std::string>()));
    EXPECT_TRUE(StringUtil::isEmpty(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(StringUtil::isEmpty(std::string(" x ")));
    EXPECT_TRUE(StringUtil::isSpace('\r'));
    EXPECT_FALSE(StringUtil::isSpace('\v'));
    EXPECT_TRUE(StringUtil::isSpace('-', '-'));
    EXPECT_FALSE(StringUtil::isSpace(' ', '-'));
}

TEST(StringUtilTest, ZeroFillAndJoin) {
    EXPECT_EQ(StringUtil::zeroFill(7, 3), "007");
    EXPECT_EQ(StringUtil::zeroFill(1234, 3), "1234");
    EXPECT_EQ(StringUtil::joinText(" ", "a", "", nullptr, "b"), "a b");
    EXPECT_EQ(StringUtil::joinText(", ", "x", 2, std::optional<std::string>(), 1.5, true), "x, 2, 1.5, true");
    EXPECT_EQ(StringUtil::joinText("-"), "");
}

TEST(DimensionsTest, Comparisons) {
    Dimensions a(100, 100);
    EXPECT_TRUE(a.isBigger(nullptr));
    EXPECT_FALSE(a.isBigger(Dimensions(100, 50)));
    EXPECT_TRUE(a.isBigger(Dimensions(100, 50), false));
    EXPECT_TRUE(a.isBigger(Dimensions(99, 99)));
    EXPECT_FALSE(a.isBigger(Dimensions(101, 10), false));
    EXPECT_TRUE(a.equals(Dimensions(100, 100)));
    EXPECT_FALSE(a.equals(nullptr));
    EXPECT_FALSE(a == Dimensions(100, 99));
}

}  // namespace
