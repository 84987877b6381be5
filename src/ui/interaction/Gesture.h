#pragma once

namespace ui::interaction {

// The names of the swipe gestures a control can detect.
struct Gesture {
    Gesture() = delete;
    static constexpr const char* SWIPE_LEFT = "swipeLeft";
    static constexpr const char* SWIPE_RIGHT = "swipeRight";
    static constexpr const char* SWIPE_UP = "swipeUp";
    static constexpr const char* SWIPE_DOWN = "swipeDown";
};

}  // namespace ui::interaction
