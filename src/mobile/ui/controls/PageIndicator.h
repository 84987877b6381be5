#pragma once

#include "ui/view/LinearContainer.h"

namespace mobile::ui::controls {

// A row of dots, one a page, the current page's dot in the state
// "selected". Pages count from 1; 0 marks none. All dots share one square
// layout as high as the row and one style made from the given style
// (background colour, round corners, "selected" in the style's colour).
class PageIndicator : public ::ui::view::LinearContainer {
public:
    PageIndicator(::ui::layout::LinearLayoutPtr layout, ::ui::style::StylePtr style);

    int numPages() const { return numPages_; }
    void setNumPages(int value);
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int value);

private:
    void update();

    int numPages_ = 0;
    int currentPage_ = 0;
    ::ui::layout::LayoutPtr dotLayout_;
    ::ui::style::StylePtr dotStyle_;
    ::ui::view::View* marked_ = nullptr;
};

}  // namespace mobile::ui::controls
