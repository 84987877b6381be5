/*
 * Checks the text-level helpers that the SVG parser builds on: transform lists, number splitting,
 * entity replacement, style declarations and style sheet whitespace. Transforms and declarations
 * run as tables of named cases, each sent through one shared test body; the other helpers are
 * called directly with small literals. No state is shared between the tests. Two kinds of bad
 * input are kept apart: an incomplete transform throws, while an unreadable number becomes NaN,
 * which the caller has to check for.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mobile/module/svg/SVGUtil.h"

namespace mobile::module::svg {
namespace {

using platform::Matrix;
using platform::Point;
using project_designer::views::containers::SVGStyle;

// One row of the table: in is mapped through transform and must land on out. The name becomes part
// of the test's name, so it must be unique and hold only letters, digits and underscores.
struct TransformCase {
    const char* name;
    const char* transform;
    Point in;
    Point out;
};

class TransformTest : public ::testing::TestWithParam<TransformCase> {};

// The tolerance is needed because the sine and cosine of 90 degrees are not exact in floating
// point. In translateThenScale the item nearest the point acts first: (1, 1) doubles to (2, 2),
// then moves by 10 to (12, 2); the other order would give (22, 2).
TEST_P(TransformTest, MapsThePointAsTheItemsApplyRightToLeft) {
    const auto& c = GetParam();
    const Point p = SVGUtil::parseTransformMatrix(c.transform).transformPoint(c.in);
    EXPECT_NEAR(p.x, c.out.x, 1e-9) << c.transform;
    EXPECT_NEAR(p.y, c.out.y, 1e-9) << c.transform;
}

// Missing numbers have defaults: translate(10) leaves y alone, scale(2) applies to both axes, and
// rotate(90, 50) turns about (50, 0), so (60, 0) goes to (50, 10). skewX(45) adds y times tan 45
// to x, turning (0, 2) into (2, 2). Unknown names are passed over, and an empty list leaves the
// point unchanged.
INSTANTIATE_TEST_SUITE_P(
    Worked, TransformTest,
    ::testing::Values(TransformCase{"translateThenScale", "translate(10) scale(2)", {1, 1}, {12, 2}},
                      TransformCase{"rotateAboutCentre", "rotate(90 50 50)", {100, 50}, {50, 100}},
                      TransformCase{"rotateAboutXOnly", "rotate(90, 50)", {50, 0}, {50, 0}},
                      TransformCase{"rotateAboutXOnlyMoves", "rotate(90, 50)", {60, 0}, {50, 10}},
                      TransformCase{"matrix", "matrix(1 0 0 1 5 6)", {1, 1}, {6, 7}},
                      TransformCase{"scaleTwoAxes", "scale(2,3)", {1, 1}, {2, 3}},
                      TransformCase{"skewX45", "skewX(45)", {0, 2}, {2, 2}},
                      TransformCase{"skewY45", "skewY(45)", {2, 0}, {2, 2}},
                      TransformCase{"upperCaseName", "TRANSLATE(3 4)", {0, 0}, {3, 4}},
                      TransformCase{"unknownIgnored", "wobble(3) translate(1,1)", {0, 0}, {1, 1}},
                      TransformCase{"empty", "", {7, 8}, {7, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SVGUtilTransform, TooFewNumbersMakeTheTemplateUnusable) {
    // Five of the six matrix numbers are not filled up with a default. The exception is how the
    // helper reports a transform it cannot apply.
    EXPECT_THROW(SVGUtil::parseTransformMatrix("matrix(1 0 0 1 5)"), std::runtime_error);
    EXPECT_THROW(SVGUtil::parseTransformMatrix("scale()"), std::runtime_error);
}

TEST(SVGUtilNumbers, OnlyALowerCaseEStartsAnExponent) {
    EXPECT_EQ(SVGUtil::splitNumericArgs("1e3"), (std::vector<std::string>{"1e3"}));
    // The capital E acts as a separator, so one number falls into two. In the line below, a
    // leading or trailing dot and either sign stay part of the number, and a comma and a space
    // separate alike.
    EXPECT_EQ(SVGUtil::splitNumericArgs("1E3"), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(SVGUtil::splitNumericArgs("-.5,+2.25 7."), (std::vector<std::string>{"-.5", "+2.25", "7."}));
}

TEST(SVGUtilNumbers, AttributesAreOneNumberOrNone) {
    EXPECT_EQ(SVGUtil::readNumber(" 12.5 "), 12.5);
    // An empty attribute reads as 0, not as NaN, so it passes for a number. A unit, a percent sign
    // or a second number makes the whole value NaN; the leading digits are not salvaged.
    EXPECT_EQ(SVGUtil::readNumber(""), 0);
    EXPECT_TRUE(std::isnan(SVGUtil::readNumber("12px")));
    EXPECT_TRUE(std::isnan(SVGUtil::readNumber("50%")));
    EXPECT_TRUE(std::isnan(SVGUtil::readNumber("1 2")));
}

TEST(SVGUtilEntities, SixReferencesAreReplacedAndNbspBecomesAPlainSpace) {
    // The nbsp case expects an ordinary space, so the result can be wrapped and compared like
    // typed text.
    EXPECT_EQ(SVGUtil::processSpecialXMLEntities("&quot;a&amp;b&apos;&lt;c&gt;&nbsp;d"), "\"a&b'<c> d");
}

// In the expected values, -1 for fill or fontSize and an empty font mean that the block did not
// set them and the style kept its initial value.
struct DeclarationCase {
    const char* name;
    const char* block;
    int32_t fill;
    double fontSize;
    const char* font;
};

class DeclarationTest : public ::testing::TestWithParam<DeclarationCase> {};

TEST_P(DeclarationTest, ReadsFillFontAndSize) {
    const auto& c = GetParam();
    SVGStyle style;
    SVGUtil::updateStyleFromString("http://h/t", "?q=1", style, c.block);
    EXPECT_EQ(style.fill, c.fill);
    // NaN never equals itself, so the noNumber case needs its own check; EXPECT_EQ would fail even
    // on the right result.
    if (std::isnan(c.fontSize)) EXPECT_TRUE(std::isnan(style.fontSize));
    else EXPECT_EQ(style.fontSize, c.fontSize);
    EXPECT_EQ(style.fontFamily, c.font);
}

// #fff is read as the number 0xFFF and not doubled to 0xFFFFFF. Units after a size are dropped
// without conversion, so 24pt and 24px both give 24. A size without any digits gives NaN, which
// differs from the -1 of a size never mentioned. A declaration without a colon is skipped, and the
// rest of the block is still read.
INSTANTIATE_TEST_SUITE_P(
    Worked, DeclarationTest,
    ::testing::Values(DeclarationCase{"threeDigitHexNotWidened", "fill:#fff", 0xFFF, -1, ""},
                      DeclarationCase{"sixDigitHex", "fill: #12aB3c;", 0x12AB3C, -1, ""},
                      DeclarationCase{"noneIsBlack", "fill:none", 0, -1, ""},
                      DeclarationCase{"numberCut", "fill:255.9", 255, -1, ""},
                      DeclarationCase{"pixels", "font-size:24px", -1, 24, ""},
                      DeclarationCase{"plain", "font-size: 24 ;", -1, 24, ""},
                      DeclarationCase{"points", "font-size:24pt", -1, 24, ""},
                      DeclarationCase{"noNumber", "font-size:big", -1, NAN, ""},
                      DeclarationCase{"quotedFamily", "font-family:'My Font.ttf'", -1, -1, "http://h/t/My Font.ttf?q=1"},
                      DeclarationCase{"otherIgnored", "stroke:red;font-weight:bold;nocolon", -1, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SVGUtilStyleSheet, LineBreaksFoldToASpaceOnlyBesideSpaces) {
    // A break or tab between two other characters vanishes, while one with spaces beside it
    // shrinks together with them to a single space. Runs of spaces without a break are left alone,
    // as the last case shows.
    EXPECT_EQ(SVGUtil::prepareXMLText(".a,\n.b"), ".a,.b");
    EXPECT_EQ(SVGUtil::prepareXMLText(".a, \n.b"), ".a, .b");
    EXPECT_EQ(SVGUtil::prepareXMLText(".a,\n  .b"), ".a, .b");
    EXPECT_EQ(SVGUtil::prepareXMLText(".a,\t.b"), ".a,.b");
    EXPECT_EQ(SVGUtil::prepareXMLText("x  y"), "x  y");
}

}  // namespace
}  // namespace mobile::module::svg
