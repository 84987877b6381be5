#include "ui/layout/Layout.h"

#include <stdexcept>

namespace ui::layout {

const geom::BoundsPtr Layout::NO_PADDING = geom::makeBounds(0, 0, 0, 0);
const geom::BoundsPtr Layout::NO_MARGIN =
    geom::makeBounds(MARGIN_NONE, MARGIN_NONE, MARGIN_NONE, MARGIN_NONE);

LayoutPtr Layout::clone() const {
    isFullyCloned_ = false;
    LayoutPtr result = copyProperties(createInstance());
    if (!isFullyCloned_) throw std::logic_error("Error cloning Layout, super.copyProperties was not called");
    isFullyCloned_ = false;
    return result;
}

LayoutPtr Layout::copyProperties(LayoutPtr cloned) const {
    cloned->width = width;
    cloned->height = height;
    cloned->minWidth = minWidth;
    cloned->minHeight = minHeight;
    cloned->maxWidth = maxWidth;
    cloned->maxHeight = maxHeight;
    cloned->minHitArea = minHitArea;
    cloned->margin = margin;
    cloned->padding = padding;
    cloned->scrollDirection = scrollDirection;
    cloned->contentAlign = contentAlign;
    cloned->updateAnimationMode = updateAnimationMode;
    // The shadow depth travels with the clone, so a layout variant that does
    // not name it again keeps the shadow of the layout it came from.
    cloned->depth = depth;
    isFullyCloned_ = true;
    return cloned;
}

}  // namespace ui::layout
