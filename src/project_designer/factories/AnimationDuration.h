#pragma once

namespace project_designer::factories {

// The designer's two global animation durations, in seconds; both 1 until
// the design module's mapping sets them (0.25 and 0.35 in the application).
struct AnimationDuration {
    // The animated re-layout of a canvas design's display.
    static inline double VIEW_UPDATE_DURATION = 1;
    // The container slides of the calendar and card modules and every step of
    // the card animations.
    static inline double EFFECT_ANIMATION_DURATION = 1;
};

}  // namespace project_designer::factories
