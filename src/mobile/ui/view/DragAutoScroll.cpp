/*
 * Turns pointer moves during a drag into a direction and a depth, which scrollList() reads to
 * scroll the list. setList() keeps the strip depth in step with the list's renderings, arm() fixes
 * the strips and subscribes to moves, and disarm() drops the subscription and stops the scroll.
 */
#include "mobile/ui/view/DragAutoScroll.h"

#include <algorithm>
#include <cmath>

#include "mobile/ui/view/AppRootBounds.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "ui/UIEngine.h"
#include "ui/interaction/SwipeManager.h"
#include "ui/layout/LinearLayout.h"

namespace mobile::ui::view {

using ::ui::UIEngine;

DragAutoScroll::~DragAutoScroll() { disarm(); }

void DragAutoScroll::setList(::ui::view::AdapterView* list) {
    rendered_.disconnect();
    list_ = list;
    if (!list_) return;
    rendered_ = platform::ScopedConnection(list_->displayRendered().connect([this](::ui::view::View*) { measure(); }));
    if (list_->renderedView()) measure();
}

void DragAutoScroll::measure() {
    // The height, whatever the orientation.
    if (list_) range_ = list_->frame().height() / 10;
}

bool DragAutoScroll::isHorizontal() const {
    // Dereferences list_ unchecked, so callers test it first. A layout that is not linear counts
    // as vertical.
    auto linear = std::dynamic_pointer_cast<::ui::layout::LinearLayout>(list_->layoutParams());
    return linear && linear->orientation != ::ui::layout::LinearLayout::ORIENTATION_VERTICAL;
}

void DragAutoScroll::arm() {
    auto root = UIEngine::sharedEngine().appRoot();
    if (!list_ || !root) return;
    const platform::Rectangle b = boundsInAppRoot(*list_);
    const double r = range_;
    if (isHorizontal()) {
        start_ = {b.x, b.y, r, b.height};
        end_ = {b.x + b.width - r, b.y, r, b.height};
    } else {
        start_ = {b.x, b.y, b.width, r};
        end_ = {b.x, b.y + b.height - r, b.width, r};
    }
    // Arming again only refreshes the strips; the listener already in place is kept, so moves are
    // not handled twice.
    if (moveListener_) return;
    std::weak_ptr<char> alive = life_;
    moveListener_ = root->subscribe(platform::MouseEvent::MOUSE_MOVE, [this, alive](platform::Event& e) {
        // The token expires with this object, so a late event returns before it touches a member.
        if (alive.expired()) return;
        if (auto* mouse = dynamic_cast<platform::MouseEvent*>(&e)) onPointerMove(mouse->stagePoint());
    });
}

void DragAutoScroll::disarm() {
    moveListener_.cancel();
    setDirection(NONE);
}

void DragAutoScroll::onPointerMove(const platform::Point& stagePoint) {
    auto root = UIEngine::sharedEngine().appRoot();
    if (!root || !list_) return;
    // The strips are in the app root's coordinates, so is the pointer here.
    const platform::Point p = root->globalToLocal(stagePoint);
    auto inside = [&p](const platform::Rectangle& r) {
        return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
    };
    const bool horizontal = isHorizontal();
    if (inside(start_)) {
        // Depth grows towards the list's outer edge. With a strip from y 100, 80 high, a pointer
        // at y 120 is 60 deep.
        depth_ = horizontal ? start_.x + start_.width - p.x : start_.y + start_.height - p.y;
        setDirection(TOWARDS_START);
    } else if (inside(end_)) {
        depth_ = horizontal ? p.x - end_.x : p.y - end_.y;
        setDirection(TOWARDS_END);
    } else {
        setDirection(NONE);
    }
}

void DragAutoScroll::setDirection(Direction direction) {
    // An unchanged direction needs no restart: depth_ was updated before this call, so the speed
    // still follows the pointer.
    if (direction == direction_) return;
    direction_ = direction;
    if (direction_ == NONE)
        scroll_.stop();
    else if (!scroll_.active())
        scroll_.start(true);
}

bool DragAutoScroll::scrollList() {
    if (direction_ == NONE || !list_ || !list_->swipeManager()) return false;
    // A depth of 60 gives a step of 15; a depth of 12 gives 3, which is raised to 5.
    const int step = std::max(MIN_STEP, static_cast<int>(depth_ / 4));
    list_->swipeManager()->scrollByDistance(direction_ == TOWARDS_END ? step : -step);
    return true;
}

}  // namespace mobile::ui::view
