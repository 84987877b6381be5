/*
 * Gives a container its own Graphics and implements dragging by the pointer. The drag is one
 * static state shared by all sprites and stages: startDrag() overwrites it, and
 * Stage::updateDrag(), defined here beside it, moves the sprite when the pointer moves.
 */
#include "platform/display/Sprite.h"

#include <algorithm>

#include "platform/display/Stage.h"

namespace platform {

namespace {
struct DragState {
    // Weak, so a drag ends by itself when its sprite is destroyed.
    std::weak_ptr<DisplayObject> sprite;
    Point offset;  // sprite position minus pointer, in parent coordinates
    bool lockCenter = false;
    std::optional<Rectangle> bounds;
};
DragState& drag() {
    static DragState d;
    return d;
}
}  // namespace

Sprite::Sprite() {
    graphics_.setChangeHandler([this] { invalidateContent(); });
}

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
    DragState& d = drag();
    d.sprite = weak_from_this();
    d.lockCenter = lockCenter;
    d.bounds = bounds;
    d.offset = {};
    if (!lockCenter && parent() && stage()) {
        Point p = parent()->globalToLocal(stage()->pointerPosition());
        // With the sprite at x 100 and the pointer at 130, the offset is -30; a pointer at 150
        // then puts the sprite at 120.
        d.offset = {x() - p.x, y() - p.y};
    }
    if (stage()) stage()->updateDrag();
}

void Sprite::stopDrag() {
    DragState& d = drag();
    if (d.sprite.lock().get() == this) d.sprite.reset();
}

bool Sprite::dragging() const { return drag().sprite.lock().get() == this; }

void Stage::updateDrag() {
    DragState& d = drag();
    auto s = d.sprite.lock();
    if (!s || s->stage() != this || !s->parent()) return;
    Point p = s->parent()->globalToLocal(pointer_);
    double nx = p.x + d.offset.x, ny = p.y + d.offset.y;
    if (d.bounds) {
        // std::clamp needs its upper limit no lower than its lower one, so bounds of negative
        // width pin the sprite to their left edge.
        nx = std::clamp(nx, d.bounds->left(), std::max(d.bounds->left(), d.bounds->right()));
        ny = std::clamp(ny, d.bounds->top(), std::max(d.bounds->top(), d.bounds->bottom()));
    }
    s->setX(nx);
    s->setY(ny);
}

void Sprite::drawContent(cairo_t* cr, const RenderContext& ctx) const { graphics_.render(cr, ctx); }

Rectangle Sprite::contentBounds(bool withStrokes) const { return graphics_.bounds(withStrokes); }

bool Sprite::hitTestContent(const Point& local) const { return graphics_.hitTest(local.x, local.y); }

size_t Sprite::memorySize() const {
    return DisplayObjectContainer::memorySize() + graphics_.commandCount() * 56;
}

}  // namespace platform
