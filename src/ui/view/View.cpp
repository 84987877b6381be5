/*
 * Takes a view through measuring, layout and rendering. measure finds a size within the parent's
 * constraints, layout fixes the frame, and render brings the display up to date once no layout is
 * outstanding. invalidateLayout and invalidateDisplay mark the work and queue the view with the
 * shared engine; layout requests also climb through the parents. For animated layouts the old
 * geometry is collected in vars_ before the display changes, and a tween from it starts
 * afterwards. Disposal ends all of this, and the passes then return early or are no longer
 * requested.
 */
#include "ui/view/View.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "platform/display/DisplayObjectContainer.h"
#include "ui/UIEngine.h"
#include "ui/UILog.h"
#include "ui/animation/UIAnimation.h"
#include "ui/display/ViewDisplay.h"
#include "ui/view/ViewContainer.h"

namespace ui::view {

using layout::Layout;

// style_ is the style in force and changes with the state; baseStyle_ keeps the one given here, in
// which the style for a state is looked up.
View::View(layout::LayoutPtr layoutParams, style::StylePtr style)
    : layoutParams_(layoutParams ? std::move(layoutParams) : std::make_shared<Layout>()),
      style_(style),
      baseStyle_(std::move(style)) {}

View::~View() = default;

UIEngine& View::engine() { return UIEngine::sharedEngine(); }

// Fits a desired size into a constraint. WRAP_CONTENT must already be replaced by a natural size,
// and FILL_AVAILABLE needs a real constraint; otherwise this throws. Margins reduce only a filled
// size, since a fixed or natural size does not include them.
int View::calculateDimension(int desired, int constraint, int min, int primaryMargin, int secondaryMargin) {
    if (desired == Layout::WRAP_CONTENT) throw std::logic_error("Cannot calculate dimension for Layout.WRAP_CONTENT");
    const bool minSet = min != Layout::NO_RESTRICTION;
    if (constraint == Layout::NO_RESTRICTION) {
        if (desired == Layout::FILL_AVAILABLE) throw std::logic_error("Cannot determine space available to fill");
        if (minSet && desired < min) return min;
        return desired;
    }
    int result = desired == Layout::FILL_AVAILABLE ? constraint : std::min(desired, constraint);
    // The minimum counts here only if it is below the constraint: desired 50 in 100 with minimum
    // 80 gives 80, but with minimum 120 it stays 50.
    if (minSet && result < min && min < constraint) return min;
    // Filling 100 with margins 10 and 10 gives 80. The minimum is checked again after the margins,
    // so a minimum of 90 gives 90; negative margins are ignored.
    if (desired == Layout::FILL_AVAILABLE) {
        if (primaryMargin > 0) result -= primaryMargin;
        if (secondaryMargin > 0) result -= secondaryMargin;
        if (minSet && result < min) return min;
    }
    return result;
}

void View::setVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    if (!parentControlsDisplayVisibility) {
        if (auto obj = renderedView()) obj->setVisible(value);
    }
    onVisibleChanged();
    if (parent_) {
        parent_->invalidateLayout();
        // A view without a display cannot ask for its own redraw, as invalidateDisplay returns
        // early, so the request goes to the parent. One with a display and an outstanding render
        // is queued again itself.
        if (value) {
            if (!display_)
                parent_->invalidateDisplay();
            else if (renderNeeded_)
                engine().invalidateDisplay(*this, badge());
        }
    }
}

void View::removeFromParent() {
    if (parent_) {
        parent_->removeView(this);
        // The floating settings belong to the stay in this parent; cleared, they do not carry over
        // when the view is added elsewhere.
        isFloating = false;
        floatTarget.reset();
        floatPositions.clear();
        floatContainer.reset();
    }
}

void View::bringToFront() {
    if (parent_) parent_->setViewIndex(this, static_cast<int>(parent_->numChildren()) - 1);
}

View::DisplayObjectTotals View::getTotalDisplayObjects() const {
    DisplayObjectTotals totals;
    // Counts the view's own object and everything below it, so a container with two leaves gives
    // 3. Without a display both totals stay 0.
    std::function<void(const platform::DisplayObject&)> visit = [&](const platform::DisplayObject& obj) {
        ++totals.objects;
        totals.memory += obj.memorySize();
        if (obj.isContainer()) {
            for (const auto& child : static_cast<const platform::DisplayObjectContainer&>(obj).children())
                if (child) visit(*child);
        }
    };
    if (auto obj = renderedView()) visit(*obj);
    return totals;
}

