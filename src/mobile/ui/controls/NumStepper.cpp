/*
 * Keeps one clamped quantity in step with its label and two buttons. Both buttons' clicks go
 * through step() to setQuantity(), which clamps, stores, writes the label and then emits;
 * setLimits() uses the same path. Label and buttons are optional, and init() brings them up to
 * date with values set before they were bound.
 */
#include "mobile/ui/controls/NumStepper.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace mobile::ui::controls {

std::string NumStepper::format(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

void NumStepper::setStepSize(double value) {
    if (std::isnan(value)) throw std::invalid_argument("Cannot set NumStepper stepSize to NaN");
    stepSize_ = value;
}

void NumStepper::setQuantity(double value, bool dispatchChanged) {
    if (std::isnan(value)) throw std::invalid_argument("Cannot set NumStepper value to NaN");
    if (!std::isnan(minimum_) && value < minimum_) value = minimum_;
    if (!std::isnan(maximum_) && value > maximum_) value = maximum_;
    // Compared after clamping, so a step at a limit is silent: at 5 with maximum 5, plus asks for
    // 6, gets 5 and stops here.
    if (value == quantity_) return;
    quantity_ = value;
    if (quantityLabel) quantityLabel->setText(format(quantity_));
    if (dispatchChanged) quantityChanged_.emit(this);
}

void NumStepper::setLimits(double min, double max, bool dispatchChanged) {
    minimum_ = min;
    maximum_ = max;
    // Setting the present quantity again clamps it into the new limits: 8 under limits 0 to 5
    // becomes 5, while 3 changes nothing.
    setQuantity(quantity_, dispatchChanged);
}

void NumStepper::setDisabled(bool value) {
    if (value == disabled_) return;
    disabled_ = value;
    if (minusButton) minusButton->setDisabled(value);
    if (plusButton) plusButton->setDisabled(value);
}

void NumStepper::init() {
    if (quantityLabel) quantityLabel->setText(format(quantity_));
    for (const ButtonPtr& button : {minusButton, plusButton}) {
        if (!button) continue;
        button->enableClickAutoRepeat(800, 250);
        button->setDisabled(disabled_);
    }
    if (minusButton && minusButton->clicked())
        minusClicks_ = platform::ScopedConnection(minusButton->clicked()->connect(
            [this](::ui::controls::BaseControl* b) { step(static_cast<Button*>(b)); }));
    if (plusButton && plusButton->clicked())
        plusClicks_ = platform::ScopedConnection(plusButton->clicked()->connect(
            [this](::ui::controls::BaseControl* b) { step(static_cast<Button*>(b)); }));
}

void NumStepper::step(Button* button) {
    active_ = button;
    double delta = button == plusButton.get() ? stepSize_ : -stepSize_;
    setQuantity(quantity_ + delta, true);
}

void NumStepper::stopStepping() {
    // active_ is the button that stepped last; it stays set after the release, until another
    // button steps or the stepper is disposed.
    if (active_) active_->stopClickAutoRepeat();
}

void NumStepper::onDispose() {
    quantityChanged_.dispose();
    minusClicks_.disconnect();
    plusClicks_.disconnect();
    active_ = nullptr;
    LinearContainer::onDispose();
}

}  // namespace mobile::ui::controls
