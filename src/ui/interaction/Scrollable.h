#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "ui/display/Container.h"

namespace ui::interaction {

// The scroll state of one display: the clip rectangle (view area) whose
// origin is the scroll position, the scroll limits per axis and the snap step.
//
// The container is the visible display that receives the presses and carries
// the scroll indicator; the target is the display object that scrolls (the
// content layer), which the view area clips.
class Scrollable final {
public:
    Scrollable(display::Container& container, platform::DisplayObjectPtr target);

    display::Container& container() const { return *container_; }
    // False once the container display is gone (it is owned elsewhere).
    bool containerAlive() const { return !containerWatch_.expired() || !watched_; }
    const platform::DisplayObjectPtr& target() const { return target_; }
    // The view area shared with the display that made it, or null.
    const std::shared_ptr<platform::Rectangle>& viewArea() const { return viewArea_; }

    // The view area's origin (0 without one). Writing one coordinate moves the
    // origin and hands the view area to the target again as its clip.
    double scrollX() const { return viewArea_ ? viewArea_->x : 0; }
    double scrollY() const { return viewArea_ ? viewArea_->y : 0; }
    void setScrollX(double value);
    void setScrollY(double value);
    // Sets both coordinates and assigns the clip once.
    void update(double scrollX, double scrollY);

    // Stores the rectangle and the snap step. With a rectangle the minimum
    // limits become its origin and the maximum limits the values given;
    // without one all four limits are 0. The target is clipped to the
    // rectangle, or no longer clipped.
    void setViewArea(std::shared_ptr<platform::Rectangle> viewArea, int snap = 0, int maxScrollX = 0,
                     int maxScrollY = 0);

    int minScrollX = 0;
    int minScrollY = 0;
    int maxScrollX = 0;
    int maxScrollY = 0;
    // The snap step in pixels, 0 for none.
    unsigned scrollSnap = 0;

private:
    void applyClip();

    display::Container* container_;
    std::weak_ptr<platform::DisplayObject> containerWatch_;
    bool watched_ = false;
    platform::DisplayObjectPtr target_;
    std::shared_ptr<platform::Rectangle> viewArea_;
};

using ScrollablePtr = std::shared_ptr<Scrollable>;

}  // namespace ui::interaction