void View::dispose() {
    if (disposed_) return;
    if (animation) {
        // The local copy keeps the animation alive while it is being killed, even if the member is
        // reset meanwhile. The same is done in captureForAnimation.
        auto running = animation;
        running->kill();
    }
    onDispose();
    // disposed_ is set only by View::onDispose, so this catches an override that fails to call its
    // base. Until that base call an override still sees the view as not disposed.
    if (!disposed_) throw std::logic_error("super.onDispose() was not invoked by subclass.");
    displayRendered_.dispose();
    if (display_) display_->dispose();
    expireTracker();
}

void View::onDispose() { disposed_ = true; }

void View::setDefaultState(const std::string& stateName) {
    if (disposed_ || stateName == defaultState_) return;
    const std::string old = defaultState_;
    defaultState_ = stateName;
    // A view resting in the old default moves to the new one; a view in any other state stays
    // there and uses the new default only when its state is next cleared with an empty name.
    if (currentState_ == old) setState(stateName);
}

bool View::hasSate(const std::string& stateName) const {
    return baseStyle_ && baseStyle_->hasState(stateName);
}

void View::setState(const std::string& stateName) {
    if (disposed_) return;
    const std::string name = stateName.empty() ? defaultState_ : stateName;
    if (name == currentState_) return;
    currentState_ = name;
    style::StylePtr next = baseStyle_ ? baseStyle_->getStyleForState(name) : nullptr;
    // Getting the base style itself back is taken to mean that the state has no style of its own,
    // and the default state's style is used instead: with default "up" and no style for "over",
    // "over" looks like "up".
    if (baseStyle_ && next == baseStyle_ && !defaultState_.empty()) next = baseStyle_->getStyleForState(defaultState_);
    if (next != style_) {
        style_ = next;
        invalidateDisplay();
    }
    onStyleStateChanged();
}

void View::invalidateLayout() {
    if (disposed_) return;
    layoutNeeded_ = true;
    engine().invalidateLayout(*this, badge());
    // Each ancestor is marked too, because a parent that still counted as laid out would reuse its
    // measurement and never reach this view.
    if (parent_) parent_->invalidateLayout();
}

void View::invalidateDisplay() {
    if (!display_ || disposed_) return;
    renderNeeded_ = true;
    engine().invalidateDisplay(*this, badge());
}

void View::setParent(ViewContainer* container) {
    if (container == parent_) return;
    // Read before parent_ changes, as the old root is known only through the old parent. A move
    // between two parents under one root then ends at the comparison below, without a root change
    // being reported.
    RootContainer* oldRoot = parent_ ? parent_->root() : nullptr;
    parent_ = container;
    root_ = container ? container->root() : nullptr;
    if (root_ == oldRoot) return;
    if (hasAnimation()) engine().updateAnimationLock(*this, badge());
    if (root_ && display_ && renderNeeded_) engine().invalidateDisplay(*this, badge());
    onRootChanged(oldRoot);
}

void View::measure(int widthConstraint, int heightConstraint) {
    const Layout& lp = *layoutParams_;
    if (lp.maxWidth != Layout::NO_RESTRICTION &&
        (widthConstraint == Layout::NO_RESTRICTION || widthConstraint > lp.maxWidth))
        widthConstraint = lp.maxWidth;
    if (lp.maxHeight != Layout::NO_RESTRICTION &&
        (heightConstraint == Layout::NO_RESTRICTION || heightConstraint > lp.maxHeight))
        heightConstraint = lp.maxHeight;
    // The comparison uses the constraints after the maximum is applied: with maxWidth 300, widths
    // of 500 and then 400 both become 300, and the second call keeps the earlier result.
    if (widthConstraint == widthConstraint_ && heightConstraint == heightConstraint_ && !layoutNeeded()) return;
    // A new measurement must be followed by onLayout even if the frame comes out the same, since
    // the children's sizes may have changed.
    layoutNeeded_ = true;
    measurementSet_ = false;
    onMeasure(widthConstraint != widthConstraint_ || heightConstraint != heightConstraint_, widthConstraint,
              heightConstraint);
    if (!measurementSet_)
        throw std::logic_error("onMeasure() did not set the measured dimension by calling setMeasuredDimensions()");
    widthConstraint_ = widthConstraint;
    heightConstraint_ = heightConstraint;
}

