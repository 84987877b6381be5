#pragma once

#include <limits>

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/IUIControl.h"
#include "platform/core/Signal.h"
#include "ui/view/LinearContainer.h"

namespace mobile::ui::controls {

// A quantity with minus and plus buttons that repeat while held (a step
// 500 ms after the press, 800 ms later, then ever faster down to every
// 250 ms). The quantity is clamped into the limits (NaN: no limit; with
// the minimum above the maximum the maximum wins); quantityChanged tells
// the user's steps, and code's only when asked.
class NumStepper : public ::ui::view::LinearContainer, public IUIControl {
public:
    static constexpr double NO_LIMIT = std::numeric_limits<double>::quiet_NaN();

    NumStepper(::ui::layout::LinearLayoutPtr layout, ::ui::style::StylePtr style)
        : LinearContainer(std::move(layout), std::move(style)) {}

    ButtonPtr minusButton;
    ButtonPtr plusButton;
    std::shared_ptr<::ui::view::TextView> quantityLabel;
    ::ui::view::AdapterItem data;

    platform::Signal<NumStepper*>& quantityChanged() { return quantityChanged_.get(); }
    double quantity() const { return quantity_; }
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double stepSize() const { return stepSize_; }
    // Throws std::invalid_argument "Cannot set NumStepper stepSize to NaN".
    void setStepSize(double value);
    // Throws std::invalid_argument "Cannot set NumStepper value to NaN".
    void setQuantity(double value, bool dispatchChanged = false);
    void setLimits(double min, double max, bool dispatchChanged = false);
    bool disabled() const { return disabled_; }
    void setDisabled(bool value);
    void init() override;
    // Ends the repeat of the button being held.
    void stopStepping();

    // The shortest decimal text of a quantity: 3 is "3", 2.5 is "2.5".
    static std::string format(double value);

protected:
    void onDispose() override;

private:
    void step(Button* button);

    double stepSize_ = 1;
    double quantity_ = 0;
    double minimum_ = NO_LIMIT;
    double maximum_ = NO_LIMIT;
    bool disabled_ = false;
    Button* active_ = nullptr;
    platform::LazySignal<NumStepper*> quantityChanged_;
    platform::ScopedConnection minusClicks_;
    platform::ScopedConnection plusClicks_;
};

}  // namespace mobile::ui::controls
