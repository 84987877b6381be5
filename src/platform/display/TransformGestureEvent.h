#pragma once

#include "platform/core/Event.h"

namespace platform {

// Touch gestures, bubbling from the object under the gesture's centre.
// - "gestureZoom": scaleX/scaleY relative to the previous event of the
//   gesture (1 = no change); phases "begin", "update", "end".
// - "gestureRotate": rotation in degrees relative to the previous event.
// - "gestureSwipe": phase "all"; offsetX/offsetY are -1, 0 or 1 along the
//   swipe's main axis; velocity is its speed in pixels per second (from the
//   pointer's motion), velocityX/velocityY the signed components.
class TransformGestureEvent : public Event {
public:
    static constexpr const char* GESTURE_ZOOM = "gestureZoom";
    static constexpr const char* GESTURE_ROTATE = "gestureRotate";
    static constexpr const char* GESTURE_SWIPE = "gestureSwipe";
    static constexpr const char* GESTURE_PAN = "gesturePan";

    static constexpr const char* PHASE_BEGIN = "begin";
    static constexpr const char* PHASE_UPDATE = "update";
    static constexpr const char* PHASE_END = "end";
    static constexpr const char* PHASE_ALL = "all";

    TransformGestureEvent(std::string type, std::string phase = PHASE_ALL, double stageX = 0,
                          double stageY = 0)
        : Event(std::move(type), true), phase_(std::move(phase)), stageX_(stageX), stageY_(stageY) {}

    const std::string& phase() const { return phase_; }
    double stageX() const { return stageX_; }
    double stageY() const { return stageY_; }
    double localX() const { return localX_; }
    double localY() const { return localY_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double offsetX() const { return offsetX_; }
    double offsetY() const { return offsetY_; }
    double velocity() const { return velocity_; }
    double velocityX() const { return velocityX_; }
    double velocityY() const { return velocityY_; }

    void setLocal(double x, double y) {
        localX_ = x;
        localY_ = y;
    }
    void setScale(double sx, double sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setRotation(double r) { rotation_ = r; }
    void setOffset(double ox, double oy) {
        offsetX_ = ox;
        offsetY_ = oy;
    }
    void setVelocity(double speed, double vx, double vy) {
        velocity_ = speed;
        velocityX_ = vx;
        velocityY_ = vy;
    }

    std::shared_ptr<Event> clone() const override {
        return std::make_shared<TransformGestureEvent>(*this);
    }

private:
    std::string phase_;
    double stageX_, stageY_;
    double localX_ = 0, localY_ = 0;
    double scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    double offsetX_ = 0, offsetY_ = 0;
    double velocity_ = 0, velocityX_ = 0, velocityY_ = 0;
};

}  // namespace platform
