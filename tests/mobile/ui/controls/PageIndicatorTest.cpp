/*
 * Exercises the row of dots that a PageIndicator builds for its pages, without a stage or an
 * engine. The current page is shown by the "selected" state of one dot; pages count from one and
 * child views from zero, so page 3 is the view at index 2, and page 0 marks no dot. states() turns
 * the row into a string such as "..o." for comparison.
 */
#include "mobile/ui/controls/PageIndicator.h"

#include <gtest/gtest.h>

#include "ui/layout/LinearLayout.h"

namespace mobile::ui::controls {
namespace {

std::string states(PageIndicator& p) {
    std::string s;
    for (unsigned i = 0; i < p.numChildren(); ++i) s += p.getViewAt(i)->currentState() == "selected" ? 'o' : '.';
    return s;
}

std::shared_ptr<PageIndicator> indicator() {
    auto layout = std::make_shared<::ui::layout::LinearLayout>(::ui::layout::Layout::WRAP_CONTENT, 12, 1, 4);
    auto style = std::make_shared<::ui::style::Style>();
    style->backgroundColor = 0xCCCCCC;
    style->color = 0x10986A;
    return std::make_shared<PageIndicator>(layout, style);
}

TEST(PageIndicator, MarksTheCurrentPageCountingFromOne) {
    auto p = indicator();
    p->setNumPages(4);
    EXPECT_EQ(states(*p), "....");
    p->setCurrentPage(3);
    EXPECT_EQ(states(*p), "..o.");
    p->setCurrentPage(1);
    EXPECT_EQ(states(*p), "o...");
    p->setCurrentPage(0);
    EXPECT_EQ(states(*p), "....");
}

TEST(PageIndicator, ClampsThePageAndDropsDotsItNoLongerNeeds) {
    auto p = indicator();
    p->setNumPages(3);
    p->setCurrentPage(7);
    EXPECT_EQ(p->currentPage(), 3);
    EXPECT_EQ(states(*p), "..o");
    // Dropping the third dot also pulls the current page from 3 to 2, so a dot stays marked.
    p->setNumPages(2);
    EXPECT_EQ(p->currentPage(), 2);
    EXPECT_EQ(states(*p), ".o");
    p->setCurrentPage(-1);
    EXPECT_EQ(p->currentPage(), 0);
}

TEST(PageIndicator, DotsShareOneSquareLayoutAndStyle) {
    auto p = indicator();
    p->setNumPages(2);
    // The style given to the indicator goes to the dots instead: its color becomes their
    // "selected" background, and the height 12 their width as well.
    EXPECT_EQ(p->style(), nullptr);
    auto first = p->getViewAt(0), second = p->getViewAt(1);
    EXPECT_EQ(first->layoutParams(), second->layoutParams());
    EXPECT_EQ(first->layoutParams()->width, 12);
    EXPECT_EQ(first->layoutParams()->height, 12);
    EXPECT_EQ(first->style(), second->style());
    EXPECT_EQ(first->style()->backgroundColor, 0xCCCCCC);
    EXPECT_EQ(first->style()->getStyleForState("selected")->backgroundColor, 0x10986A);
}

}  // namespace
}  // namespace mobile::ui::controls
