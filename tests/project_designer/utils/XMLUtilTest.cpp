/*
 * Pins down how XMLUtil turns text into numbers and back, reads fields from a pugixml tree and
 * writes text nodes. One distinction runs through the reading tests: an absent field gives the
 * caller's default, while an empty text or attribute that is present gives an empty string. Number
 * texts that cannot be read in full count as absent. Reading tests keep the parsed document in a
 * local variable, because the nodes taken from it are valid only as long as it lives.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "project_designer/utils/XMLUtil.h"
#include "project_designer/support/DesignTestSupport.h"

using project_designer::utils::XMLUtil;
using namespace design_test;

namespace {

struct NumberCase {
    // Null stands for a value that is absent, as opposed to an empty text.
    const char* text;
    // Chosen so that the default cannot be mistaken for a partial reading: "0x10" must give 1,
    // while its leading digit would give 0 and a hexadecimal reading 16.
    double defaultValue;
    double expected;
};

class ParseXMLNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseXMLNumberTest, ReadsLeniently) {
    const NumberCase& c = GetParam();
    const double v = XMLUtil::parseXMLNumber(c.text, c.defaultValue);
    // NaN is not equal even to itself, so an expected NaN needs its own check.
    if (std::isnan(c.expected))
        EXPECT_TRUE(std::isnan(v)) << c.text;
    else
        EXPECT_DOUBLE_EQ(v, c.expected) << "text \"" << (c.text ? c.text : "(absent)") << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseXMLNumberTest,
    ::testing::Values(NumberCase{nullptr, 7, 7},      // absent
                      NumberCase{"", 7, 7},           // empty
                      NumberCase{"abc", 7, 7},        // letters
                      NumberCase{"12px", 7, 7},       // digits with a unit
                      NumberCase{" 12.5 ", 7, 12.5},  // blanks around
                      NumberCase{"\n-3\t", 0, -3},
                      NumberCase{"NaN", 4, 4},         // the unset marker reads as the default
                      NumberCase{"1e3", 0, 1000}, NumberCase{"+2", 0, 2},
                      NumberCase{".5", 0, 0.5}, NumberCase{"5.", 0, 5},
                      NumberCase{"0x10", 1, 1},  // not a decimal
                      NumberCase{"1 2", 9, 9}, NumberCase{"-", 9, 9}, NumberCase{"1e", 9, 9},
                      NumberCase{"0.1", 0, 0.1}),
    [](const auto& info) {
        const auto& p = info.param;
        // The null test has to come first, since *p.text reads the first character.
        return test_support::caseName(!p.text ? "absent" : *p.text ? p.text : "empty", "or", p.defaultValue);
    });

// Whole numbers are written without a point, negative zero loses its sign, and 1e21 is written
// with an exponent. The loop compares exactly, not nearly: text that is one digit short would read
// back as a neighbouring double. NaN is left out of it because its text reads back as the default.
TEST(XMLUtilNumberText, ShortestRoundTripWithoutPointForIntegers) {
    EXPECT_EQ(XMLUtil::formatNumber(-1), "-1");
    EXPECT_EQ(XMLUtil::formatNumber(0), "0");
    EXPECT_EQ(XMLUtil::formatNumber(-0.0), "0");
    EXPECT_EQ(XMLUtil::formatNumber(90), "90");
    EXPECT_EQ(XMLUtil::formatNumber(0.1), "0.1");
    EXPECT_EQ(XMLUtil::formatNumber(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(XMLUtil::formatNumber(266.6666666666667), "266.6666666666667");
    EXPECT_EQ(XMLUtil::formatNumber(std::nan("")), "NaN");
    EXPECT_EQ(XMLUtil::formatNumber(1e21), "1e+21");
    EXPECT_EQ(XMLUtil::formatNumber(123456789012), "123456789012");
    for (double v : {0.1 + 0.2, 1e-7, 12345.678901234, -6.25, 1.015 * 200, 4.9e-324}) {
        EXPECT_EQ(XMLUtil::parseXMLNumber(XMLUtil::formatNumber(v)), v) << XMLUtil::formatNumber(v);
    }
}

// The text is read as a decimal first and then cut, so -2.9 gives -2 where rounding down would
// give -3.
TEST(XMLUtilIntegers, CutTowardZeroAndZeroForJunk) {
    auto doc = parseXml("<a><i>-2.9</i><j>7.9</j><k>x</k><big>1e12</big></a>");
    pugi::xml_node a = root(*doc);
    EXPECT_EQ(XMLUtil::readInt(a, "i"), -2);
    EXPECT_EQ(XMLUtil::readInt(a, "j"), 7);
    EXPECT_EQ(XMLUtil::readInt(a, "k"), 0);
    EXPECT_EQ(XMLUtil::readInt(a, "missing"), 0);
    // 1e12 does not fit 32 bits and is held at the largest value; casting such a double directly
    // is undefined in C++.
    EXPECT_EQ(XMLUtil::readInt(a, "big"), std::numeric_limits<int32_t>::max());
}

TEST(XMLUtilReading, PropertyPresentButEmptyIsNotTheDefault) {
    auto doc = parseXml("<a empty=\"\" full=\"x\"/>");
    EXPECT_EQ(XMLUtil::readProperty(root(*doc), "empty", "dflt"), "");
    EXPECT_EQ(XMLUtil::readProperty(root(*doc), "full", "dflt"), "x");
    EXPECT_EQ(XMLUtil::readProperty(root(*doc), "absent", "dflt"), "dflt");
}

// The text of t is two nodes, "hi " and a CDATA section, joined without anything between them.
TEST(XMLUtilReading, TextNodeDefaultsOnlyWhenAbsent) {
    auto doc = parseXml("<a><e/><t>hi <![CDATA[there]]></t></a>");
    EXPECT_EQ(XMLUtil::readTextNode(root(*doc), "e", "dflt"), "");
    EXPECT_EQ(XMLUtil::readTextNode(root(*doc), "t", "dflt"), "hi there");
    EXPECT_EQ(XMLUtil::readTextNode(root(*doc), "none", "dflt"), "dflt");
}

// The optional carries the difference: no holders element gives no list, an empty one gives a list
// of size 0.
TEST(XMLUtilReading, GetListDistinguishesMissingFromEmpty) {
    auto without = parseXml("<page><texts/></page>");
    EXPECT_FALSE(XMLUtil::getList(root(*without), "holders").has_value());

    auto empty = parseXml("<page><holders/></page>");
    auto list = XMLUtil::getList(root(*empty), "holders");
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->empty());

    // Only the first holders element counts: its children holder, x and holder make 3, or 2 when
    // filtered by name, and the holder in the second one is not added. hasChild looks at direct
    // children, so the nested holder is not found from the page.
    auto mixed = parseXml("<page><holders><holder/><x/><holder/></holders><holders><holder/></holders></page>");
    EXPECT_EQ(XMLUtil::getList(root(*mixed), "holders")->size(), 3u);
    EXPECT_EQ(XMLUtil::getList(root(*mixed), "holders", "holder")->size(), 2u);
    EXPECT_TRUE(XMLUtil::hasChild(root(*mixed), "holders"));
    EXPECT_FALSE(XMLUtil::hasChild(root(*mixed), "holder"));
}

// A CDATA section cannot contain its own end mark, so the writer closes the section after the two
// brackets and starts a new one with the >. Thus a]]>b becomes a section ending in a]] and one
// starting with >b, and joining the pieces on reading restores the text.
TEST(XMLUtilTextNode, CdataEndSequenceIsSplitAndReadsBackExactly) {
    pugi::xml_document doc;
    const std::string text = "a]]>b]]>]]>c";
    XMLUtil::createTextNode(doc, "label", text);
    const std::string written = xmlText(doc.first_child());
    EXPECT_EQ(written, "<label><![CDATA[a]]]]><![CDATA[>b]]]]><![CDATA[>]]]]><![CDATA[>c]]></label>");

    auto back = parseXml("<r>" + written + "</r>");
    EXPECT_EQ(XMLUtil::readTextNode(root(*back), "label"), text);
}

// An empty text still gets an empty CDATA section, and it reads back as "" and not as the default
// "d".
TEST(XMLUtilTextNode, PlainAndEmptyTexts) {
    pugi::xml_document doc;
    pugi::xml_node r = doc.append_child("r");
    XMLUtil::createTextNode(r, "a", "x < y & z");
    XMLUtil::createTextNode(r, "b", "");
    EXPECT_EQ(xmlText(r), "<r><a><![CDATA[x < y & z]]></a><b><![CDATA[]]></b></r>");
    auto back = parseXml(xmlText(r));
    EXPECT_EQ(XMLUtil::readTextNode(root(*back), "a"), "x < y & z");
    EXPECT_EQ(XMLUtil::readTextNode(root(*back), "b", "d"), "");
}

// A refused text gives no document and leaves a reason in error.
TEST(XMLUtilParse, RejectsMalformedAndIgnoresDoctype) {
    std::string error;
    EXPECT_FALSE(XMLUtil::parse("<a><b></a>", &error));
    EXPECT_FALSE(error.empty());
    auto doc = XMLUtil::parse(
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>", &error);
    // Either refused or read without expanding the outside entity.
    if (doc) {
        EXPECT_EQ(XMLUtil::textOf(doc->document_element()).find("root"), std::string::npos);
    }
}

}  // namespace
