/*
 * Short dialect texts go through DialectParser::parseCSS, and the resulting blocks or the exact
 * error texts are compared. Valid texts take the path through parsed(), which returns a fresh
 * table, with block() building the expected side; faulty ones run inside errorOf. Together the
 * cases fix an order of work: comments go first, blocks of equal name are merged next, and
 * references are resolved against the merged table.
 */
#include "mobile/ui/parsing/DialectParser.h"

#include <gtest/gtest.h>

#include "support/ErrorText.h"

namespace mobile::ui::parsing {
namespace {

using test_support::errorOf;

// An exception from parseCSS is not caught here, so it fails the calling test.
DialectTable parsed(std::string_view css) {
    DialectTable table;
    DialectParser::parseCSS(css, table);
    return table;
}

DialectBlock block(std::initializer_list<DialectBlock::Property> properties) {
    DialectBlock b;
    for (const auto& [name, value] : properties) b.set(name, value);
    return b;
}

TEST(DialectParser, DropsCommentsBlanksAndBars) {
    auto table = parsed(
        "// first comment\n"
        "Title { size: 2 mm; // trailing\n"
        "  font: Raleway Bold; /* a block\n comment */ color: #333|333; }\n"
        "// second comment with a } brace\n"
        "Empty{}\n");
    EXPECT_EQ(table.size(), 2u);
    // Blanks vanish inside values too, "2 mm" becoming "2mm", and the bar in "#333|333" is dropped
    // to leave "#333333".
    EXPECT_EQ(table["Title"], block({{"size", "2mm"}, {"font", "RalewayBold"}, {"color", "#333333"}}));
    EXPECT_TRUE(table["Empty"].empty());
}

TEST(DialectParser, LineCommentsGoFirstEvenInsideBlockComments) {
    // The "//" inside the block comment removes the comment's end, so the
    // block comment runs on to the next "*/".
    auto table = parsed("A{x:1;/* a // b */\ny:2;/* c */z:3;}");
    EXPECT_EQ(table["A"], block({{"x", "1"}, {"z", "3"}}));
}

TEST(DialectParser, MergesBlocksOfEqualNamePropertyByProperty) {
    auto table = parsed(
        "Retailer{mainColor:#10986a;textColor:#333333;}"
        "Button:pressed{alpha:0.6;}"
        "Retailer{mainColor:#ff0000;extra:1;mainColor:#00ff00;}");
    // The last value wins both across blocks and within one: mainColor goes from #10986a to
    // #ff0000 to #00ff00, while textColor, named only in the first block, stays.
    EXPECT_EQ(table["Retailer"], block({{"mainColor", "#00ff00"}, {"textColor", "#333333"}, {"extra", "1"}}));
    EXPECT_EQ(table["Button:pressed"], block({{"alpha", "0.6"}}));
}

TEST(DialectParser, AValueMayBeEmpty) {
    // The property is stored with an empty text; it is not left out.
    EXPECT_EQ(parsed("A{x:;}")["A"], block({{"x", ""}}));
}

TEST(DialectParser, RejectsTextOffTheForm) {
    // Positions count from 0: in "A{x:1}" the closing brace stands at 5. The text after "found"
    // runs from there to the end of the input.
    const std::pair<const char*, const char*> cases[] = {
        {"A{x:1}", "Style dialect: expected \";\" at 5, found \"}\""},
        {"A{x:1;", "Style dialect: expected a name at 6, found the end"},
        {"A{x;}", "Style dialect: expected \":\" at 3, found \";}\""},
        {"A.B{x:1;}", "Style dialect: expected \"{\" at 1, found \".B{x:1;}\""},
        {"A{x:\"q\";}", "Style dialect: expected \";\" at 4, found \"\"q\";}\""},
        {"A{x:1;}}", "Style dialect: expected a name at 7, found \"}\""},
        {"A{x:1;}/* open", "Style dialect: unterminated comment"},
    };
    for (const auto& [css, error] : cases) {
        DialectTable table;
        EXPECT_EQ(errorOf([&] { DialectParser::parseCSS(css, table); }), error) << css;
    }
}

TEST(DialectParser, ResolvesReferenceChainsAfterTheMerge) {
    // The retailer's text comes last and changes only mainColor; every value
    // naming it, directly or through buttonText, follows.
    auto table = parsed(
        "Retailer{mainColor:#10986a;buttonText:$(Retailer.mainColor);highlightColor:#4cb481;}"
        "Button{color:$(Retailer.buttonText);background:$(Retailer.highlightColor);}"
        "Retailer{mainColor:#ff0000;}");
    // The table holds resolved text: Button.color goes over Retailer.buttonText to
    // Retailer.mainColor and ends as #ff0000.
    EXPECT_EQ(table["Button"], block({{"color", "#ff0000"}, {"background", "#4cb481"}}));
    EXPECT_EQ(*table["Retailer"].find("buttonText"), "#ff0000");
    EXPECT_EQ(*table["Retailer"].find("highlightColor"), "#4cb481");
}

TEST(DialectParser, ReportsUnresolvableReferences) {
    // An empty property counts as undefined once something refers to it, though it may stand
    // alone. A reference without a dot is reported as an undefined property, and a cycle ends in
    // an error.
    const std::pair<const char*, const char*> cases[] = {
        {"A{x:$(Missing.y);}", "Object Missing is undefined"},
        {"A{x:$(A.y);}", "Property A.y is undefined"},
        {"A{x:$(A.y);y:;}", "Property A.y is undefined"},
        {"A{x:$(A.x);}", "Reference cycle through A.x"},
        {"A{x:$(B.y);}B{y:$(A.x);}", "Reference cycle through B.y"},
        {"A{x:$(A);}", "Property A is undefined"},
    };
    for (const auto& [css, error] : cases) {
        DialectTable table;
        EXPECT_EQ(errorOf([&] { DialectParser::parseCSS(css, table); }), error) << css;
    }
}

}  // namespace
}  // namespace mobile::ui::parsing
