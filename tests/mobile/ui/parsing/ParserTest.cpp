/*
 * Single attribute texts go through the static readers of Parser and the numbers, points,
 * constants or error texts are compared. Millimetres and ranges depend on the screen, so tests
 * using them create a ScopedScreen before the first call. A range gives its first end up to 4
 * inches, its second at 5, and follows the same line between and beyond. The last tests take
 * property names apart and apply such names to a copy of a bounds or corners record.
 */
#include "mobile/ui/parsing/Parser.h"

#include <gtest/gtest.h>

#include <climits>

#include "mobile/ui/ScopedScreen.h"
#include "support/ErrorText.h"

namespace mobile::ui::parsing {
namespace {

using test::ScopedScreen;
using test_support::errorOf;

struct PixelCase {
    const char* value;
    double inches;  // screen diagonal, reference sizes 4 and 5
    int pixels;
};

TEST(ParserValueToPixels, ReadsPixelsMillimetresAndRanges) {
    // A range a > b at d inches, from 4 upwards, is a + (b - a) * (d - 4): "10 > 20" at 6 gives 10
    // + 10 * 2 = 30. Plain pixels are cut, whereas millimetres and ranges are rounded. Values
    // beyond int stop at its limits.
    const PixelCase cases[] = {
        {"12", 4, 12},
        {"1.9", 4, 1},           // cut towards zero
        {"-1.9", 4, -1},
        {"2 ", 4, 2},            // read as far as the number goes
        {"  7px", 4, 7},
        {"abc", 4, 0},           // no number
        {"", 4, 0},
        {"1.25mm", 4, 13},       // 12.5 px, halves upwards
        {"1.24mm", 4, 12},
        {"0.05mm", 4, 1},
        {"x mm", 4, 0},
        {"10 > 20", 3, 10},      // below the small reference size
        {"10 > 20", 4, 10},      // at it
        {"10 > 20", 4.5, 15},    // half way
        {"10 > 20", 5, 20},      // at the large one
        {"10 > 20", 6, 30},      // and on beyond it
        {"7.5mm > 13.12mm", 4, 75},
        {"7.5mm > 13.12mm", 5, 131},
        {"7.5mm > 13.12mm", 4.5, 103},  // 75 + 56.2 * 0.5 = 103.1
        {"2 > 3mm", 5, 30},      // "mm" anywhere makes both ends millimetres
        {"2mm > 3", 5, 30},
        {"3 > 4", 4.5, 4},       // 3.5 rounds up
        {"1>2>9", 5, 2},         // further ends ignored
        {"1e3", 4, 1000},
        {"99999999999", 4, INT_MAX},
        {"-99999999999mm", 4, INT_MIN},
    };
    for (const auto& c : cases) {
        // Each case gets its own screen, which lives until the end of the round.
        ScopedScreen screen(c.inches);
        EXPECT_EQ(Parser::valueToPixels(c.value), c.pixels) << c.value << " at " << c.inches << " in";
    }
}

TEST(ParserValueToPixels, CeilRoundRoundsMillimetresAndRangesUpwards) {
    ScopedScreen screen(4.5);
    // 1.21 mm are 12.1 pixels: 13 when rounded up, 12 when rounded to the nearest.
    EXPECT_EQ(Parser::valueToPixels("1.21mm", true), 13);
    EXPECT_EQ(Parser::valueToPixels("1.21mm", false), 12);
    EXPECT_EQ(Parser::valueToPixels("10 > 10.2", true), 11);  // 10.1
    EXPECT_EQ(Parser::valueToPixels("1.9", true), 1);        // plain pixels are still cut
}

TEST(ParserValueToNumber, KeepsTheFractionUnlessMillimetresOrRange) {
    ScopedScreen screen(5);
    EXPECT_DOUBLE_EQ(Parser::valueToNumber("0.6"), 0.6);
    EXPECT_DOUBLE_EQ(Parser::valueToNumber("-2.25"), -2.25);
    EXPECT_DOUBLE_EQ(Parser::valueToNumber("0.15mm"), 2);    // 1.5 px rounded
    // The screen is at the large reference size, so the range gives its second end, 2.5, which
    // rounds to 3.
    EXPECT_DOUBLE_EQ(Parser::valueToNumber("1.5 > 2.5"), 3); // 2.5 rounded up
    // Text without a number reads as 0 and raises no error.
    EXPECT_DOUBLE_EQ(Parser::valueToNumber("none"), 0);
}

TEST(ParserValueToPoint, TakesExactlyTwoItems) {
    ScopedScreen screen(4);
    EXPECT_EQ(Parser::valueToPoint("1mm,2"), (::ui::geom::Point{10, 2}));
    // The two items follow their own rules: plain 3.9 is cut to 3, while the millimetres are
    // rounded.
    EXPECT_EQ(Parser::valueToPoint("3.9,-0.25mm"), (::ui::geom::Point{3, -2}));  // -2.5 rounds upwards
    EXPECT_EQ(Parser::valueToPixels("10 > 10.2"), 10);
    for (const char* bad : {"1,2,3", "12", ""})
        EXPECT_EQ(errorOf([&] { Parser::valueToPoint(bad); }), "value must have x and y position") << bad;
}

TEST(ParserConstants, MatchInAnyLetterCaseAndNameTheClassWhenUndefined) {
    // The name looked up is the prefix followed by the value in capitals, here
    // CONTENT_ALIGN_CENTER_LEFT. An empty prefix makes the value the whole name.
    EXPECT_EQ(Parser::valueToIntConstant("CONTENT_ALIGN_", "center_left", ConstantsClass::style()), 4);
    EXPECT_EQ(Parser::valueToIntConstant("ORIENTATION_", "Horizontal", ConstantsClass::linearLayout()), 1);
    EXPECT_EQ(Parser::valueToIntConstant("", "fill_available", ConstantsClass::layout()), -1);
    EXPECT_EQ(Parser::valueToIntConstant("", "margin_auto", ConstantsClass::layout()), -100);
    // A constant may hold text instead of a number; std::get throws if the other type is stored.
    EXPECT_EQ(std::get<std::string>(Parser::valueToConstantValue("ALIGN_", "Justify", ConstantsClass::textStyle())),
              "justify");
    EXPECT_EQ(errorOf([] { Parser::valueToConstantValue("CONTENT_ALIGN_", "top_left", ConstantsClass::style()); }),
              "Invalid value 'top_left'. Constant 'CONTENT_ALIGN_TOP_LEFT' is undefined in [class Style]");
    // Constants are not looked up in base classes.
    EXPECT_EQ(errorOf([] { Parser::valueToConstantValue("", "wrap_content", ConstantsClass::linearLayout()); }),
              "Invalid value 'wrap_content'. Constant 'WRAP_CONTENT' is undefined in [class LinearLayout]");
}

TEST(ParserExtractPropName, LowersTheFirstLetterOfTheRest) {
    // The first argument is the length of the prefix to drop: 6 for "margin" and "corner", 7 for
    // "padding". The result has the form of the side names that getUpdatedBounds takes.
    EXPECT_EQ(Parser::extractPropName(6, "marginTop"), "top");
    EXPECT_EQ(Parser::extractPropName(7, "paddingLeft"), "left");
    EXPECT_EQ(Parser::extractPropName(6, "cornerTopLeft"), "topLeft");
    // A name that is nothing but the prefix gives an empty text.
    EXPECT_EQ(Parser::extractPropName(6, "margin"), "");
}

TEST(ParserUpdatedBounds, SetsNamedSidesOnANewRecord) {
    auto original = ::ui::geom::makeBounds(1, 2, 3, 4);
    // Names may come in any order and unnamed sides keep their values: top 7 and left 9 change,
    // bottom 2 and right 4 stay.
    auto updated = Parser::getUpdatedBounds(original, {{"left", 9}, {"top", 7}});
    EXPECT_EQ(*updated, ::ui::geom::Bounds(7, 2, 9, 4));
    EXPECT_EQ(*original, ::ui::geom::Bounds(1, 2, 3, 4));
    auto corners = Parser::getUpdatedCorners(::ui::geom::makeCorners(), {{"bottomRight", 5}});
    EXPECT_EQ(*corners, ::ui::geom::Corners(0, 0, 0, 5));
}

}  // namespace
}  // namespace mobile::ui::parsing
