/*
 * An elbow arrow whose end points live in its layout. updateTo writes them there and invalidates
 * the display, and onRender passes layout and style to one display object that is kept from render
 * to render.
 */
#include "ui/view/ArrowLine.h"

#include <stdexcept>

namespace ui::view {

namespace {
layout::LayoutPtr requireArrowLayout(layout::LayoutPtr layout) {
    if (!std::dynamic_pointer_cast<layout::ArrowLayout>(layout))
        throw std::invalid_argument("ArrowLine requires an ArrowLayout");
    return layout;
}
style::StylePtr requireArrowStyle(style::StylePtr style) {
    if (style && !std::dynamic_pointer_cast<style::ArrowStyle>(style))
        throw std::invalid_argument("ArrowLine requires an ArrowStyle");
    return style;
}
}  // namespace

ArrowLine::ArrowLine(layout::LayoutPtr layoutParams, style::StylePtr style)
    : View(requireArrowLayout(std::move(layoutParams)), requireArrowStyle(std::move(style))) {}

const layout::ArrowLayout& ArrowLine::arrowLayout() const {
    // The unchecked cast relies on the constructor having refused every layout that is not an
    // ArrowLayout.
    return static_cast<const layout::ArrowLayout&>(*layoutParams());
}

void ArrowLine::updateTo(const geom::Point& from, const geom::Point& to, bool verticalFirst) {
    auto& layout = static_cast<layout::ArrowLayout&>(*layoutParams());
    layout.fromPoint = from;
    layout.toPoint = to;
    layout.verticalFirst = verticalFirst;
    invalidateDisplay();
}

display::IDisplayPtr ArrowLine::onRender(const display::IDisplayPtr&, bool) {
    if (!arrowDisplay_) arrowDisplay_ = std::make_shared<display::ArrowDisplay>();
    // With no style set, the dynamic_cast yields null and the display is updated with a null
    // style.
    arrowDisplay_->update(arrowLayout(), dynamic_cast<const style::ArrowStyle*>(style().get()));
    return arrowDisplay_;
}

}  // namespace ui::view
