/*
 * Emits repeated clicks for one held control from a single shared timer. start arms the timer with
 * the long first delay, and onTick then adjusts the delay and emits. finish stops the timer and
 * forgets the control and signal, which are held as raw pointers and must stay valid until then.
 */
#include "ui/interaction/ButtonClickRepeater.h"

#include <algorithm>
#include <stdexcept>

namespace ui::interaction {

ButtonClickRepeater& ButtonClickRepeater::repeater() {
    static ButtonClickRepeater instance{Key{}};
    return instance;
}

ButtonClickRepeater::ButtonClickRepeater() {
    (void)repeater();
    throw std::logic_error("Use ButtonClickRepeater.repeater");
}

ButtonClickRepeater::ButtonClickRepeater(Key) {
    // The loop must outlive the shared instance's timer.
    (void)platform::FrameLoop::main();
}

ButtonClickRepeater::~ButtonClickRepeater() = default;

void ButtonClickRepeater::start(int clickDelay, int minClickDelay, controls::BaseControl* target,
                                ClickSignal* signal) {
    clickDelay_ = clickDelay;
    minClickDelay_ = minClickDelay;
    control_ = target;
    signal_ = signal;
    interval_ = FIRST_CLICK_DELAY;
    if (!timer_) {
        timer_ = std::make_unique<platform::Timer>(interval_);
        tickConnection_ = timer_->tick.connect([this] { onTick(); });
    }
    timer_->reset();
    timer_->setDelay(interval_);
    timer_->start();
    firstClickPending_ = true;
}

// With a click delay of 200 and a minimum of 100, the waits run 500, 200, 160, 128, 102.4 and 100,
// then stay at 100.
void ButtonClickRepeater::onTick() {
    if (firstClickPending_) {
        firstClickPending_ = false;
        interval_ = clickDelay_;
    } else if (interval_ > minClickDelay_) {
        interval_ *= 0.8;
        if (interval_ < minClickDelay_) interval_ = minClickDelay_;
    }
    if (timer_ && timer_->delay() != std::max(1.0, interval_)) timer_->setDelay(std::max(1.0, interval_));
    // Emitting comes last because a handler may call finish or start, which replace this state.
    if (signal_ && control_) signal_->emit(control_);
}

void ButtonClickRepeater::finish(bool allowPendingClick) {
    if (timer_) timer_->reset();
    if (allowPendingClick && firstClickPending_ && signal_ && control_) {
        // The flag drops before the emit, so a nested finish cannot give the click twice.
        firstClickPending_ = false;
        signal_->emit(control_);
    }
    control_ = nullptr;
    signal_ = nullptr;
    firstClickPending_ = false;
}

}  // namespace ui::interaction
