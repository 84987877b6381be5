#pragma once

namespace mobile::ui::debug {

// The toolkit's debug switch: off at start. While on, image views made
// without a style get the image debug style. Only the toolkit's debugging
// code turns it on.
class UIDebugger {
public:
    UIDebugger() = delete;
    static bool enabled() { return enabled_; }
    static void enable() { enabled_ = true; }

private:
    static inline bool enabled_ = false;
};

}  // namespace mobile::ui::debug