void View::setMeasuredDimensions(int width, int height) {
    measuredSize_.width = width;
    measuredSize_.height = height;
    measurementSet_ = true;
}

// The base view has no content, so WRAP_CONTENT comes down to the padding: 8 and 8 give a width of
// 16, before minimum and constraint apply.
void View::onMeasure(bool, int widthConstraint, int heightConstraint) {
    const Layout& lp = *layoutParams_;
    const geom::Bounds& padding = lp.padding ? *lp.padding : *Layout::NO_PADDING;
    const geom::Bounds& margin = lp.margin ? *lp.margin : *Layout::NO_MARGIN;
    int width = lp.width == Layout::WRAP_CONTENT ? padding.left + padding.right : lp.width;
    int height = lp.height == Layout::WRAP_CONTENT ? padding.top + padding.bottom : lp.height;
    setMeasuredDimensions(calculateDimension(width, widthConstraint, lp.minWidth, margin.left, margin.right),
                          calculateDimension(height, heightConstraint, lp.minHeight, margin.top, margin.bottom));
}

void View::captureForAnimation(const char* property, double value) {
    if (!vars_) {
        // The first capture takes the final values of a running animation.
        if (animation) {
            // Completing the animation moves the object to its final values, so the value passed
            // in, read before that, is out of date and is read again below. Later captures in the
            // same pass are read after completion and can be stored as given.
            auto running = animation;
            running->complete();
        }
        vars_.emplace();
        auto obj = renderedView();
        if (!obj) return;
        if (std::string(property) == "x") value = obj->x();
        else if (std::string(property) == "y") value = obj->y();
        else if (std::string(property) == "width") value = obj->width();
        else if (std::string(property) == "height") value = obj->height();
    }
    (*vars_)[property] = value;
}

void View::layout(int x, int y, int width, int height) {
    if (uiDebugEnabled())
        uiDebug("layout( " + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(width) + ", " +
                    std::to_string(height) + " )",
                uiClassName(typeid(*this)));
    if (disposed_) return;
    hasFrame_ = true;
    const int mode = layoutParams_->updateAnimationMode;
    auto obj = renderedView();
    if (width != frame_.width() || height != frame_.height()) {
        // Stays set until the next render, so a size change is not lost when several layouts come
        // before it.
        sizeChanged_ = true;
        if ((mode & Layout::ANIMATION_MODE_SIZE) && obj) {
            if (width != frame_.width()) captureForAnimation("width", obj->width());
            if (height != frame_.height()) captureForAnimation("height", obj->height());
        }
        invalidateDisplay();
    }
    const bool positionChanged = x != frame_.x() || y != frame_.y();
    if (positionChanged && (mode & Layout::ANIMATION_MODE_POSITION) && obj) {
        if (x != frame_.x()) captureForAnimation("x", obj->x());
        if (y != frame_.y()) captureForAnimation("y", obj->y());
    }
    bool moved = false;
    // A pure move is applied to the existing display at once. With a render outstanding, the
    // display is left alone and the render works from the new frame.
    if (positionChanged && !renderNeeded_ && display_) {
        display_->position(x, y);
        moved = true;
    }
    // Set after the comparisons with the old frame and before onLayout, which can then rely on the
    // new one.
    frame_ = geom::Rect(x, y, width, height);
    if (layoutNeeded()) {
        // Cleared before onLayout, so that a layout request made during it is kept for the next
        // pass.
        layoutNeeded_ = false;
        onLayout(sizeChanged_);
    }
    // Only for a display moved here; otherwise the captured values wait for render, when the new
    // size is in place.
    if (moved) runLayoutAnimation();
}

