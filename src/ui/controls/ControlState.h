#pragma once

namespace ui::controls {

// The bits of a control's state; together they choose its style state.
struct ControlState {
    ControlState() = delete;
    static constexpr int NORMAL = 0;
    static constexpr int PRESSED = 1;
    static constexpr int FOCUSED = 2;
    static constexpr int DISABLED = 4;
    static constexpr int SELECTED = 8;
};

}  // namespace ui::controls
