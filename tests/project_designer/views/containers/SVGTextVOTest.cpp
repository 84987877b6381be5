/*
 * Checks how an SVG text value object writes itself to XML, reads itself back, scales and clones.
 * Most tests start from one editable sample, turn it into a string and compare it with a golden
 * text or with the string of a second object. Reading and writing meet in the round trip, while
 * the lenient cases feed in hand-written XML to fix what absent or malformed attributes become.
 * Unset numbers are held as NaN, so those checks use isnan, because NaN never compares equal.
 */
#include "project_designer/views/containers/SVGTextVO.h"

#include <pugixml.hpp>
#include <gtest/gtest.h>

#include "project_designer/support/DesignTestSupport.h"

#include "project_designer/utils/XMLUtil.h"

using namespace project_designer::views::containers;
using project_designer::utils::XMLUtil;

namespace {

// The generic lambda lets the helper pass in whatever node type it writes through; scale goes
// straight to getDataXML.
std::string xmlOf(const SVGTextVO& text, double scale = 1) {
    return design_test::writtenBothWays([&](auto node) { text.getDataXML(node, scale); });
}

std::shared_ptr<SVGTextVO> read(const std::string& xml) {
    auto doc = XMLUtil::parse(xml);
    EXPECT_TRUE(doc) << xml;
    auto text = std::make_shared<SVGTextVO>();
    text->restoreFromXML(doc->document_element());
    return text;
}

// Each call builds a new style and a new run, so a test may change its sample without touching
// another test's.
SVGTextVO editableText() {
    SVGTextVO text(true);
    text.setId(4);
    text.setDepth(2);
    text.setWidth(120);
    text.setHeight(30);
    text.setMatrix(platform::Matrix(2, 0, 0, 2, 10, 20));
    text.align = SVGTextVO::ALIGN_CENTER;
    text.ignoreAlign = false;
    text.baselineOffset = -9.5;
    text.label = "Name";
    text.defaultText = "Your ]]> name";
    auto style = std::make_shared<SVGStyle>();
    style->fill = 0xFF0000;
    style->fontSize = 14;
    style->fontFamily = "fonts/a.ttf";
    text.style = style;
    auto span = std::make_shared<SVGTSpan>();
    // The y of the run stays unset, which is why the golden text below has no y attribute and the
    // round trip expects NaN.
    span->x = 5;
    span->dx = 3;
    span->text = "Your name";
    text.addTSpan(span);
    return text;
}

}  // namespace

TEST(SVGTextVO, GoldenXMLOfAnEditableText) {
    const SVGTextVO text = editableText();
    // Scale 0.5 halves all six matrix numbers, so 2 0 0 2 10 20 becomes 1 0 0 1 5 10, while width,
    // height and offset are written unscaled. A CDATA section cannot contain "]]>", so the default
    // text is split over two sections.
    EXPECT_EQ(xmlOf(text, 0.5),
              "<svg_text id=\"4\" depth=\"2\" editable=\"true\" offset=\"-9.5\" ignoreAlign=\"false\" "
              "width=\"120\" height=\"30\" align=\"center\" transform=\"1 0 0 1 5 10\">"
              "<label><![CDATA[Name]]></label><default_text><![CDATA[Your ]]]]><![CDATA[> name]]></default_text>"
              "<style><fill>16711680</fill><fontSize>14</fontSize><fontUrl>fonts/a.ttf</fontUrl></style>"
              "<tspans><tspan x=\"5\" dx=\"3\" dy=\"0\"><text><![CDATA[Your name]]></text></tspan></tspans>"
              "</svg_text>");
}

TEST(SVGTextVO, RoundTrip) {
    SVGTextVO text = editableText();
    text.text = "Ann & Bob";
    auto back = read(xmlOf(text));
    EXPECT_EQ(xmlOf(*back), xmlOf(text));
    EXPECT_TRUE(back->isEditable());
    EXPECT_EQ(back->defaultText, "Your ]]> name");
    EXPECT_EQ(back->text, "Ann & Bob");
    ASSERT_EQ(back->tspans().size(), 1u);
    EXPECT_TRUE(std::isnan(back->tspans()[0]->y));
    EXPECT_EQ(back->tspans()[0]->x, 5);
    ASSERT_TRUE(back->matrix());
    EXPECT_EQ(*back->matrix(), platform::Matrix(2, 0, 0, 2, 10, 20));
}

// The default text does not count as content: only the user's own text makes an editable object
// non-empty.
TEST(SVGTextVO, EditableTextWithoutUserText) {
    SVGTextVO text = editableText();
    EXPECT_TRUE(text.isEmpty());
    const std::string xml = xmlOf(text);
    EXPECT_NE(xml.find("<label>"), std::string::npos);
    // The search includes the closing default_text tag because each run has a text element of its
    // own, so a bare "<text>" would be found anyway.
    EXPECT_EQ(xml.find("</default_text><text>"), std::string::npos);
    EXPECT_TRUE(read(xml)->isEmpty());
    // The placeholder constant counts as real text here, unlike a text that was left unset.
    text.text = SVGTextVO::EMPTY_OUTPUT_TEXT;
    EXPECT_FALSE(text.isEmpty());
}

