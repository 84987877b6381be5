/*
 * Shows a display made once in the constructor and updated on each render.
 */
#include "ui/view/Placeholder.h"

namespace ui::view {

Placeholder::Placeholder(layout::LayoutPtr layoutParams, style::StylePtr style)
    : View(std::move(layoutParams), std::move(style)) {
    const auto& lp = *this->layoutParams();
    placeholderDisplay_ = std::make_shared<display::PlaceholderDisplay>(lp.padding);
    // With both sizes fixed in the layout, the container has its size before the first render;
    // otherwise it waits for the frame.
    if (lp.width > 0 && lp.height > 0) placeholderDisplay_->updateSize(lp.width, lp.height);
}

display::IDisplayPtr Placeholder::onRender(const display::IDisplayPtr&, bool changedSize) {
    placeholderDisplay_->update(frame(), changedSize, style());
    return placeholderDisplay_;
}

}  // namespace ui::view
