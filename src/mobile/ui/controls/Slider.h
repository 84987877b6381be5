#pragma once

#include <memory>

#include "platform/core/FrameLoop.h"
#include "platform/core/Signal.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::controls {

// A thumb dragged along a track, vertical when the slider is higher than
// wide (minimum at the top). While dragged it holds the animation
// frame-rate lock, tells valueChanged twice a second and once more at the
// release, wherever on the stage that is. Values are clamped into the
// limits, not snapped to steps.
class Slider : public ::ui::view::ViewContainer {
public:
    static constexpr double TICK_MS = 500;

    using ViewContainer::ViewContainer;
    ~Slider() override;

    std::shared_ptr<::ui::view::View> thumbView;

    platform::Signal<Slider*>& valueChanged() { return valueChanged_.get(); }
    double value() const { return value_; }
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double stepSize() const { return stepSize_; }
    void setStepSize(double value);
    // Throws std::invalid_argument "Cannot set Slider value to NaN".
    void setValue(double value, bool dispatchChanged = false);
    // Throws std::invalid_argument "Invalid limits" unless min < max.
    void setLimits(double min, double max, bool dispatchChanged = false);
    bool isDragging() const { return dragging_; }

protected:
    void onDisplayChanged(const ::ui::display::IDisplayPtr& oldDisplay) override;
    ::ui::display::IDisplayPtr onRender(const ::ui::display::IDisplayPtr& currentDisplay, bool changedSize) override;
    void onDispose() override;

private:
    void measureGeometry();
    void positionThumb();
    void onPress(const platform::Point& stagePoint);
    void onMove(const platform::Point& stagePoint);
    void onRelease();
    void stopFollowing();

    double stepSize_ = 1;
    double value_ = 0;
    double minimum_ = 0;
    double maximum_ = 100;
    double pending_ = 0;
    bool vertical_ = false;
    double slideLength_ = 0;
    double pixelsPerStep_ = 0;
    bool dragging_ = false;
    platform::DisplayObjectPtr surface_;
    platform::Subscription pressListener_;
    platform::Subscription moveListener_;
    platform::Subscription upListener_;
    std::unique_ptr<platform::Timer> timer_;
    platform::ScopedConnection ticks_;
    platform::LazySignal<Slider*> valueChanged_;
};

}  // namespace mobile::ui::controls
