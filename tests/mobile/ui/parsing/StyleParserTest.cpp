/*
 * Style sheets are parsed into a table and the styles, states and groups found there are checked.
 * An entry's name decides where its attributes go: "A" is a style, "A:state" a state of it, "A
 * child" a style inside the group A, and "A.B" a copy of A stored as B. The fixture keeps styles
 * and dialect for a whole test, so later sheets build on earlier ones. Dialect blocks must be
 * loaded before the sheet that uses them.
 */
#include "mobile/ui/parsing/StyleParser.h"

#include <gtest/gtest.h>

#include "mobile/ui/ScopedScreen.h"
#include "mobile/ui/parsing/DialectParser.h"
#include "support/ErrorText.h"
#include "ui/style/ArrowStyle.h"
#include "ui/style/TextInputStyle.h"

namespace mobile::ui::parsing {
namespace {

using ::ui::geom::Bounds;
using ::ui::geom::Corners;
using ::ui::style::ArrowStyle;
using ::ui::style::Style;
using ::ui::style::StylePtr;
using ::ui::style::TextInputStyle;
using ::ui::style::TextStyle;
using style::StyleGroup;
using style::StyleGroupPtr;
using test::ScopedScreen;
using test_support::errorOf;

// It gives no bitmap for any request; the tests only need an object whose identity shows which
// styles were handed the provider.
class NoBackgrounds : public ::ui::display::IBackgroundProvider {
public:
    platform::BitmapDataPtr getBackground(const std::string&, int, double) override { return nullptr; }
};

// The helpers work on the members below, so calls to sheet() within one test add to or update the
// same styles.
class StyleParserTest : public ::testing::Test {
protected:
    // Blocks go into the shared table and stay until a sheet uses them up.
    void dialectFrom(std::string_view css) { DialectParser::parseCSS(css, dialect); }
    void sheet(const std::string& entries) {
        StyleParser::parseXML("<Styles>" + entries + "</Styles>", provider, styles, dialect);
    }
    std::string errorOfSheet(const std::string& entries) {
        return errorOf([&] { sheet(entries); });
    }
    // Works for plain styles and for groups, where it gives the group's own style. A missing name
    // throws from at(), and a style of another type comes back as null.
    template <class S = Style>
    std::shared_ptr<S> style(const std::string& name) {
        return std::dynamic_pointer_cast<S>(style::styleOf(styles.at(name)));
    }
    // std::get throws if the entry is still a plain style, so a call also checks that it has
    // become a group.
    StyleGroupPtr group(const std::string& name) { return std::get<StyleGroupPtr>(styles.at(name)); }
    // T must be the very type the state stores: int for colours, double for alpha values, bool for
    // flags, BoundsPtr for borders.
    template <class T>
    static T stateValue(const StylePtr& s, const std::string& state, const std::string& field) {
        return std::get<T>(s->getState(state)->at(field));
    }

