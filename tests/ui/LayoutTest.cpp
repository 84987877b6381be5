/*
 * Checks the layout value classes on their own, without views or an engine. Validation runs over a
 * table of small changes to a default Layout and compares the exact error text. The clone tests
 * cover copied fields, shared margin and padding records, subclasses and the guard against an
 * incomplete override. The remaining tests pin down defaults, the argument order of Bounds, text
 * forms and the margins that LinearLayout derives from an alignment.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ui/geom/Bounds.h"
#include "ui/geom/Rect.h"
#include "ui/layout/Layout.h"
#include "ui/layout/LayoutUtils.h"
#include "ui/layout/LinearLayout.h"

using ui::geom::Bounds;
using ui::geom::makeBounds;
using ui::layout::Layout;
using ui::layout::LayoutPtr;
using ui::layout::LayoutUtils;
using ui::layout::LinearLayout;

namespace {

// setup is a plain function pointer, so the lambdas in the table must not capture anything.
struct ValidationCase {
    const char* name;
    void (*setup)(Layout&);
    const char* error;  // nullptr: valid
};

// Each row starts from a default Layout, which the first row shows to be valid. Padding is
// compared as a sum: 15 + 15 = 30 is over a maximum of 20, and 6 + 6 = 12 over 10, but a maximum
// of 0 skips that check. Margins of -99 and -100 are special values, while other negative ones
// such as -1 are rejected. The last row breaks two rules at once and shows that the margin is
// checked before the dimensions.
const ValidationCase kValidation[] = {
    {"default", [](Layout&) {}, nullptr},
    {"widthZero", [](Layout& l) { l.width = 0; }, "Invalid layout dimension"},
    {"widthNoRestriction", [](Layout& l) { l.width = Layout::NO_RESTRICTION; }, "Invalid layout dimension"},
    {"heightZero", [](Layout& l) { l.height = 0; }, "Invalid layout dimension"},
    {"fillAndWrap", [](Layout& l) { l.width = Layout::FILL_AVAILABLE; l.height = Layout::WRAP_CONTENT; }, nullptr},
    {"minAboveMax", [](Layout& l) { l.minWidth = 100; l.maxWidth = 50; },
     "Invalid restrictions, minimum value can't be greater than minimum value"},
    {"paddingExceedsMax", [](Layout& l) { l.maxHeight = 20; l.padding = makeBounds(15, 15, 0, 0); },
     "Padding exceeds maximum restriction"},
    {"maxZeroIgnoresPadding", [](Layout& l) { l.maxHeight = 0; l.minHeight = 0; l.padding = makeBounds(15, 15); },
     nullptr},
    {"paddingExceedsMaxWithoutMin", [](Layout& l) { l.maxWidth = 10; l.padding = makeBounds(0, 0, 6, 6); },
     "Padding exceeds maximum restriction"},
    {"negativeMin", [](Layout& l) { l.minWidth = -5; }, "Invalid minimum restriction"},
    {"negativeMax", [](Layout& l) { l.maxHeight = -7; }, "Invalid maximum restriction"},
    {"marginMinusOne", [](Layout& l) { l.margin = makeBounds(0, 0, -1, 0); }, "Invalid margin"},
    {"marginAutoAndNone", [](Layout& l) { l.margin = makeBounds(-100, -99, -100, 0); }, nullptr},
    {"marginBeforeDimension", [](Layout& l) { l.margin = makeBounds(-2); l.width = 0; }, "Invalid margin"},
};

}  // namespace

TEST(LayoutValidation, Cases) {
    for (const auto& c : kValidation) {
        Layout layout;
        c.setup(layout);
        if (!c.error) {
            EXPECT_NO_THROW(LayoutUtils::validate(layout)) << c.name;
            continue;
        }
        try {
            LayoutUtils::validate(layout);
            // Reached only when validate did not throw. It records the failure without leaving the
            // test, so the remaining rows still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.name;
        }
    }
}

// The values differ from the defaults, for example contentAlign 5 against 1, so that a field
// missing from the copy shows up.
TEST(LayoutClone, CopiesFieldsSharesRecordsAndKeepsDepth) {
    Layout layout(120, Layout::FILL_AVAILABLE);
    layout.minWidth = 10;
    layout.maxHeight = 300;
    layout.minHitArea = 44;
    layout.scrollDirection = Layout::SCROLL_VERTICAL;
    layout.contentAlign = 5;
    layout.updateAnimationMode = Layout::ANIMATION_MODE_ALL;
    layout.depth = 2;
    layout.margin = makeBounds(1, 2, 3, 4);
    layout.padding = makeBounds(5, 6, 7, 8);

    LayoutPtr copy = layout.clone();
    EXPECT_EQ(copy->width, 120);
    EXPECT_EQ(copy->height, Layout::FILL_AVAILABLE);
    EXPECT_EQ(copy->minWidth, 10);
    EXPECT_EQ(copy->maxHeight, 300);
    EXPECT_EQ(copy->minHitArea, 44);
    EXPECT_EQ(copy->scrollDirection, Layout::SCROLL_VERTICAL);
    EXPECT_EQ(copy->contentAlign, 5);
    EXPECT_EQ(copy->updateAnimationMode, Layout::ANIMATION_MODE_ALL);
    EXPECT_EQ(copy->depth, 2);  // the shadow survives cloning
    // The pointers are compared, not the contents: both layouts refer to one margin record and one
    // padding record. A different margin therefore needs a new record, as a change inside the old
    // one would show in both.
    EXPECT_EQ(copy->margin.get(), layout.margin.get());
    EXPECT_EQ(copy->padding.get(), layout.padding.get());
}

// Cloning starts from a LinearLayout but returns a base pointer. The cast proves that the copy was
// not cut down to a plain Layout, and the height check that the base fields came along too.
TEST(LayoutClone, KeepsTheConcreteClass) {
    LinearLayout linear(Layout::FILL_AVAILABLE, 40, LinearLayout::ORIENTATION_HORIZONTAL, 6);
    linear.distribution = LinearLayout::DISTRIBUTION_UNIFORM;
    LayoutPtr copy = linear.clone();
    auto* asLinear = dynamic_cast<LinearLayout*>(copy.get());
    ASSERT_NE(asLinear, nullptr);
    EXPECT_EQ(asLinear->gap, 6);
    EXPECT_EQ(asLinear->orientation, LinearLayout::ORIENTATION_HORIZONTAL);
    EXPECT_EQ(asLinear->distribution, LinearLayout::DISTRIBUTION_UNIFORM);
    EXPECT_EQ(asLinear->height, 40);
}

namespace {
// Creates its own class on cloning but returns the copy without calling the base copyProperties,
// so the base fields would silently keep their defaults.
class ForgetfulLayout : public Layout {
public:
    ui::layout::LayoutPtr copyProperties(ui::layout::LayoutPtr cloned) const override { return cloned; }

protected:
    ui::layout::LayoutPtr createInstance() const override { return std::make_shared<ForgetfulLayout>(); }
};
}  // namespace

// clone itself has to notice that the base step was skipped and throw a logic_error. An exception
// of another type is not caught here and fails the test.
TEST(LayoutClone, OverrideThatSkipsTheBaseFails) {
    ForgetfulLayout layout;
    try {
        layout.clone();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Error cloning Layout, super.copyProperties was not called");
    }
}

TEST(LayoutDefaults, SharedRecordsAndDefaults) {
    Layout layout;
    EXPECT_EQ(layout.width, Layout::WRAP_CONTENT);
    EXPECT_EQ(layout.minWidth, Layout::NO_RESTRICTION);
    EXPECT_EQ(layout.contentAlign, 1);
    // A default Layout points at the shared constant records instead of owning new ones, hence the
    // comparison by address. The value -99 in each field means that no margin is set.
    EXPECT_EQ(layout.margin.get(), Layout::NO_MARGIN.get());
    EXPECT_EQ(layout.padding.get(), Layout::NO_PADDING.get());
    EXPECT_EQ(*Layout::NO_MARGIN, Bounds(-99, -99, -99, -99));
}

TEST(Geometry, BoundsOrderEqualityAndTexts) {
    // The order is top, bottom, left, right, with opposite sides next to each other. Table rows
    // and makeBounds calls that give four values depend on it.
    Bounds b(1, 2, 3, 4);
    EXPECT_EQ(b.top, 1);
    EXPECT_EQ(b.bottom, 2);
    EXPECT_EQ(b.left, 3);
    EXPECT_EQ(b.right, 4);
    EXPECT_TRUE(b.equals(Bounds(1, 2, 3, 4)));
    EXPECT_FALSE(b.equals(Bounds(1, 2, 4, 3)));
    Bounds zero;
    EXPECT_TRUE(zero.equals(Bounds(0, 0, 0, 0)));
    EXPECT_EQ(ui::geom::Size(3, 4).toString(), "Size(3x4)");
    EXPECT_EQ(ui::geom::Point(1, -2).toString(), "Point(1,-2)");
    EXPECT_EQ(ui::geom::Rect(1, 2, 3, 4).toString(), "Rect(Point(1,2),Size(3x4))");
}

// The result is a margin override for the axis across the run, or null when the alignment asks for
// the default position on that axis.
TEST(LinearLayoutAlignment, CrossAxisMargins) {
    struct Case {
        int align, orientation;
        bool none;
        Bounds expected;
    };
    const int A = Layout::MARGIN_AUTO, N = Layout::MARGIN_NONE;
    // Orientation 1 sets top and bottom, orientation 2 left and right. Alignment 8, bottom centre,
    // gives a bottom margin of 0 in the first and automatic side margins in the second. Alignment
    // 4, middle left, centres in the first and needs nothing in the second. Rows marked none leave
    // expected empty, and it is not compared.
    const Case cases[] = {
        {1, 1, true, {}},       {1, 2, true, {}},         {5, 1, false, {A, A, N, N}}, {4, 1, false, {A, A, N, N}},
        {8, 1, false, {N, 0, N, N}}, {2, 1, true, {}},    {5, 2, false, {N, N, A, A}}, {8, 2, false, {N, N, A, A}},
        {6, 2, false, {N, N, N, 0}}, {4, 2, true, {}},    {0, 2, true, {}},
    };
    for (const auto& c : cases) {
        auto m = LinearLayout::calculateContentAlignMargin(c.align, c.orientation);
        if (c.none) {
            EXPECT_EQ(m, nullptr) << c.align << "/" << c.orientation;
        } else {
            // The margin is dereferenced next, so a null one ends the test here and later rows are
            // not reached.
            ASSERT_NE(m, nullptr) << c.align << "/" << c.orientation;
            EXPECT_EQ(*m, c.expected) << c.align << "/" << c.orientation;
        }
    }
}
