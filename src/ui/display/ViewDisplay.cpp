/*
 * Moves a plain view's shape to its frame and repaints the background only when needed.
 */
#include "ui/display/ViewDisplay.h"

#include "ui/display/DisplayUtils.h"

namespace ui::display {

platform::DisplayObjectPtr ViewDisplay::renderedView() const {
    // shared_from_this is const here, hence the cast; the display must be owned by a shared_ptr.
    return std::const_pointer_cast<platform::DisplayObject>(shared_from_this());
}

void ViewDisplay::position(int x, int y) {
    setX(x);
    setY(y);
}

void ViewDisplay::update(const geom::Rect& frame, bool isFrameSizeChanged, const style::StylePtr& style) {
    position(frame.x(), frame.y());
    if (!isFrameSizeChanged && style == style_) return;
    width_ = frame.width();
    height_ = frame.height();
    if (style) setAlpha(style->alpha);
    DisplayUtils::drawBackground(graphics(), frame.size, style);
    style_ = style;
    if (depth_ > 0) {
        setFilters(DisplayUtils::getDepthFilters(depth_));
        // Zeroing the depth keeps later redraws from setting the filters again.
        depth_ = 0;
    }
}

}  // namespace ui::display
