#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/NumberFormat.h"
#include "project_designer/support/DesignTestSupport.h"
#include "project_designer/utils/XMLChildren.h"
#include "project_designer/utils/XMLUtil.h"

using project_designer::utils::XMLNode;
using project_designer::utils::XMLTextStream;
using project_designer::utils::XMLUtil;
using namespace design_test;

namespace {

// The design XML must stay byte for byte what the general number formatter
// writes; the quick path covers part of the range and must agree everywhere.
TEST(XMLUtilNumberText, QuickPathWritesWhatTheGeneralFormatterWrites) {
    std::vector<double> values = {1e-6, 9.999999999999999e-7, 1.0000000000000002e-6, 1e21, 9.999999999999999e20,
                                  1e-7, 123456789012345680000.0, 0.1 + 0.2, 4032, -60.125, 12.857142857142858,
                                  2.5e-6, -1e-6, 1e20, 9007199254740993.0, 5e-324, 1.7976931348623157e308};
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        const double mantissa = std::uniform_real_distribution<double>(1, 10)(rng);
        const int exponent = std::uniform_int_distribution<int>(-9, 23)(rng);
        const double v = mantissa * std::pow(10.0, exponent);
        values.push_back(i % 2 ? -v : v);
        values.push_back(std::round(v));
        values.push_back(std::round(v * 1000) / 1000);
    }
    int mismatches = 0;
    for (double v : values) {
        if (XMLUtil::formatNumber(v) != platform::numberToText(v) && ++mismatches <= 5)
            ADD_FAILURE() << "for " << platform::numberToText(v) << " got " << XMLUtil::formatNumber(v);
    }
    EXPECT_EQ(mismatches, 0);
}

// Names given as views without a terminator take the slow path; both paths
// find the first element of that name, never a longer name sharing its start.
TEST(XMLUtilReading, NamesFoundTheSameWhateverFormTheyCome) {
    auto doc = parseXml("<r a=\"1\" ab=\"2\"><xy>9</xy><x>1</x><x>2</x><y><![CDATA[3]]>4</y></r>");
    const pugi::xml_node r = doc->document_element();
    const std::string buffer = "xyz";
    const std::string_view x(buffer.data(), 1);  // "x" followed by other text
    EXPECT_EQ(XMLUtil::readNumber(r, "x"), 1);
    EXPECT_EQ(XMLUtil::readNumber(r, x), 1);
    EXPECT_EQ(XMLUtil::readNumber(r, std::string("x")), 1);
    EXPECT_EQ(XMLUtil::readNumber(r, std::string_view(buffer.data(), 2)), 9);
    EXPECT_EQ(XMLUtil::readNumber(r, "y"), 34);  // text pieces joined
    EXPECT_EQ(XMLUtil::readIntAttribute(r, std::string_view(buffer.data(), 1)), 0);
    EXPECT_EQ(XMLUtil::readIntAttribute(r, "a"), 1);
    EXPECT_EQ(XMLUtil::readIntAttribute(r, std::string_view("ab\0", 3)), 0);
    EXPECT_FALSE(XMLUtil::hasChild(r, std::string_view("x\0", 2)));
}

TEST(XMLTextStreamTest, EachWriteGivesOnlyItsOwnDocument) {
    XMLTextStream writer;
    XMLUtil::appendNumber(writer.begin().appendChild("a"), "n", 1.5);
    EXPECT_EQ(writer.finish(), "<a><n>1.5</n></a>");
    XMLNode b = writer.begin().appendChild("b");
    XMLUtil::setAttribute(b, std::string_view("id!", 2), "x&y");
    EXPECT_EQ(writer.finish(), "<b id=\"x&amp;y\"/>");
}

// Every byte, in names' values, texts and CDATA, comes out as pugixml
// prints it; so do empty elements, empty texts and a NUL that ends a value.
TEST(XMLTextStreamTest, EscapesAndShapesAsTheTreePrinter) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    const std::string withNul = std::string("before") + '\0' + "after";
    const std::string text = design_test::writtenBothWays([&](XMLNode top) {
        const XMLNode a = top.appendChild("a");
        XMLUtil::setAttribute(a, "all", all);
        XMLUtil::setAttribute(a, std::string("cut"), withNul);
        XMLUtil::appendText(a, "t", all);
        XMLUtil::appendText(a, "n", withNul);
        XMLUtil::appendText(a, std::string_view("v\0w", 3), "x");
        XMLUtil::createTextNode(a, "c", "x]]>y]]>");
        XMLUtil::createTextNode(a, "ce", "");
        XMLUtil::appendText(a, "empty", "");
        a.appendChild("bare");
        const XMLNode deep = a.appendChild("d").appendChild("e");
        XMLUtil::appendNumber(deep, "f", 0.1);
        XMLUtil::appendInt(a, "after", -3);
    });
    EXPECT_NE(text.find("<bare/><d><e><f>0.1</f></e></d><after>-3</after></a>"), std::string::npos) << text;
}