// The three strings are held in memory but not written when the object is not editable, so reading
// the XML back yields empty ones.
TEST(SVGTextVO, FixedTextWritesNoTexts) {
    SVGTextVO text(false);
    text.setMatrix(platform::Matrix());
    text.label = "l";
    text.defaultText = "d";
    text.text = "t";
    EXPECT_FALSE(text.isEmpty());
    const std::string xml = xmlOf(text);
    EXPECT_EQ(xml,
              "<svg_text id=\"0\" depth=\"-1\" editable=\"false\" offset=\"0\" ignoreAlign=\"true\" align=\"left\" "
              "transform=\"1 0 0 1 0 0\"><tspans/></svg_text>");
    auto back = read(xml);
    EXPECT_EQ(back->label, "");
    EXPECT_EQ(back->text, "");
    // Width and height were never set, so their attributes are left out and come back as NaN, not
    // as 0.
    EXPECT_TRUE(std::isnan(back->width()));
    EXPECT_TRUE(std::isnan(back->height()));
}

TEST(SVGTextVO, LenientReading) {
    // Three numbers fill a, b and c and leave the rest of the matrix NaN. A dx that is not a
    // number reads as 0, and the run is still kept.
    auto text = read("<svg_text transform=\"1 2 3\"><tspans><tspan><text>a</text></tspan><tspan dx=\"x\"/></tspans></svg_text>");
    ASSERT_TRUE(text->matrix());
    EXPECT_EQ(text->matrix()->a, 1);
    EXPECT_EQ(text->matrix()->c, 3);
    EXPECT_TRUE(std::isnan(text->matrix()->d));
    EXPECT_FALSE(text->ignoreAlign);  // absent reads false
    // A new object writes "left", but reading XML without the attribute replaces that default with
    // an empty string.
    EXPECT_EQ(text->align, "");
    EXPECT_FALSE(text->isEditable());
    ASSERT_EQ(text->tspans().size(), 2u);
    EXPECT_EQ(text->tspans()[0]->text, "a");
    EXPECT_EQ(text->tspans()[1]->dx, 0);
    // Numbers beyond the sixth are ignored.
    auto longer = read("<svg_text transform=\"1 0 0 1 4 5 99\"/>");
    EXPECT_EQ(*longer->matrix(), platform::Matrix(1, 0, 0, 1, 4, 5));
}

TEST(SVGTextVO, StyleDefaults) {
    SVGStyle none;
    pugi::xml_document doc;
    EXPECT_EQ(XMLUtil::toString(none.toXML(doc)), "<style><fill>0</fill><fontSize>12</fontSize><fontUrl></fontUrl></style>");
    SVGStyle back;
    // toXML has attached its node to doc, so the first child is the style just written.
    back.restoreFromXML(doc.first_child());
    EXPECT_EQ(back.fill, 0);
    EXPECT_EQ(back.fontSize, 12);
    SVGStyle empty;
    auto bare = XMLUtil::parse("<style/>");
    // Missing elements read as 0 or empty, so the font size of 12 that a new style starts with is
    // lost here.
    empty.restoreFromXML(bare->document_element());
    EXPECT_EQ(empty.fill, 0);
    EXPECT_EQ(empty.fontSize, 0);
    EXPECT_EQ(empty.fontFamily, "");
}

TEST(SVGTextVO, MultilineAndRescale) {
    SVGTextVO text = editableText();
    text.style->fontSize = 12;
    EXPECT_TRUE(text.isMultiline());  // 30 > 22.8
    text.setHeight(20);
    EXPECT_FALSE(text.isMultiline());
    text.style = nullptr;
    text.setHeight(23);
    EXPECT_TRUE(text.isMultiline());  // 12 without a style
    SVGTextVO fixed(false);
    fixed.setHeight(100);
    EXPECT_FALSE(fixed.isMultiline());

    // Both the scale and the offset of the matrix are multiplied: 2 becomes 3, 10 becomes 15 and
    // 20 becomes 30.
    text.rescale(1.5);
    EXPECT_EQ(*text.matrix(), platform::Matrix(3, 0, 0, 3, 15, 30));
    EXPECT_EQ(text.width(), 120);  // own coordinates
}

// The clone points to the same style and run objects, so a change inside one shows in both. The
// run list and the matrix are its own: adding a run or rescaling the copy leaves the source as it
// was.
TEST(SVGTextVO, CloneSharesRunsAndStyle) {
    SVGTextVO text = editableText();
    text.text = "x";
    auto copy = std::dynamic_pointer_cast<SVGTextVO>(text.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(xmlOf(*copy), xmlOf(text));
    EXPECT_EQ(copy->style, text.style);
    EXPECT_EQ(copy->tspans()[0], text.tspans()[0]);
    copy->addTSpan(std::make_shared<SVGTSpan>());
    EXPECT_EQ(text.tspans().size(), 1u);
    copy->rescale(2);
    EXPECT_EQ(text.matrix()->a, 2);
    EXPECT_EQ(copy->type(), "svgText");
}
