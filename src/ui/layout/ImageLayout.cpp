/*
 * Copies the scale mode into a clone, then lets the base copy the rest.
 */
#include "ui/layout/ImageLayout.h"

namespace ui::layout {

LayoutPtr ImageLayout::copyProperties(LayoutPtr cloned) const {
    if (auto* image = dynamic_cast<ImageLayout*>(cloned.get())) image->scaleMode = scaleMode;
    return Layout::copyProperties(std::move(cloned));
}

}  // namespace ui::layout