TEST(XMLTextStreamTest, RefusesWritesThatCannotBeStreamed) {
    XMLTextStream stream;
    const XMLNode a = stream.begin().appendChild("a");
    XMLUtil::setAttribute(a, "id", "1");
    EXPECT_THROW(XMLUtil::setAttribute(a, "id", "2"), std::logic_error);
    const XMLNode b = a.appendChild("b");
    EXPECT_THROW(XMLUtil::setAttribute(a, "late", "x"), std::logic_error);
    XMLUtil::appendText(a, "c", "1");  // closes b
    EXPECT_THROW(b.appendChild("x"), std::logic_error);
    const XMLNode leaf = XMLUtil::appendNumber(a, "n", 2);
    EXPECT_THROW(XMLUtil::setAttribute(leaf, "x", "1"), std::logic_error);
    EXPECT_THROW(static_cast<void>(a.dom()), std::logic_error);
    EXPECT_EQ(stream.finish(), "<a id=\"1\"><b/><c>1</c><n>2</n></a>");
}

// Short decimals take a quick path; every text must still read as the
// general parser reads it, to the last bit.
TEST(XMLUtilReading, QuickNumberPathReadsWhatTheGeneralParserReads) {
    std::vector<std::string> texts = {"0", "-0", "+7", "007", "5.", ".5", "-.5", "123456789012345", "1234567890123456",
                                      "0.000000000000001", "0.1", "-60.125", "12.857142857142858", "999999999999999",
                                      "4032", "1e3", "2.5e-6", "9007199254740993", "0.30000000000000004"};
    std::mt19937_64 rng(11);
    for (int i = 0; i < 20000; ++i) {
        std::string t = i % 3 ? "-" : "";
        const int whole = std::uniform_int_distribution<int>(0, 9)(rng);
        for (int d = 0; d < whole; ++d) t += static_cast<char>('0' + rng() % 10);
        t += '.';
        const int fraction = std::uniform_int_distribution<int>(0, 16)(rng);
        for (int d = 0; d < fraction; ++d) t += static_cast<char>('0' + rng() % 10);
        if (whole + fraction > 0) texts.push_back(t);
    }
    for (const std::string& text : texts) {
        const std::string_view unsigned_ = text[0] == '+' ? std::string_view(text).substr(1) : std::string_view(text);
        double general = 0;
        const auto [end, ec] = std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), general);
        ASSERT_EQ(ec, std::errc()) << text;
        ASSERT_EQ(end, unsigned_.data() + unsigned_.size()) << text;
        const double quick = XMLUtil::parseXMLNumber(text, 99);
        EXPECT_EQ(std::signbit(quick), std::signbit(general)) << text;
        EXPECT_EQ(quick, general) << text;
    }
}

// The one-walk index answers as the per-field lookups do: first of a name,
// absent names give defaults, processing instructions and text are no fields.
TEST(XMLChildrenTest, AnswersAsThePerFieldLookups) {
    auto doc = parseXml("<a><?x 1?><x>1.5</x>text<y> 2 </y><x>9</x><t><![CDATA[a]]>b</t><n>junk</n></a>");
    const pugi::xml_node a = root(*doc);
    const project_designer::utils::XMLChildren fields(a);
    for (const char* name : {"x", "y", "t", "n", "missing", "?x"}) {
        EXPECT_EQ(fields.get(name), XMLUtil::getChild(a, name)) << name;
        EXPECT_EQ(fields.number(name, -4), XMLUtil::readNumber(a, name, -4)) << name;
        EXPECT_EQ(fields.integer(name), XMLUtil::readInt(a, name)) << name;
        EXPECT_EQ(fields.text(name, "d"), XMLUtil::readTextNode(a, name, "d")) << name;
    }
    EXPECT_EQ(fields.number("x"), 1.5);
    EXPECT_EQ(fields.text("t"), "ab");
}

// Lookups in any order, over names that share their length and end letters,
// in an element with more children than the index holds inline, and with a
// name given twice after the index was asked already: always the first child
// of that name.
TEST(XMLChildrenTest, AnyOrderOfLookupsFindsTheFirstOfEachName) {
    std::string xml = "<a>";
    std::vector<std::string> names = {"axb", "ayb", "ab", "b", "inside_x", "inside_y", "a"};
    for (int i = 0; i < 30; ++i) names.push_back("c" + std::to_string(i));
    for (size_t i = 0; i < names.size(); ++i) xml += "<" + names[i] + ">" + std::to_string(i) + "</" + names[i] + ">";
    const std::string uniqueXml = xml + "</a>";
    const std::string twiceXml = xml + "<ayb>99</ayb><c3>98</c3></a>";
    std::vector<std::string> asked = {"c29", "ayb", "axb", "c3", "c29", "inside_y", "inside_x", "zz", "b",
                                      "ab", "c0", "c28", "a", "c3", "ayb", "c"};
    for (const std::string* text : {&uniqueXml, &twiceXml}) {
        auto doc = parseXml(*text);
        const pugi::xml_node a = root(*doc);
        const project_designer::utils::XMLChildren fields(a);
        for (const std::string& name : asked) {
            EXPECT_EQ(fields.get(name), XMLUtil::getChild(a, name)) << name;
            EXPECT_EQ(fields.number(name, -1), XMLUtil::readNumber(a, name, -1)) << name;
        }
    }
    auto doc = parseXml(twiceXml);
    const project_designer::utils::XMLChildren fields(root(*doc));
    EXPECT_EQ(fields.number("c3"), 10);
    EXPECT_EQ(fields.number("ayb"), 1);
    EXPECT_EQ(fields.number("c3"), 10);
}

}  // namespace
