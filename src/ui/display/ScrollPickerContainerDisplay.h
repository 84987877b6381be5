#pragma once

#include <memory>

#include "platform/display/Shape.h"
#include "ui/display/ViewContainerDisplay.h"

namespace ui::display {

// The display of a scroll picker: translucent white veils over the rows
// above and below the middle row, a scroll range widened by those rows at
// each end (so that the first and the last item can stand in the middle row)
// and snapping to the item size.
class ScrollPickerContainerDisplay : public ViewContainerDisplay {
public:
    ScrollPickerContainerDisplay(int scrollDirection, int numItems, int itemSize);

    int numItems() const { return numItems_; }
    int itemSize() const { return itemSize_; }
    // The rows covered by a veil on each side: (numItems - 1) / 2.
    int veiledRows() const { return numItems_ > 1 ? (numItems_ - 1) / 2 : 0; }
    // The item size known only once items arrived; the veils, the range and
    // the snapping follow at the next update.
    void setItemSize(int itemSize);
    // The veil shape (made at the first drawing), or null.
    const std::shared_ptr<platform::Shape>& veils() const { return veils_; }

    void update(const geom::Rect& frame, bool isFrameSizeChanged, const style::StylePtr& style,
                const geom::Size& contentSize);

protected:
    // Moves the view area's origin back by the veiled rows along the scroll
    // axis and widens the range by them at the far end.
    int validateViewArea(platform::Rectangle& viewArea, int maxScroll) override;
    unsigned getScrollSnap() override { return itemSize_ > 0 ? static_cast<unsigned>(itemSize_) : 0; }

private:
    void drawVeils();

    int numItems_;
    int itemSize_;
    bool veilsOutdated_ = true;
    std::shared_ptr<platform::Shape> veils_;
};

using ScrollPickerContainerDisplayPtr = std::shared_ptr<ScrollPickerContainerDisplay>;

}  // namespace ui::display
