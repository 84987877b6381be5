/*
 * Copies the arrow's end points and bend direction into a clone before the base copies the shared
 * layout properties.
 */
#include "ui/layout/ArrowLayout.h"

namespace ui::layout {

LayoutPtr ArrowLayout::copyProperties(LayoutPtr cloned) const {
    if (auto* arrow = dynamic_cast<ArrowLayout*>(cloned.get())) {
        arrow->fromPoint = fromPoint;
        arrow->toPoint = toPoint;
        arrow->verticalFirst = verticalFirst;
    }
    return Layout::copyProperties(std::move(cloned));
}

}  // namespace ui::layout
