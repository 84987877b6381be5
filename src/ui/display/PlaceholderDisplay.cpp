/*
 * Keeps a container inside a view's padding and makes its bounds and touch area reach over that
 * padding. update() moves it on every call but resizes and repaints only for a new frame size or
 * style. Bounds and hit queries both pass through ensureBackground() before the base class
 * answers.
 */
#include "ui/display/PlaceholderDisplay.h"

#include "ui/display/DisplayUtils.h"
#include "ui/layout/Layout.h"

namespace ui::display {

PlaceholderDisplay::PlaceholderDisplay(geom::BoundsPtr padding)
    : padding_(padding ? std::move(padding) : layout::Layout::NO_PADDING) {}

platform::DisplayObjectPtr PlaceholderDisplay::renderedView() const {
    return std::const_pointer_cast<platform::DisplayObject>(
        static_cast<const platform::DisplayObject*>(this)->shared_from_this());
}

void PlaceholderDisplay::position(int x, int y) {
    setX(x + padding_->left);
    setY(y + padding_->top);
}

void PlaceholderDisplay::updateSize(int width, int height) {
    setWidth(width - padding_->left - padding_->right);
    setHeight(height - padding_->top - padding_->bottom);
}

void PlaceholderDisplay::update(const geom::Rect& frame, bool isFrameSizeChanged, const style::StylePtr& style) {
    position(frame.x(), frame.y());
    if (!isFrameSizeChanged && style == lastStyle_) return;
    updateSize(frame.width(), frame.height());
    // Dropping a style also comes through here, with null, so that the flag follows the latest
    // drawing.
    if (style || lastStyle_) backgroundDrawn_ = DisplayUtils::drawBackground(graphics(), frame.size, style);
    lastStyle_ = style;
}

void PlaceholderDisplay::ensureBackground() const {
    if (backgroundDrawn_) return;
    // Set before the size is read, so a call that led back here would return at once.
    backgroundDrawn_ = true;
    auto* self = const_cast<PlaceholderDisplay*>(this);
    auto& g = self->graphics();
    g.beginFill(0x000000, 0);
    // The origin lies inside the padding, hence the negative start: with 10 on each side and a
    // stored width of 80, the fill runs from -10 and is 100 wide.
    g.drawRect(-padding_->left, -padding_->top, width() + padding_->left + padding_->right,
               height() + padding_->top + padding_->bottom);
    g.endFill();
}

platform::Rectangle PlaceholderDisplay::contentBounds(bool withStrokes) const {
    ensureBackground();
    return Container::contentBounds(withStrokes);
}

bool PlaceholderDisplay::hitTestContent(const platform::Point& local) const {
    ensureBackground();
    return Container::hitTestContent(local);
}

}  // namespace ui::display
