/*
 * Keeps the number of child dots equal to the page count and the current page's dot marked. Both
 * setters store their value and leave the rest to update(), which adds or removes dots first, then
 * clamps the page and moves the mark.
 */
#include "mobile/ui/controls/PageIndicator.h"

#include <algorithm>

namespace mobile::ui::controls {

PageIndicator::PageIndicator(::ui::layout::LinearLayoutPtr layout, ::ui::style::StylePtr style)
    : LinearContainer(layout, nullptr) {
    int side = layout ? layout->height : 0;
    dotLayout_ = std::make_shared<::ui::layout::Layout>(side, side);
    dotStyle_ = std::make_shared<::ui::style::Style>();
    if (style) {
        dotStyle_->backgroundColor = style->backgroundColor;
        dotStyle_->cornerRadius = ::ui::geom::makeCorners(side, side, side, side);
        dotStyle_->addState("selected", {{"backgroundColor", style->color}});
    }
}

void PageIndicator::setNumPages(int value) {
    value = std::max(0, value);
    if (value == numPages_) return;
    numPages_ = value;
    update();
}

void PageIndicator::setCurrentPage(int value) {
    if (value == currentPage_) return;
    currentPage_ = value;
    update();
}

void PageIndicator::update() {
    while (static_cast<int>(numChildren()) > numPages_) {
        auto last = getViewAt(numChildren() - 1);
        // marked_ does not own its dot, so it is cleared first; otherwise the setState("") below
        // would reach a disposed dot.
        if (last.get() == marked_) marked_ = nullptr;
        last->removeFromParent();
        last->dispose();
    }
    while (static_cast<int>(numChildren()) < numPages_)
        addView(std::make_shared<::ui::view::View>(dotLayout_, dotStyle_));
    // The page count must be set before the page: setCurrentPage(2) with no pages is stored as 0.
    // Cutting 5 pages to 3 while on page 5 marks page 3.
    currentPage_ = std::clamp(currentPage_, 0, numPages_);
    ::ui::view::View* mark = currentPage_ == 0 ? nullptr : getViewAt(currentPage_ - 1).get();
    if (mark == marked_) return;
    if (marked_) marked_->setState("");
    marked_ = mark;
    if (marked_) marked_->setState("selected");
}

}  // namespace mobile::ui::controls
