#pragma once

// The genie transition that saving a picture plays, as far as the media
// services need it: the view shrinks into its target point (fractions of its
// width and height) after the delay, over the duration with the easing,
// darkening by the shading, and is put back as it was once the transition
// ends. The bending mesh of the full effect (segments, lag) is not drawn.

#include <functional>
#include <memory>

#include "platform/display/DisplayObject.h"

namespace mobile::module::transition {

class GenieEffect {
public:
    using Easing = std::function<double(double)>;

    GenieEffect(double delay, double duration, Easing easing, double pointX, double pointY, double lag, int segments,
                double shading);

    // Remembers how the view stands.
    void prepare(platform::DisplayObjectContainer& container, const platform::DisplayObjectPtr& view, bool reverse);
    // Plays the transition on `fromView` (or, reversed, out of the point onto
    // `toView`); `onComplete` when it has ended.
    void execute(platform::DisplayObjectContainer& container, const platform::DisplayObjectPtr& fromView,
                 const platform::DisplayObjectPtr& toView, bool reverse, std::function<void()> onComplete = {});

    double delay() const { return delay_; }
    double duration() const { return duration_; }
    double pointX() const { return pointX_; }
    double pointY() const { return pointY_; }
    double lag() const { return lag_; }
    int segments() const { return segments_; }
    double shading() const { return shading_; }

private:
    struct Stance {
        double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
    };
    double delay_, duration_;
    Easing easing_;
    double pointX_, pointY_, lag_;
    int segments_;
    double shading_;
    Stance stance_;
};

}  // namespace mobile::module::transition
