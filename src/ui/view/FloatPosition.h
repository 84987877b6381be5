#pragma once

#include <vector>

namespace ui::view {

// The positions of a floating display next to its target.
struct FloatPosition {
    static constexpr int ABOVE_LEFT_ALIGNED = 1;
    static constexpr int ABOVE_CENTER_ALIGNED = 2;
    static constexpr int ABOVE_RIGHT_ALIGNED = 3;
    static constexpr int BELOW_LEFT_ALIGNED = 4;
    static constexpr int BELOW_CENTER_ALIGNED = 5;
    static constexpr int BELOW_RIGHT_ALIGNED = 6;
    static constexpr int RIGHT_TOP_ALIGNED = 7;
    static constexpr int RIGHT_CENTER_ALIGNED = 8;
    static constexpr int RIGHT_BOTTOM_ALIGNED = 9;
    static constexpr int LEFT_TOP_ALIGNED = 10;
    static constexpr int LEFT_CENTER_ALIGNED = 11;
    static constexpr int LEFT_BOTTOM_ALIGNED = 12;

    // The default order: centred positions first, then start-aligned, then end-aligned.
    static const std::vector<int>& PREFERRED_POSITIONS() {
        static const std::vector<int> order{2, 8, 5, 11, 1, 7, 4, 10, 3, 9, 6, 12};
        return order;
    }
};

}  // namespace ui::view
