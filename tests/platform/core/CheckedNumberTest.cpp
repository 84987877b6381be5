/*
 * Pins the edges of turning a double into an integer: checkedInteger cuts toward zero and gives
 * nullopt when the cut value does not fit the type, while integerOr puts a fallback in its place
 * and reports that as a diagnostic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>

#include "platform/core/CheckedNumber.h"
#include "support/CapturedDiagnostics.h"

using platform::checkedInteger;
using platform::integerOr;

TEST(CheckedNumber, BothSidesOfEveryTypesRange) {
    // Both powers of two are exact as doubles, so the limit itself is tested and not a rounded
    // neighbour. 2^63 - 1 has no double, which is why no int64_t row accepts a largest value.
    const double two31 = 2147483648.0, two63 = 9223372036854775808.0;
    EXPECT_EQ(checkedInteger<int32_t>(two31 - 1), 2147483647);
    EXPECT_EQ(checkedInteger<int32_t>(two31 - 0.5), 2147483647);  // cut toward zero first
    EXPECT_EQ(checkedInteger<int32_t>(two31), std::nullopt);
    EXPECT_EQ(checkedInteger<int32_t>(-two31), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(checkedInteger<int32_t>(-two31 - 1), std::nullopt);
    EXPECT_EQ(checkedInteger<int32_t>(-2.9), -2);
    EXPECT_EQ(checkedInteger<uint32_t>(4294967295.0), 4294967295u);
    EXPECT_EQ(checkedInteger<uint32_t>(4294967296.0), std::nullopt);
    // The range applies after the cut: -0.5 becomes 0 and fits, while -1.0 stays below the range.
    EXPECT_EQ(checkedInteger<uint32_t>(-0.5), 0u);
    EXPECT_EQ(checkedInteger<uint32_t>(-1.0), std::nullopt);
    EXPECT_EQ(checkedInteger<int64_t>(two63), std::nullopt);
    EXPECT_EQ(checkedInteger<int64_t>(-two63), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(checkedInteger<int64_t>(99999999999999999900.0), std::nullopt);
    EXPECT_EQ(checkedInteger<std::time_t>(1e300), std::nullopt);
}

TEST(CheckedNumber, NotANumberAndInfinitiesHaveNoInteger) {
    for (double d : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_EQ(checkedInteger<int>(d), std::nullopt) << d;
        EXPECT_EQ(checkedInteger<int64_t>(d), std::nullopt) << d;
        EXPECT_EQ(checkedInteger<uint8_t>(d), std::nullopt) << d;
    }
}

TEST(CheckedNumber, FallbackComesWithAWarningNamingTheField) {
    test_support::CapturedDiagnostics diagnostics;
    EXPECT_EQ(integerOr<int>(12.7, -1, "Tag", "width"), 12);
    // 12.7 fits once cut to 12, and losing the fraction alone gives no warning.
    EXPECT_TRUE(diagnostics.messages.empty());
    EXPECT_EQ(integerOr<int>(1e10, -1, "Tag", "width"), -1);
    EXPECT_TRUE(diagnostics.anyContains("Number out of range for width; -1 used"));
}
