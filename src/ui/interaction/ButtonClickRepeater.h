#pragma once

#include <memory>

#include "platform/core/FrameLoop.h"
#include "platform/core/Signal.h"

namespace ui::controls {
class BaseControl;
}

namespace ui::interaction {

// Repeats the clicks of a held control: the first click 500 ms after the
// press, the next after the click delay, and then at intervals shrinking by
// 0.8 down to the minimum delay. One shared instance (repeater()); a new
// press that repeats takes it over.
class ButtonClickRepeater final {
public:
    static constexpr double FIRST_CLICK_DELAY = 500;

    // Always throws std::logic_error "Use ButtonClickRepeater.repeater": the
    // shared instance is the only one.
    ButtonClickRepeater();
    ~ButtonClickRepeater();
    ButtonClickRepeater(const ButtonClickRepeater&) = delete;
    ButtonClickRepeater& operator=(const ButtonClickRepeater&) = delete;

    static ButtonClickRepeater& repeater();

    using ClickSignal = platform::Signal<controls::BaseControl*>;

    // Starts repeating for `target`, calling `signal` (may be null) on every tick.
    void start(int clickDelay, int minClickDelay, controls::BaseControl* target, ClickSignal* signal);
    // Stops; with `allowPendingClick` a first click not yet given is given now.
    void finish(bool allowPendingClick);

    bool isRepeating(const controls::BaseControl* target) const { return target && control_ == target; }
    bool isFirstClickPending() const { return firstClickPending_; }
    // The current interval of the timer (ms).
    double interval() const { return interval_; }

private:
    struct Key {};

public:
    explicit ButtonClickRepeater(Key);

private:
    void onTick();

    int clickDelay_ = 0;
    int minClickDelay_ = 0;
    bool firstClickPending_ = false;
    double interval_ = FIRST_CLICK_DELAY;
    std::unique_ptr<platform::Timer> timer_;
    platform::ScopedConnection tickConnection_;
    controls::BaseControl* control_ = nullptr;
    ClickSignal* signal_ = nullptr;
};

}  // namespace ui::interaction
