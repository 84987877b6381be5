/*
 * Adds the picker's veils and its wider scroll range to the scrolling container. The base update()
 * calls back into validateViewArea() while it sets up scrolling, and the veils are drawn after it
 * returns, because they use the width it has stored.
 */
#include "ui/display/ScrollPickerContainerDisplay.h"

#include "ui/layout/Layout.h"

namespace ui::display {

ScrollPickerContainerDisplay::ScrollPickerContainerDisplay(int scrollDirection, int numItems, int itemSize)
    : ViewContainerDisplay(scrollDirection, 0, true), numItems_(numItems), itemSize_(itemSize > 0 ? itemSize : 0) {}

void ScrollPickerContainerDisplay::setItemSize(int itemSize) {
    if (itemSize < 0) itemSize = 0;
    if (itemSize == itemSize_) return;
    itemSize_ = itemSize;
    veilsOutdated_ = true;
}

void ScrollPickerContainerDisplay::update(const geom::Rect& frame, bool isFrameSizeChanged,
                                          const style::StylePtr& style, const geom::Size& contentSize) {
    ViewContainerDisplay::update(frame, isFrameSizeChanged, style, contentSize);
    if (isFrameSizeChanged || veilsOutdated_) drawVeils();
}

int ScrollPickerContainerDisplay::validateViewArea(platform::Rectangle& viewArea, int maxScroll) {
    // With 5 items of size 40, two rows are veiled and the widening is 80: an origin of 0 becomes
    // -80 and a range of 120 becomes 200.
    const int widening = veiledRows() * itemSize_;
    if (scrollDirection() == layout::Layout::SCROLL_VERTICAL)
        viewArea.y -= widening;
    else
        viewArea.x -= widening;
    return maxScroll + widening;
}

void ScrollPickerContainerDisplay::drawVeils() {
    veilsOutdated_ = false;
    if (!veils_) {
        veils_ = std::make_shared<platform::Shape>();
        addChild(veils_);
    }
    auto& g = veils_->graphics();
    g.clear();
    const int h = veiledRows() * itemSize_;
    if (h <= 0) return;
    g.beginFill(0xFFFFFF, 0.5);
    // In the same example the veils cover 0 to 80 and 120 to 200, leaving the row between them
    // clear.
    g.drawRect(0, 0, width(), h);
    g.drawRect(0, h + itemSize_, width(), h);
    g.endFill();
}

}  // namespace ui::display
