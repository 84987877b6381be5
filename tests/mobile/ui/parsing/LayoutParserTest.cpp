/*
 * Attribute maps are turned into layouts by LayoutParser::parse and the resulting fields, shared
 * records or error texts are checked. The fixture's parse() supplies a new layout of the wanted
 * kind to be filled in place, and errorFor() runs the same path for faulty input. Attributes the
 * layout does not take land in params, which the calls of one test share. The screen is held at 4
 * inches, so sizes come out as fixed pixel counts.
 */
#include "mobile/ui/parsing/LayoutParser.h"

#include <gtest/gtest.h>

#include "mobile/ui/ScopedScreen.h"
#include "support/ErrorText.h"
#include "ui/layout/ArrowLayout.h"
#include "ui/layout/GridLayout.h"
#include "ui/layout/ImageLayout.h"

namespace mobile::ui::parsing {
namespace {

using ::ui::geom::Bounds;
using ::ui::layout::ArrowLayout;
using ::ui::layout::GridLayout;
using ::ui::layout::ImageLayout;
using ::ui::layout::Layout;
using ::ui::layout::LayoutPtr;
using ::ui::layout::LinearLayout;
using test::ScopedScreen;
using test_support::errorOf;

// GoogleTest builds a new fixture for each test, so params starts empty there, but it gathers
// entries over several parse() calls within one test.
class LayoutParserTest : public ::testing::Test {
protected:
    template <class Kind = Layout>
    std::shared_ptr<Kind> parse(const Attributes& attributes) {
        // The last argument false lets the new layout itself be changed. The cast gives null if
        // the result is not of the asked kind.
        auto result = LayoutParser::parse(attributes, std::make_shared<Kind>(), params, false);
        return std::dynamic_pointer_cast<Kind>(result);
    }
    // Kind matters for attributes only some layouts know: fromPoint is read as a point on an
    // ArrowLayout.
    template <class Kind = Layout>
    std::string errorFor(const Attributes& attributes) {
        return errorOf([&] { parse<Kind>(attributes); });
    }