void View::render() {
    if (disposed_ || !renderNeeded_ || layoutNeeded()) return;
    // A targeted floating view is placed next to its target by the root, not
    // at its frame's origin: a redraw (a state change, say) keeps that place.
    platform::DisplayObjectPtr placed = isTargetedFloatingView() ? renderedView() : nullptr;
    const double placedX = placed ? placed->x() : 0;
    const double placedY = placed ? placed->y() : 0;
    display::IDisplayPtr next = onRender(display_, sizeChanged_);
    sizeChanged_ = false;
    renderNeeded_ = false;
    if (placed && next && next->renderedView() == placed) {
        placed->setX(placedX);
        placed->setY(placedY);
    }
    if (!parentControlsDisplayVisibility && next) {
        if (auto obj = next->renderedView()) obj->setVisible(visible_);
    }
    if (next != display_) {
        // The old object leaves its platform parent, but the new one is not attached here.
        // display_ is switched before onDisplayChanged, so overrides such as ScrollableView's
        // already work on the new display.
        display::IDisplayPtr old = display_;
        if (old) {
            if (auto oldObj = old->renderedView()) {
                if (auto* p = oldObj->parent()) p->removeChild(oldObj.get());
            }
        }
        display_ = next;
        onDisplayChanged(old);
    }
    runLayoutAnimation();
    if (displayRendered_.created()) engine().dispatchDisplayRendered(*this, badge());
}

display::IDisplayPtr View::onRender(const display::IDisplayPtr& currentDisplay, bool changedSize) {
    std::shared_ptr<display::ViewDisplay> viewDisplay = std::dynamic_pointer_cast<display::ViewDisplay>(currentDisplay);
    // The depth is read only when the display is made; later renders reuse that display and update
    // its frame and style.
    if (!viewDisplay) viewDisplay = std::make_shared<display::ViewDisplay>(layoutParams_->depth);
    viewDisplay->update(frame_, changedSize, style_);
    return viewDisplay;
}

// Only takes the object off its platform parent; display_ stays, so the same display can be shown
// again.
void View::removeDisplay() {
    if (auto obj = renderedView()) {
        if (auto* p = obj->parent()) p->removeChild(obj.get());
    }
}

void View::runLayoutAnimation() {
    if (!vars_) return;
    std::map<std::string, double> captured = std::move(*vars_);
    // Emptied before anything can return early, so the next layout starts a fresh capture.
    vars_.reset();
    auto obj = renderedView();
    if (!obj) return;
    platform::TweenVars start;
    const bool hasX = captured.count("x") != 0;
    const bool hasY = captured.count("y") != 0;
    if (layoutParams_->updateAnimationMode & Layout::ANIMATION_MODE_SIZE) {
        // The floor of 0.1 keeps the divisions below from dividing by zero when the object is
        // empty.
        const double curW = std::max(0.1, obj->width());
        const double curH = std::max(0.1, obj->height());
        const bool hasW = captured.count("width") != 0;
        const bool hasH = captured.count("height") != 0;
        const double wr = hasW ? captured["width"] / curW : 1;
        const double hr = hasH ? captured["height"] / curH : 1;
        // One scale for both axes keeps the proportions, and the offsets centre the scaled object
        // in its old area. From 200 by 50 to 100 by 100, wr is 2 and hr 0.5, so s is 0.5: the
        // object starts 50 wide, shifted by (2 - 0.5) * 100 / 2 = 75, the middle of the old 200. A
        // captured x or y replaces the offset.
        const double s = std::min(wr, hr);
        if (hasW) {
            start.set("scaleX", s);
            if (!hasX) start.set("x", obj->x() + (wr - s) * obj->width() / 2);
        }
        if (hasH) {
            start.set("scaleY", s);
            if (!hasY) start.set("y", obj->y() + (hr - s) * obj->height() / 2);
        }
    }
    if (hasX) start.set("x", captured["x"]);
    if (hasY) start.set("y", captured["y"]);
    if (start.empty()) return;
    animation::UIAnimation::animateFrom(shared_from_this(), animation::UIAnimation::ANIMATION_DURATION, start);
}

bool View::hasNumericProperty(const std::string& propertyName) const { return propertyName == "visible"; }

double View::getNumericProperty(const std::string& propertyName) const {
    if (propertyName == "visible") return visible_ ? 1 : 0;
    return 0;
}

// Any value but 0 shows the view, so a tween from 0 to 1 makes it visible at its first step above
// 0. Other names are ignored here and read as 0.
void View::setNumericProperty(const std::string& propertyName, double value) {
    if (propertyName == "visible") setVisible(value != 0);
}

}  // namespace ui::view
