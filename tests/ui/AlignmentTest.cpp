/*
 * Checks how stored alignment numbers become a horizontal and a vertical alignment, how these
 * become offsets in free space, and whether the style or the layout decides. The tests are
 * independent and share no state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ui/layout/Alignment.h"
#include "ui/layout/Layout.h"
#include "ui/style/Style.h"

using ui::layout::Align;
using ui::layout::ContentAlign;
using ui::layout::toContentAlign;

TEST(ContentAlignment, StoredValuesMapToBothAxes) {
    struct Case {
        int stored;
        Align horizontal;
        Align vertical;
    };
    // The codes 1 to 9 run through a 3 x 3 grid row by row: for 6, (6 - 1) % 3 = 2 is END across
    // and (6 - 1) / 3 = 1 is CENTER down. The values 0, 10 and -4 lie outside the grid and fall
    // back to START on both axes.
    const Case cases[] = {
        {0, Align::START, Align::START},   {1, Align::START, Align::START},  {2, Align::CENTER, Align::START},
        {3, Align::END, Align::START},     {4, Align::START, Align::CENTER}, {5, Align::CENTER, Align::CENTER},
        {6, Align::END, Align::CENTER},    {7, Align::START, Align::END},    {8, Align::CENTER, Align::END},
        {9, Align::END, Align::END},       {10, Align::START, Align::START}, {-4, Align::START, Align::START},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ui::layout::horizontalAlign(toContentAlign(c.stored)), c.horizontal);
        EXPECT_EQ(ui::layout::verticalAlign(toContentAlign(c.stored)), c.vertical);
        EXPECT_EQ(ui::layout::alignAlong(ui::layout::Axis::HORIZONTAL, toContentAlign(c.stored)), c.horizontal);
        EXPECT_EQ(ui::layout::alignAlong(ui::layout::Axis::VERTICAL, toContentAlign(c.stored)), c.vertical);
        // The fallback looks like code 1 on both axes, so only isGridAlign tells an invalid value
        // from a real top left.
        EXPECT_EQ(ui::layout::isGridAlign(toContentAlign(c.stored)), c.stored >= 1 && c.stored <= 9);
    }
}

TEST(ContentAlignment, OffsetsInsideFreeSpace) {
    EXPECT_EQ(ui::layout::alignOffset(Align::START, 7), 0);
    EXPECT_EQ(ui::layout::alignOffset(Align::CENTER, 7), 3);  // whole pixels, truncated
    EXPECT_EQ(ui::layout::alignOffset(Align::END, 7), 7);
    EXPECT_DOUBLE_EQ(ui::layout::alignOffset(Align::CENTER, 7.0), 3.5);
    // The free space is 100 - 40 = 60 across, half of which is 30, and 50 - 10 = 40 down, all of
    // it above the content.
    const auto offset = ui::layout::alignWithin(100, 50, 40, 10, ContentAlign::BOTTOM_CENTER);
    EXPECT_DOUBLE_EQ(offset.x, 30);
    EXPECT_DOUBLE_EQ(offset.y, 40);
}

TEST(ContentAlignment, StyleOverridesTheLayoutUnlessItDefers) {
    ui::layout::Layout layout;
    // A valid code that differs from the style's TOP_CENTER, so each result shows which of the two
    // was used. A null style and CONTENT_ALIGN_LAYOUT both leave the choice to the layout.
    layout.contentAlign = 9;
    auto style = std::make_shared<ui::style::Style>();
    EXPECT_EQ(ui::layout::effectiveContentAlign(nullptr, layout), ContentAlign::BOTTOM_RIGHT);
    style->contentAlign = ui::style::Style::CONTENT_ALIGN_LAYOUT;
    EXPECT_EQ(ui::layout::effectiveContentAlign(style.get(), layout), ContentAlign::BOTTOM_RIGHT);
    style->contentAlign = ui::style::Style::CONTENT_ALIGN_TOP_CENTER;
    EXPECT_EQ(ui::layout::effectiveContentAlign(style.get(), layout), ContentAlign::TOP_CENTER);
}