    ScopedScreen screen{4};  // 10 pixels a millimetre, ranges at their first end
    ViewParams params;
};

TEST_F(LayoutParserTest, SizesTakeConstantsNumbersAndMillimetres) {
    EXPECT_EQ(parse({{"width", "fill_available"}})->width, -1);
    // The number -1 is taken as a width because it equals the value of fill_available.
    EXPECT_EQ(parse({{"width", "-1"}})->width, -1);
    EXPECT_EQ(parse({{"height", "Wrap_Content"}})->height, -2);
    // 2.5 mm at 10 pixels each gives 25.
    EXPECT_EQ(parse({{"width", "2.5mm"}, {"minHeight", "no_restriction"}})->width, 25);
    EXPECT_EQ(parse({{"height", "7.5mm > 13.12mm"}})->height, 75);
    EXPECT_EQ(parse({{"minHitArea", "8mm"}})->minHitArea, 80);
}

TEST_F(LayoutParserTest, FaultySizesFailWithTheirOwnTexts) {
    // A dimension must be a positive size or one of its own constants; no_restriction is accepted
    // for minHeight above but not for height.
    EXPECT_EQ(errorFor({{"width", "0"}}), "Invalid layout dimension");
    EXPECT_EQ(errorFor({{"height", "no_restriction"}}), "Invalid layout dimension");
    // A leading point is no number, so the value names a constant.
    EXPECT_EQ(errorFor({{"width", ".5mm"}}),
              "Invalid value '.5mm'. Constant '.5MM' is undefined in [class Layout]");
    // The values behind "auto" and "none" are negative as well (-100 and -99), yet a typed
    // negative margin is refused.
    EXPECT_EQ(errorFor({{"margin", "-5"}}), "Invalid margin");
    EXPECT_EQ(errorFor({{"minWidth", "20"}, {"maxWidth", "10"}}),
              "Invalid restrictions, minimum value can't be greater than minimum value");
    // Two items mean top and bottom 0, left and right 6, so the sides need 12 pixels where only 10
    // are allowed.
    EXPECT_EQ(errorFor({{"maxWidth", "10"}, {"padding", "0,6"}}), "Padding exceeds maximum restriction");
    // -2 is what wrap_content stands for, which is good for a size but not for a restriction.
    EXPECT_EQ(errorFor({{"minHeight", "-2"}}), "Invalid minimum restriction");
    EXPECT_EQ(errorFor({{"maxHeight", "fill_available"}}), "Invalid maximum restriction");
}

TEST_F(LayoutParserTest, AnEmptyElementIsCheckedToo) {
    auto layout = std::make_shared<Layout>();
    // The bad width is set by hand and no attribute is passed, so only a check that runs
    // regardless of attributes can report it.
    layout->width = 0;
    EXPECT_EQ(errorOf([&] { LayoutParser::parse({}, layout, params, false); }), "Invalid layout dimension");
}

// One attribute with its text and the record it must give, sides in the order top, bottom, left,
// right.
struct ListCase {
    const char* attribute;
    const char* value;
    Bounds expected;
};

TEST_F(LayoutParserTest, MarginAndPaddingListsGoTopBottomLeftRight) {
    // One item serves all four sides; two serve top and bottom, then left and right. With three
    // the right side keeps its default, -99 for a margin and 0 for a padding, and a fifth is
    // ignored. Commas split before ranges are read, so "1 > 3,0,0,5" starts with the range "1 >
    // 3", which is 1 on this screen.
    const ListCase cases[] = {
        {"margin", "auto", {-100, -100, -100, -100}},
        {"margin", "auto,none", {-100, -100, -99, -99}},
        {"margin", "auto, none", {-100, -100, 0, 0}},  // " none" is no keyword and no number
        {"margin", "1,2,3", {1, 2, 3, -99}},
        {"margin", "1,2,3,4,5", {1, 2, 3, 4}},
        {"margin", "1mm", {10, 10, 10, 10}},
        {"padding", "1mm,2mm,3mm", {10, 20, 30, 0}},
        {"padding", "auto,none,4", {0, 0, 4, 0}},
        {"padding", "2,3", {2, 2, 3, 3}},
        {"padding", "1 > 3,0,0,5", {1, 0, 0, 5}},
    };
    for (const auto& c : cases) {
        auto layout = parse({{c.attribute, c.value}});
        const auto& record = std::string(c.attribute) == "margin" ? layout->margin : layout->padding;
        // The attribute and text are printed because all cases fail at this one place.
        EXPECT_EQ(*record, c.expected) << c.attribute << "=\"" << c.value << "\"";
    }
}

TEST_F(LayoutParserTest, PlainEmptyListsAreTheSharedRecords) {
    // Comparing the pointers, not the sides, shows that no new record is made for an empty list.
    EXPECT_EQ(parse({{"padding", "0"}})->padding, Layout::NO_PADDING);
    EXPECT_EQ(parse({{"padding", "none"}})->padding, Layout::NO_PADDING);
    EXPECT_EQ(parse({{"padding", "auto"}})->padding, Layout::NO_PADDING);
    EXPECT_EQ(parse({{"margin", "none"}})->margin, Layout::NO_MARGIN);
    EXPECT_EQ(*Layout::NO_MARGIN, Bounds(-99, -99, -99, -99));
}

TEST_F(LayoutParserTest, SideAttributesWinOverTheListInEitherOrder) {
    // A side set to 0 is a real zero and not "unset": 2mm gives 20 on all sides and only the top
    // drops to 0.
    EXPECT_EQ(*parse({{"margin", "2mm"}, {"marginTop", "0"}})->margin, Bounds(0, 20, 20, 20));
    EXPECT_EQ(*parse({{"marginTop", "0"}, {"margin", "2mm"}})->margin, Bounds(0, 20, 20, 20));
    EXPECT_EQ(*parse({{"paddingRight", "auto"}, {"paddingLeft", "3"}})->padding, Bounds(0, 0, 3, 0));
    // Sides not named keep the -99 of the shared record, and "auto" puts -100 at the bottom.
    EXPECT_EQ(*parse({{"marginBottom", "auto"}})->margin, Bounds(-99, -100, -99, -99));
    // Single sides start from these shared records, so a change made in place would show up here
    // and in other layouts using them.
    EXPECT_EQ(*Layout::NO_MARGIN, Bounds(-99, -99, -99, -99));
    EXPECT_EQ(*Layout::NO_PADDING, Bounds(0, 0, 0, 0));
}

TEST_F(LayoutParserTest, ATemplateLayoutIsCopiedBeforeItsFirstChange) {
    auto templ = std::make_shared<LinearLayout>();
    templ->margin = ::ui::geom::makeBounds(5, 5, 5, 5);
    templ->gap = 4;
    // The pointer is kept so that the checks below can tell a replaced margin record from one
    // whose sides were overwritten.
    auto marginOfTemplate = templ->margin;

    // With true as the last argument the template must stay as it is: the copy gets top 10 and
    // keeps 5 on the other sides.
    auto result = LayoutParser::parse({{"marginTop", "1mm"}}, templ, params, true);
    EXPECT_NE(result, templ);
    EXPECT_EQ(*result->margin, Bounds(10, 5, 5, 5));
    EXPECT_EQ(templ->margin, marginOfTemplate);
    EXPECT_EQ(*templ->margin, Bounds(5, 5, 5, 5));
    // The copy keeps the kind and the fields that no attribute touched.
    EXPECT_EQ(std::dynamic_pointer_cast<LinearLayout>(result)->gap, 4);

    // Neither id nor label changes a layout field, so no copy is made and the template itself
    // comes back.
    auto untouched = LayoutParser::parse({{"id", "x"}, {"label", "k"}}, templ, params, true);
    EXPECT_EQ(untouched, templ);
    // With false the same template is written to directly, and its gap goes from 4 to 2.
    auto inPlace = LayoutParser::parse({{"gap", "2"}}, templ, params, false);
    EXPECT_EQ(inPlace, templ);
    EXPECT_EQ(templ->gap, 2);
}

TEST_F(LayoutParserTest, KindsHaveTheirOwnFields) {
    auto linear = parse<LinearLayout>({{"gap", "1.5"}, {"orientation", "Horizontal"}, {"distribution", "UNIFORM"}});
    // The gap is a whole number of pixels, so 1.5 is cut to 1.
    EXPECT_EQ(linear->gap, 1);
    EXPECT_EQ(linear->orientation, 1);
    EXPECT_EQ(linear->distribution, 1);

    auto grid = parse<GridLayout>({{"columns", "3 > 4"}, {"rows", "2"}, {"lineSize", "10mm"}, {"maxLines", "5"},
                                   {"maxContentWidth", "100"}, {"orientation", "horizontal"}});
    // At 4 inches a range gives its first end, so "3 > 4" means 3 columns.
    EXPECT_EQ(grid->columns, 3);
    EXPECT_EQ(grid->rows, 2);
    EXPECT_EQ(grid->lineSize, 100);
    EXPECT_EQ(grid->maxLines, 5);
    EXPECT_EQ(grid->maxContentWidth, 100);
    EXPECT_EQ(grid->orientation, 1);

    auto image = parse<ImageLayout>({{"scaleMode", "aspect_fill"}});
    EXPECT_EQ(image->scaleMode, 2);
    // No attribute sets this here; 5 comes without one.
    EXPECT_EQ(image->contentAlign, 5);

    auto arrow = parse<ArrowLayout>({{"fromPoint", "1mm,2"}, {"toPoint", "3,4"}, {"verticalFirst", "true"}});
    EXPECT_EQ(arrow->fromPoint, (::ui::geom::Point{10, 2}));
    EXPECT_EQ(arrow->toPoint, (::ui::geom::Point{3, 4}));
    EXPECT_FALSE(arrow->verticalFirst);
    EXPECT_EQ(errorFor<ArrowLayout>({{"fromPoint", "1,2,3"}}), "value must have x and y position");
}

TEST_F(LayoutParserTest, ConstantFieldsUseTheirPrefixAndClass) {
    // The attribute decides both the prefix and the class searched: scrollDirection looks for
    // SCROLL_ names in Layout, whereas contentAlign looks for CONTENT_ALIGN_ names in Style.
    auto layout = parse({{"scrollDirection", "vertical"}, {"updateAnimationMode", "all"}, {"contentAlign", "bottom_right"},
                         {"depth", "2"}});
    EXPECT_EQ(layout->scrollDirection, 1);
    EXPECT_EQ(layout->updateAnimationMode, 3);
    EXPECT_EQ(layout->contentAlign, 9);
    EXPECT_EQ(layout->depth, 2);
    EXPECT_EQ(errorFor({{"contentAlign", "top_left"}}),
              "Invalid value 'top_left'. Constant 'CONTENT_ALIGN_TOP_LEFT' is undefined in [class Style]");
    EXPECT_EQ(errorFor({{"scrollDirection", "diagonal"}}),
              "Invalid value 'diagonal'. Constant 'SCROLL_DIAGONAL' is undefined in [class Layout]");
}

TEST_F(LayoutParserTest, OtherAttributesBecomeViewParameters) {
    auto layout = parse({{"id", "labelView"}, {"style", "Title"}, {"inheritChildren", "true"}, {"gap", "3"},
                         {"scaleMode", "fill"}, {"label", "common.ok"}, {"marginMiddle", "4"}});
    // Comparing the whole map also shows that id, style and inheritChildren are not passed on. On
    // a plain Layout gap and scaleMode are no fields, and marginMiddle names no side, so they are
    // kept with their text unchanged.
    EXPECT_EQ(params, (ViewParams{{"gap", "3"}, {"scaleMode", "fill"}, {"label", "common.ok"}, {"marginMiddle", "4"}}));
    EXPECT_EQ(layout->margin, Layout::NO_MARGIN);
}

}  // namespace
}  // namespace mobile::ui::parsing