    ScopedScreen screen{4};  // 10 pixels a millimetre
    std::shared_ptr<NoBackgrounds> provider = std::make_shared<NoBackgrounds>();
    style::StyleTable styles;
    DialectTable dialect;
};

TEST_F(StyleParserTest, ElementNamesGiveTheTypeOfNewStyles) {
    // A appears twice, first as Style and later as TextStyle, to show that the second entry
    // changes the existing object and makes no new one.
    sheet(R"x(<Style name="A" color="#10986a"/><TextStyle name="T" size="2mm"/>
             <TextInputStyle name="I" labelColor="#000001" errorSize="1mm" multiline="TRUE"/>
             <ArrowStyle name="R" thickness="2" arrowSize="1mm"/><TextStyle name="A" backgroundColor="0"/>)x");
    EXPECT_EQ(style("A")->color, 0x10986A);
    EXPECT_EQ(style("A")->backgroundColor, 0);  // an existing style is updated whatever the element
    // The plain style got the provider of the fixture, while the text style below has none.
    EXPECT_EQ(style("A")->backgroundProvider(), provider);
    EXPECT_EQ(style<TextStyle>("T")->size, 20);
    EXPECT_EQ(style<TextStyle>("T")->backgroundProvider(), nullptr);
    auto input = style<TextInputStyle>("I");
    ASSERT_TRUE(input);
    EXPECT_EQ(input->labelColor, 1);
    EXPECT_EQ(input->errorSize, 10);
    EXPECT_TRUE(input->multiline);
    EXPECT_EQ(style<ArrowStyle>("R")->thickness, 2);
    EXPECT_EQ(style<ArrowStyle>("R")->arrowSize, 10);
}

TEST_F(StyleParserTest, ValueForms) {
    // The attributes mix letter cases, keywords and unreadable values to show how each is stored.
    sheet(R"x(<TextStyle name="T" color="#fff" backgroundColor="none" borderColor="transparent" alpha="0.25"
                 backgroundAlpha="x" borderPosition="Outer" borderStyle="dashed" contentAlign="bottom_center"
                 align="Right" bold="1" italic="true" underline="yes" font="Raleway" leading="0.5mm"
                 backgroundAsset="@asset/cache/shadow"/>)x");
    auto t = style<TextStyle>("T");
    // "#fff" is read as the plain hexadecimal number FFF, which fills only the low digits.
    EXPECT_EQ(t->color, 0x000FFF);  // no short form
    // "none" and "transparent" both become -1, which keeps them apart from black, 0.
    EXPECT_EQ(t->backgroundColor, -1);
    EXPECT_EQ(t->borderColor, -1);
    EXPECT_DOUBLE_EQ(t->alpha, 0.25);
    // An alpha without a readable number falls back to 1, not to 0 as Parser::valueToNumber would
    // give.
    EXPECT_DOUBLE_EQ(t->backgroundAlpha, 1);
    EXPECT_EQ(t->borderPosition, 3);
    EXPECT_EQ(t->borderStyle, 1);
    EXPECT_EQ(t->contentAlign, 8);
    // This constant is text, kept in small letters whatever the case in the sheet.
    EXPECT_EQ(t->align, "right");
    // "1" and "true" switch a flag on; another word such as "yes" leaves it off.
    EXPECT_TRUE(t->bold);
    EXPECT_TRUE(t->italic);
    EXPECT_FALSE(t->underline);
    EXPECT_EQ(t->font, "Raleway");
    EXPECT_EQ(t->leading, 5);
    EXPECT_EQ(t->backgroundAsset, "@asset/cache/shadow");
}

// One text is used for both lists, so the two records must agree number by number though their
// places mean sides in one and corners in the other.
struct StyleListCase {
    const char* value;
    Bounds border;
    Corners corners;
};

TEST_F(StyleParserTest, BorderAndCornerLists) {
    // Lists are spread as for paddings: "0,1" gives 0, 0, 1, 1, a missing fourth place is 0,
    // "none" is 0 and a fifth item is ignored.
    const StyleListCase cases[] = {
        {"2", {2, 2, 2, 2}, {2, 2, 2, 2}},
        {"0,1", {0, 0, 1, 1}, {0, 0, 1, 1}},
        {"1,2,3", {1, 2, 3, 0}, {1, 2, 3, 0}},
        {"1,none,3,4,5", {1, 0, 3, 4}, {1, 0, 3, 4}},
        {"1mm", {10, 10, 10, 10}, {10, 10, 10, 10}},
    };
    for (const auto& c : cases) {
        // Without clearing, the next round would update the "S" of the round before and could hide
        // a value that was not set.
        styles.clear();
        sheet(std::string(R"x(<Style name="S" border=")x") + c.value + R"x(" cornerRadius=")x" + c.value + R"x("/>)x");
        EXPECT_EQ(*style("S")->border, c.border) << c.value;
        EXPECT_EQ(*style("S")->cornerRadius, c.corners) << c.value;
    }
    styles.clear();
    sheet(R"x(<Style name="Z" border="0" cornerRadius="none"/><Style name="N" border="none" cornerRadius="0"/>)x");
    // The pointers are compared: a list of zeros or "none" leads to the shared record.
    EXPECT_EQ(style("Z")->border, Style::NO_BORDER);
    EXPECT_EQ(style("Z")->cornerRadius, Style::NO_ROUND_CORNERS);
    EXPECT_EQ(style("N")->border, Style::NO_BORDER);
    EXPECT_EQ(style("N")->cornerRadius, Style::NO_ROUND_CORNERS);
}

TEST_F(StyleParserTest, SidesWinOverTheListAndNeverChangeSharedRecords) {
    // borderTop stands before border on purpose: the list must not overwrite the single side, so
    // the top is 3 and the rest 1.
    sheet(R"x(<Style name="A" borderTop="3" border="1" cornerBottomLeft="2"/>)x");
    EXPECT_EQ(*style("A")->border, Bounds(3, 1, 1, 1));
    EXPECT_EQ(*style("A")->cornerRadius, Corners(0, 0, 2, 0));
    // Both single sides began from these shared records, which must still be all zero.
    EXPECT_EQ(*Style::NO_BORDER, Bounds(0, 0, 0, 0));
    EXPECT_EQ(*Style::NO_ROUND_CORNERS, Corners(0, 0, 0, 0));
}

TEST_F(StyleParserTest, StatesGetTheirOwnCopyOfTheStyleBorder) {
    // Each state starts from the border of the style, 0, 1, 1, 1, and not from another state:
    // "first" only raises the top, while "firstLast" sets top 1 and bottom 2.
    sheet(R"x(<Style name="CartItemViewTablet" border="1" borderTop="0"/>
             <Style name="CartItemViewTablet:first" borderTop="1"/>
             <Style name="CartItemViewTablet:firstLast" borderTop="1" borderBottom="2"/>)x");
    auto s = style("CartItemViewTablet");
    EXPECT_EQ(*s->border, Bounds(0, 1, 1, 1));
    // The state holds a full border record, so a side it does not name has the value of the style.
    EXPECT_EQ(*stateValue<::ui::geom::BoundsPtr>(s, "first", "border"), Bounds(1, 1, 1, 1));
    EXPECT_EQ(*stateValue<::ui::geom::BoundsPtr>(s, "firstLast", "border"), Bounds(1, 2, 1, 1));
    // The style for a state has the state's values applied over its own.
    EXPECT_EQ(s->getStyleForState("first")->border->top, 1);
}

TEST_F(StyleParserTest, SizeWithLeadingFromTheDialect) {
    // The block value has two items; the first becomes the size, 21 pixels, and the second the
    // leading, 3 pixels.
    dialectFrom("FontSize{medium:2.1mm,0.3mm;}");
    sheet(R"x(<TextStyle name="Body" size="$(FontSize.medium)"/>)x");
    EXPECT_EQ(style<TextStyle>("Body")->size, 21);
    EXPECT_EQ(style<TextStyle>("Body")->leading, 3);
}

TEST_F(StyleParserTest, RetailerColourReachesEveryReferringValue) {
    // The second Retailer block changes mainColor only; buttonText refers to it and follows,
    // whereas textColor keeps its value.
    dialectFrom("Retailer{mainColor:#10986a;buttonText:$(Retailer.mainColor);textColor:#333333;}"
                "Retailer{mainColor:#ff0000;}");
    sheet(R"x(<Style name="Button" backgroundColor="$(Retailer.mainColor)"/>
             <TextStyle name="Button labelView" color="$(Retailer.buttonText)"/>
             <TextStyle name="Body" color="$(Retailer.textColor)"/>)x");
    EXPECT_EQ(style("Button")->backgroundColor, 0xFF0000);
    // The entry with a child name turned Button into a group, so the label is reached through it.
    EXPECT_EQ(group("Button")->child("labelView")->color, 0xFF0000);
    EXPECT_EQ(style("Body")->color, 0x333333);
}

TEST_F(StyleParserTest, ABlockServesTheFirstEntryOfItsKeyOnly) {
    // The dialect parser drops blanks, so "Buttonlabel View" is stored under ButtonlabelView, the
    // key of the entry "Button labelView". For the copy "Button.BorderButton" the key is the new
    // name alone.
    dialectFrom("Button:pressed{alpha:0.5;}Buttonlabel View{color:#00000a;}BorderButton{borderAlpha:0.3;}");
    sheet(R"x(<Style name="Button:pressed" alpha="0.8" backgroundColor="#000002"/>
             <TextStyle name="Button labelView" color="#000001"/>
             <Style name="Button.BorderButton" borderAlpha="0.9"/>
             <Style name="Button:pressed" alpha="0.7"/>)x");
    auto button = style("Button");
    // The first entry had 0.8, replaced by 0.5 from the block; by the second entry the block is
    // used up, so its own 0.7 stays.
    EXPECT_DOUBLE_EQ(stateValue<double>(button, "pressed", "alpha"), 0.7);  // the later entry wins over the block
    // The block names only alpha, so the other attribute of the first entry is kept.
    EXPECT_EQ(stateValue<int>(button, "pressed", "backgroundColor"), 2);
    EXPECT_EQ(group("Button")->child("labelView")->color, 0xA);
    EXPECT_DOUBLE_EQ(style("BorderButton")->borderAlpha, 0.3);
    // A block leaves the table once its entry has taken it, and so a later reference to
    // BorderButton finds nothing.
    EXPECT_TRUE(dialect.empty());
    EXPECT_EQ(errorOfSheet(R"x(<Style name="X" alpha="$(BorderButton.borderAlpha)"/>)x"), "Object BorderButton is undefined");
}

TEST_F(StyleParserTest, ACopiedGroupOwnsItsStyleAndCopiesChildrenOnChange) {
    // BorderButton is copied when Button already has two children; the entries after it change one
    // child's colour and give the other a new state.
    sheet(R"x(<Style name="Button" border="1" backgroundColor="#000001"/>
             <TextStyle name="Button labelView" color="#000001"/>
             <Style name="Button imageView" alpha="0.5"/>
             <Style name="Button.BorderButton" backgroundColor="#000002"/>
             <TextStyle name="BorderButton labelView" color="#000002"/>
             <TextStyle name="BorderButton imageView:disabled" alpha="0.1"/>)x");
    auto original = group("Button");
    auto copy = group("BorderButton");
    // The group's own style is a separate object from the start, still carrying the border it was
    // copied with.
    EXPECT_NE(copy->style, original->style);
    EXPECT_TRUE(copy->style->isCloned());
    EXPECT_EQ(*copy->style->border, Bounds(1, 1, 1, 1));
    EXPECT_EQ(original->style->backgroundColor, 1);
    EXPECT_EQ(copy->style->backgroundColor, 2);
    // Changing the child in the copy must leave the child of Button alone.
    EXPECT_EQ(original->child("labelView")->color, 1);
    EXPECT_EQ(copy->child("labelView")->color, 2);
    // Adding a state counts as a change as well, so it shows in the copy only.
    EXPECT_FALSE(original->child("imageView")->hasState("disabled"));
    EXPECT_TRUE(copy->child("imageView")->hasState("disabled"));
}

TEST_F(StyleParserTest, ACopyOfAPlainStyleKeepsItsStatesApart) {
    // The copy is made after A has its pressed state, so B begins with alpha 0.2 there and then
    // sets 0.9 for itself.
    sheet(R"x(<Style name="A" alpha="0.5"/><Style name="A:pressed" alpha="0.2"/><Style name="A.B" color="#000003"/>
             <Style name="B:pressed" alpha="0.9"/>)x");
    EXPECT_DOUBLE_EQ(stateValue<double>(style("A"), "pressed", "alpha"), 0.2);
    EXPECT_DOUBLE_EQ(stateValue<double>(style("B"), "pressed", "alpha"), 0.9);
    EXPECT_DOUBLE_EQ(style("B")->alpha, 0.5);
    // The colour set on B must not reach A, which still has the -1 of an unset colour.
    EXPECT_EQ(style("A")->color, -1);
}

TEST_F(StyleParserTest, AGroupNeedNotHaveAStyleOfItsOwn) {
    sheet(R"x(<Style name="SideMenu optionsPanel" backgroundColor="#000004"/>
             <Style name="SideMenu closeButton:pressed" alpha="0.5"/>)x");
    auto menu = group("SideMenu");
    // Entries for children alone create the group with no style, so code reading it must expect
    // null.
    EXPECT_EQ(menu->style, nullptr);
    EXPECT_EQ(menu->child("optionsPanel")->backgroundColor, 4);
    EXPECT_TRUE(menu->child("closeButton")->hasState("pressed"));
    sheet(R"x(<Style name="SideMenu" alpha="0.4"/>)x");
    // ASSERT ends the test here if the style is missing, because the next line reads through the
    // pointer.
    ASSERT_TRUE(group("SideMenu")->style);
    EXPECT_DOUBLE_EQ(group("SideMenu")->style->alpha, 0.4);
    // Giving the group a style later leaves its children in place.
    EXPECT_EQ(group("SideMenu")->child("optionsPanel")->backgroundColor, 4);
}

TEST_F(StyleParserTest, APlainStyleBecomesAGroupKeepingItsStyle) {
    // Card is first stored as a plain style; the child entry replaces it by a group that takes the
    // style over.
    sheet(R"x(<Style name="Card" alpha="0.5"/><TextStyle name="Card title" size="12"/>)x");
    EXPECT_DOUBLE_EQ(group("Card")->style->alpha, 0.5);
    EXPECT_EQ(std::dynamic_pointer_cast<TextStyle>(group("Card")->child("title"))->size, 12);
}

TEST_F(StyleParserTest, FaultyEntriesFailWithTheirOwnTexts) {
    EXPECT_EQ(errorOfSheet(R"x(<Image name="A"/>)x"), "Invalid style type Image for style A");
    EXPECT_EQ(errorOfSheet(R"x(<Style name="A" fontSize="3"/>)x"), "Unsupported style property 'fontSize'");
    // font belongs to text styles, so a plain Style refuses it.
    EXPECT_EQ(errorOfSheet(R"x(<Style name="A" font="Raleway"/>)x"), "Unsupported style property 'font'");
    // A plain Style entry refuses passwordDisplay; the test of states below shows where it is
    // taken.
    EXPECT_EQ(errorOfSheet(R"x(<Style name="A" passwordDisplay="true"/>)x"), "Unsupported style property 'passwordDisplay'");
    EXPECT_EQ(errorOfSheet(R"x(<Style name="A" color="$(Retailer.mainColor)"/>)x"), "Object Retailer is undefined");
    EXPECT_EQ(errorOfSheet(R"x(<Style name="A" borderStyle="wavy"/>)x"),
              "Invalid value 'wavy'. Constant 'BORDER_STYLE_WAVY' is undefined in [class Style]");
    // The source of a copy must already be in the table, so its entry has to come earlier.
    EXPECT_EQ(errorOfSheet(R"x(<Style name="Missing.Copy"/>)x"), "Style Missing is undefined, so Missing.Copy cannot copy it");
    EXPECT_EQ(errorOfSheet(R"x(<Style alpha="1"/>)x"), "Style entry Style without a name");
    // The offset counts from 0: the text has 14 characters and 13 is the last.
    EXPECT_EQ(errorOf([&] { StyleParser::parseXML("<Styles><Style", provider, styles, dialect); }),
              "Style sheet is no well-formed XML: Error parsing start element tag at offset 13");
}

TEST_F(StyleParserTest, StatesTakePasswordDisplay) {
    // The state entry comes without an entry for Input itself, which is created along with it.
    sheet(R"x(<TextInputStyle name="Input:password" passwordDisplay="true"/>)x");
    EXPECT_TRUE(stateValue<bool>(style("Input"), "password", "passwordDisplay"));
}

TEST_F(StyleParserTest, EntitiesAndDoctypesExpandNothing) {
    // parseXML is called directly because sheet() would put the doctype inside the root element,
    // where XML does not allow one.
    StyleParser::parseXML(R"x(<!DOCTYPE Styles [<!ENTITY c "#000005">]><Styles><Style name="A" backgroundAsset="&c;"/></Styles>)x",
                          provider, styles, dialect);
    // The reference is kept as written and is not replaced by the declared text.
    EXPECT_EQ(style("A")->backgroundAsset, "&c;");
}

TEST_F(StyleParserTest, UpdateAndApplyStyleTakeResolvedBlocks) {
    dialectFrom("TextDefaults{font:Raleway;size:2mm;color:#000006;}CropView{lineColor:#ff0000;alpha:0.5;width:1mm;}");
    auto defaults = std::make_shared<TextStyle>();
    // The block is written straight onto an existing style, with the same units as in a sheet: 2mm
    // gives 20.
    StyleParser::updateStyle(defaults, dialect.at("TextDefaults"));
    EXPECT_EQ(defaults->font, "Raleway");
    EXPECT_EQ(defaults->size, 20);
    EXPECT_EQ(defaults->color, 6);
    std::vector<std::pair<std::string, double>> applied;
    // The callback gets each property by name, in the order of the block, as a double: the colour
    // as its number, 1mm as 10 pixels.
    StyleParser::applyStyle([&](const std::string& n, double v) { applied.emplace_back(n, v); }, dialect.at("CropView"));
    EXPECT_EQ(applied, (std::vector<std::pair<std::string, double>>{{"lineColor", 0xFF0000}, {"alpha", 0.5}, {"width", 10}}));
    // This block is built by hand, so no parseCSS has resolved its reference, and updateStyle is
    // given no table to look Retailer up in.
    DialectBlock withReference;
    withReference.set("color", "$(Retailer.mainColor)");
    EXPECT_EQ(errorOf([&] { StyleParser::updateStyle(defaults, withReference); }), "Object Retailer is undefined");
}

}  // namespace
}  // namespace mobile::ui::parsing
