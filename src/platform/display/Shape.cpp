/*
 * Delegates drawing, bounds and hit testing to one Graphics, whose change handler invalidates the
 * object's content; memorySize() counts 56 bytes for each drawing command.
 */
#include "platform/display/Shape.h"

namespace platform {

Shape::Shape() {
    graphics_.setChangeHandler([this] { invalidateContent(); });
}

void Shape::drawContent(cairo_t* cr, const RenderContext& ctx) const { graphics_.render(cr, ctx); }

Rectangle Shape::contentBounds(bool withStrokes) const { return graphics_.bounds(withStrokes); }

bool Shape::hitTestContent(const Point& local) const { return graphics_.hitTest(local.x, local.y); }

size_t Shape::memorySize() const { return DisplayObject::memorySize() + graphics_.commandCount() * 56; }

}  // namespace platform
