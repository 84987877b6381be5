#pragma once

#include "platform/core/Event.h"
#include "platform/display/Geometry.h"

namespace platform {

class InteractiveObject;

// Pointer input (the mouse, or a finger on a touch screen). Positions are in
// stage coordinates; localX/localY are in the coordinates of the target.
// "mouseDown", "mouseMove", "mouseUp", "click", "mouseOver" and "mouseOut"
// bubble; "rollOver" and "rollOut" go to each object the pointer enters or
// leaves, without bubbling.
class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    // Sent to the stage when the pointer leaves it (window left, or the
    // headless pointerLeave()).
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";

    MouseEvent(std::string type, bool bubbles = true, double stageX = 0, double stageY = 0,
               double localX = 0, double localY = 0, bool buttonDown = false)
        : Event(std::move(type), bubbles), stageX_(stageX), stageY_(stageY), localX_(localX),
          localY_(localY), buttonDown_(buttonDown) {}

    double stageX() const { return stageX_; }
    double stageY() const { return stageY_; }
    double localX() const { return localX_; }
    double localY() const { return localY_; }
    Point stagePoint() const { return {stageX_, stageY_}; }
    bool buttonDown() const { return buttonDown_; }
    bool shiftKey() const { return shift_; }
    bool ctrlKey() const { return ctrl_; }
    bool altKey() const { return alt_; }
    int delta() const { return delta_; }
    // For over/out events: the object on the other side of the move.
    InteractiveObject* relatedObject() const { return related_; }

    void setModifiers(bool shift, bool ctrl, bool alt) {
        shift_ = shift;
        ctrl_ = ctrl;
        alt_ = alt;
    }
    void setDelta(int d) { delta_ = d; }
    void setRelatedObject(InteractiveObject* o) { related_ = o; }
    void setLocal(double x, double y) {
        localX_ = x;
        localY_ = y;
    }

    std::shared_ptr<Event> clone() const override { return std::make_shared<MouseEvent>(*this); }

private:
    double stageX_, stageY_, localX_, localY_;
    bool buttonDown_;
    bool shift_ = false, ctrl_ = false, alt_ = false;
    int delta_ = 0;
    InteractiveObject* related_ = nullptr;
};

}  // namespace platform
