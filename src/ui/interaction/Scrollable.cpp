/*
 * Turns a shared rectangle into the clip of a target display object. The rectangle's origin is the
 * scroll position, so each setter changes the origin and then passes through applyClip(), without
 * which the target would keep its earlier clip. Without a rectangle the setters do nothing.
 */
#include "ui/interaction/Scrollable.h"

namespace ui::interaction {

Scrollable::Scrollable(display::Container& container, platform::DisplayObjectPtr target)
    : container_(&container), target_(std::move(target)) {
    containerWatch_ = container.weak_from_this();
    // A container that no shared_ptr owns gives an empty weak pointer from the start. watched_
    // then stays false and containerAlive() keeps answering true.
    watched_ = !containerWatch_.expired();
}

void Scrollable::applyClip() {
    if (!target_) return;
    if (viewArea_)
        target_->setScrollRect(*viewArea_);
    else
        target_->setScrollRect(std::nullopt);
}

void Scrollable::setScrollX(double value) {
    if (!viewArea_) return;
    viewArea_->x = value;
    applyClip();
}

void Scrollable::setScrollY(double value) {
    if (!viewArea_) return;
    viewArea_->y = value;
    applyClip();
}

void Scrollable::update(double x, double y) {
    if (!viewArea_) return;
    viewArea_->x = x;
    viewArea_->y = y;
    applyClip();
}

void Scrollable::setViewArea(std::shared_ptr<platform::Rectangle> viewArea, int snap, int maxSX, int maxSY) {
    viewArea_ = std::move(viewArea);
    scrollSnap = snap > 0 ? static_cast<unsigned>(snap) : 0;
    if (viewArea_) {
        minScrollX = static_cast<int>(viewArea_->x);
        minScrollY = static_cast<int>(viewArea_->y);
        maxScrollX = maxSX;
        maxScrollY = maxSY;
    } else {
        minScrollX = minScrollY = maxScrollX = maxScrollY = 0;
    }
    applyClip();
}

}  // namespace ui::interaction
