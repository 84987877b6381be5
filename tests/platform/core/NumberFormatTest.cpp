/*
 * Pins how numbers become text and back. formatFixed() writes a set count of decimals,
 * numberToText() writes the short form that reads back as the same double, and roundToPrecision()
 * gives the number that the rounded text stands for. Rounding works on the decimal digits and not
 * on the binary value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/NumberFormat.h"

using namespace platform;

namespace {

// One row for formatFixed(): places may be negative, and group puts commas between the thousands.
struct FixedCase {
    double value;
    int places;
    bool group;
    const char* text;
};

// The double nearest to 1.005 lies just below it, so rounding its exact binary value would give
// 1.00. Rounding the short decimal digits gives 1.01, as these rows demand.
const FixedCase kFixedCases[] = {
    // Decimal halves round away from zero, whatever the binary value is.
    {1.005, 2, false, "1.01"},
    {1.015, 2, false, "1.02"},
    {2.675, 2, false, "2.68"},
    {1.45, 1, false, "1.5"},
    {0.5, 0, false, "1"},
    {1.5, 0, false, "2"},
    {2.5, 0, false, "3"},
    {-0.5, 0, false, "-1"},
    {-1.005, 2, false, "-1.01"},
    {-2.5, 0, false, "-3"},
    // Below the half: down.
    {1.004999, 2, false, "1.00"},
    {1.2345, 3, false, "1.235"},
    {1.2344, 3, false, "1.234"},
    // Binary artefacts of sums do not show.
    {0.1 + 0.2, 2, false, "0.30"},
    {0.1 + 0.2, 20, false, "0.30000000000000004000"},
    // Trailing zeros up to the precision; carries through nines.
    {5, 2, false, "5.00"},
    {9.995, 2, false, "10.00"},
    {99.96, 1, false, "100.0"},
    {0.0, 3, false, "0.000"},
    {0.00001, 2, false, "0.00"},
    {0.005, 2, false, "0.01"},
    {0.0049, 2, false, "0.00"},
    // A result of zero has no sign.
    {-0.001, 2, false, "0.00"},
    {-0.0, 2, false, "0.00"},
    {-0.4, 0, false, "0"},
    // Negative precision rounds to tens, hundreds...
    {1250, -2, false, "1300"},
    {1249, -2, false, "1200"},
    {49, -2, false, "0"},
    {50, -2, false, "100"},
    {-150, -2, false, "-200"},
    // Large and small magnitudes stay exact in decimal.
    {1e21, 0, false, "1000000000000000000000"},
    {123456789.125, 2, false, "123456789.13"},
    {1.5e-7, 7, false, "0.0000002"},
    // Grouping.
    {1234567.891, 2, true, "1,234,567.89"},
    {-1234.5, 0, true, "-1,235"},
    {999.999, 2, true, "1,000.00"},
    {12, 1, true, "12.0"},
    {123456, 0, true, "123,456"},
};

}  // namespace

TEST(NumberFormat, FormatFixedTable) {
    for (const auto& c : kFixedCases) {
        EXPECT_EQ(formatFixed(c.value, c.places, c.group), c.text)
            << "value " << c.value << " places " << c.places;
    }
}

TEST(NumberFormat, FormatFixedSpecialValues) {
    // NaN and the infinities are written as words, so the number of places plays no part.
    EXPECT_EQ(formatFixed(std::nan(""), 2), "NaN");
    EXPECT_EQ(formatFixed(HUGE_VAL, 2), "Infinity");
    EXPECT_EQ(formatFixed(-HUGE_VAL, 2), "-Infinity");
}

TEST(NumberFormat, RoundToPrecisionReadsBackTheText) {
    EXPECT_EQ(roundToPrecision(1.005, 2), 1.01);
    EXPECT_EQ(roundToPrecision(1.231, 2), 1.23);
    EXPECT_EQ(roundToPrecision(-2.5, 0), -3.0);
    EXPECT_EQ(roundToPrecision(1250, -2), 1300.0);
    EXPECT_TRUE(std::isnan(roundToPrecision(std::nan(""), 2)));
    // To the nearest multiple of 10^308 the largest double, about 1.8e308, becomes 2e308. No
    // double holds that, so reading it back gives infinity.
    EXPECT_EQ(roundToPrecision(1.7976931348623157e308, -308), HUGE_VAL);
}

// Plain decimals reach from 1e-6 up to just below 1e21, and outside that the exponent form is
// used, with a plus sign on positive exponents. Negative zero loses its sign.
TEST(NumberFormat, NumberToTextTable) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-42, "-42"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.005, "1.005"},
        {123.456, "123.456"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {1.5e21, "1.5e+21"},
        {1e-6, "0.000001"},
        {1e-7, "1e-7"},
        {-2.5e-8, "-2.5e-8"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {4294967295.0, "4294967295"},
        {std::nan(""), "NaN"},
        {HUGE_VAL, "Infinity"},
        {-HUGE_VAL, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberToText(c.value), c.text) << c.text;
}

TEST(NumberFormat, NumberToTextRoundTrips) {
    // 9007199254740993 is 2^53 + 1, which has no double and is stored as 9007199254740992. The
    // round trip is therefore judged against the stored value and not against the digits written
    // here.
    const double values[] = {0.1, 1.0 / 3, 2.0 / 3 * 1e-9, 123456789012345680.0, 9007199254740993.0,
                             std::numeric_limits<double>::min(), 6.02214076e23, -1e-300};
    for (double v : values) {
        std::string text = numberToText(v);
        // Compared exactly, since a text that is one digit short could read back as a neighbouring
        // double.
        EXPECT_EQ(std::stod(text), v) << text;
    }
}
