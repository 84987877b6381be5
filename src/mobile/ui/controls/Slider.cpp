/*
 * Turns a drag into values in two stages. onPress() starts the timer and the stage listeners,
 * onMove() places the thumb at the pointer and stores pending_, and the timer's ticks and
 * onRelease() pass pending_ to setValue(), which clamps, moves the thumb and emits.
 * measureGeometry() supplies the pixel scale for positions set from a value, so it must run again
 * when the size, the limits or the step change.
 */
#include "mobile/ui/controls/Slider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "ui/UIEngine.h"

namespace mobile::ui::controls {

using platform::MouseEvent;

Slider::~Slider() { stopFollowing(); }

void Slider::setStepSize(double value) {
    if (value == stepSize_ || value == 0 || std::isnan(value)) return;
    stepSize_ = value;
    measureGeometry();
}

void Slider::setValue(double value, bool dispatchChanged) {
    if (std::isnan(value)) throw std::invalid_argument("Cannot set Slider value to NaN");
    value = std::clamp(value, minimum_, maximum_);
    if (value == value_) return;
    value_ = value;
    positionThumb();
    if (dispatchChanged) valueChanged_.emit(this);
}

void Slider::setLimits(double min, double max, bool dispatchChanged) {
    if (std::isnan(min) || std::isnan(max) || !(min < max)) throw std::invalid_argument("Invalid limits");
    minimum_ = min;
    maximum_ = max;
    measureGeometry();
    // setValue() returns early for a value still in range, so it is measureGeometry() above that
    // moves the thumb to the new scale; only a value outside the limits changes here.
    setValue(value_, dispatchChanged);
}

void Slider::onDisplayChanged(const ::ui::display::IDisplayPtr& oldDisplay) {
    ViewContainer::onDisplayChanged(oldDisplay);
    pressListener_.cancel();
    surface_ = renderedView();
    if (!surface_) return;
    pressListener_ = surface_->subscribe(MouseEvent::MOUSE_DOWN, [this](platform::Event& e) {
        if (auto* mouse = dynamic_cast<MouseEvent*>(&e)) onPress(mouse->stagePoint());
    });
}

::ui::display::IDisplayPtr Slider::onRender(const ::ui::display::IDisplayPtr& currentDisplay, bool changedSize) {
    auto display = ViewContainer::onRender(currentDisplay, changedSize);
    measureGeometry();
    return display;
}

void Slider::measureGeometry() {
    if (!thumbView) return;
    const auto& own = frame();
    const auto& thumb = thumbView->frame();
    vertical_ = own.height() > own.width();
    slideLength_ = std::max(0, vertical_ ? own.height() - thumb.height() : own.width() - thumb.width());
    // A 200 pixel slide over 0 to 100 with step 5 gives 10 pixels a step; positionThumb() then
    // puts value 25 at 25 / 5 * 10 = 50.
    pixelsPerStep_ = slideLength_ * stepSize_ / (maximum_ - minimum_);
    positionThumb();
}

void Slider::positionThumb() {
    auto thumb = thumbView ? thumbView->renderedView() : nullptr;
    // Zero pixels a step means not measured yet or no room to slide.
    if (!thumb || pixelsPerStep_ == 0) return;
    double position = (value_ - minimum_) / stepSize_ * pixelsPerStep_;
    if (vertical_)
        thumb->setY(position);
    else
        thumb->setX(position);
}

void Slider::onPress(const platform::Point& stagePoint) {
    if (dragging_ || !surface_ || !surface_->stage()) return;
    if (!timer_) {
        timer_ = std::make_unique<platform::Timer>(TICK_MS);
        ticks_ = platform::ScopedConnection(timer_->tick.connect([this] { setValue(pending_, true); }));
    }
    dragging_ = true;
    ::ui::UIEngine::sharedEngine().lockForAnimation(this);
    platform::Stage* stage = surface_->stage();
    moveListener_ = stage->subscribe(MouseEvent::MOUSE_MOVE, [this](platform::Event& e) {
        if (auto* mouse = dynamic_cast<MouseEvent*>(&e)) onMove(mouse->stagePoint());
    });
    upListener_ = stage->subscribe(MouseEvent::MOUSE_UP, [this](platform::Event&) { onRelease(); });
    timer_->start();
    // Treats the press as a first move, so a tap on the track without dragging also sets a value.
    onMove(stagePoint);
}

void Slider::onMove(const platform::Point& stagePoint) {
    if (!surface_ || !thumbView || slideLength_ <= 0) return;
    platform::Point local = surface_->globalToLocal(stagePoint);
    double thumbLength = vertical_ ? thumbView->frame().height() : thumbView->frame().width();
    // Centres the thumb on the pointer: at 120 with a 40 pixel thumb and a 200 pixel slide the
    // position is 100, and limits 0 to 100 make pending_ 50.
    double position = std::clamp((vertical_ ? local.y : local.x) - thumbLength / 2, 0.0, slideLength_);
    if (auto thumb = thumbView->renderedView()) {
        if (vertical_)
            thumb->setY(position);
        else
            thumb->setX(position);
    }
    pending_ = minimum_ + position / slideLength_ * (maximum_ - minimum_);
}

void Slider::onRelease() {
    stopFollowing();
    setValue(pending_, true);
}

// Does nothing unless dragging, so release, disposal and the destructor can each call it, and the
// animation lock is given back once for each press.
void Slider::stopFollowing() {
    if (!dragging_) return;
    dragging_ = false;
    ::ui::UIEngine::sharedEngine().unlockAnimation(this);
    moveListener_.cancel();
    upListener_.cancel();
    if (timer_) timer_->reset();
}

void Slider::onDispose() {
    stopFollowing();
    pressListener_.cancel();
    ticks_.disconnect();
    timer_.reset();
    valueChanged_.dispose();
    ViewContainer::onDispose();
}

}  // namespace mobile::ui::controls
