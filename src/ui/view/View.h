#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/NumericProperties.h"
#include "platform/core/Signal.h"
#include "platform/core/Trackable.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"
#include "ui/Badge.h"
#include "ui/display/IDisplay.h"
#include "ui/geom/Rect.h"
#include "ui/geom/Size.h"
#include "ui/layout/Layout.h"
#include "ui/style/Style.h"
#include "ui/view/ViewFwd.h"

namespace ui {
class UIEngine;
}
namespace ui::animation {
class UIAnimation;
}

namespace ui::view {

// The base of every view: a logical object (not a display object) holding its
// layout parameters, its style with named states, its parent container and
// the display it last rendered. The engine measures, lays out and renders
// views when they are invalidated.
//
// Views are always held by std::shared_ptr (make them with std::make_shared);
// a container owns its children, a child knows its parent by a plain pointer.
//
// Subclasses implement the hooks: onMeasure (must call setMeasuredDimensions),
// onLayout, onRender (returns the display to use), onDisplayChanged,
// onVisibleChanged, onDispose (must call the base), onRootChanged and
// onStyleStateChanged (toolkit classes only).
//
// Members marked engine-internal are for the toolkit's own classes (engine,
// containers, displays, animation, pointer tracking).
//
// As a tween target a view has the numeric property "visible" (0 or 1);
// subclasses may add their own through the NumericProperties overrides.
class View : public std::enable_shared_from_this<View>,
             public platform::NumericProperties,
             public platform::Trackable {
public:
    static constexpr int ASPECT_RATIO_INHERIT = 0;
    static constexpr int ASPECT_RATIO_LANDSCAPE = 1;
    static constexpr int ASPECT_RATIO_PORTRAIT = 2;
    static constexpr const char* TAG = "View";

    View(layout::LayoutPtr layoutParams, style::StylePtr style);
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // A name given by the layout file or set by a screen.
    std::string name;

    // The size rule: resolves a desired size (pixels or FILL_AVAILABLE)
    // against a constraint, a minimum and, for FILL_AVAILABLE, the margins
    // above 0. Throws std::logic_error for WRAP_CONTENT ("Cannot calculate
    // dimension for Layout.WRAP_CONTENT") and for FILL_AVAILABLE without a
    // constraint ("Cannot determine space available to fill").
    static int calculateDimension(int desiredDimension, int dimensionConstraint,
                                  int min = layout::Layout::NO_RESTRICTION,
                                  int primaryMargin = layout::Layout::MARGIN_NONE,
                                  int secondaryMargin = layout::Layout::MARGIN_NONE);

    // True for a view that animates by itself; it then holds the engine's
    // animation frame rate while it is in the engine's tree.
    virtual bool hasAnimation() const { return false; }

    // Dispatched by the engine after each render of the view; made on first use.
    platform::Signal<View*>& displayRendered() { return displayRendered_.get(); }
    bool hasDisplayRenderedSignal() const { return displayRendered_.created(); }

    ViewContainer* parent() const { return parent_; }
    const display::IDisplayPtr& display() const { return display_; }
    // The rendered display object of the display, or null.
    platform::DisplayObjectPtr renderedView() const { return display_ ? display_->renderedView() : nullptr; }
    int aspectRatio() const { return aspectRatio_; }
    bool visible() const { return visible_; }
    void setVisible(bool value);
    bool disposed() const { return disposed_; }

    // Takes the view out of its parent and clears its floating placement.
    virtual void removeFromParent();
    // Moves the view to the last index of its parent.
    virtual void bringToFront();
    // 0 inherit, 1 landscape, 2 portrait; read by the root container.
    virtual void setAspectRatio(int value) { aspectRatio_ = value; }

    struct DisplayObjectTotals {
        int objects = 0;
        size_t memory = 0;
    };
    // Counts the display objects under the rendered object and sums their
    // memory estimates (diagnostics).
    virtual DisplayObjectTotals getTotalDisplayObjects() const;

    // Kills a running animation, runs onDispose (which must reach the base,
    // else std::logic_error "super.onDispose() was not invoked by subclass."),
    // empties displayRendered and disposes the display. Idempotent. Does not
    // take the view out of its parent.
    void dispose();

    void setDefaultState(const std::string& stateName);
    const std::string& defaultState() const { return defaultState_; }
    // Whether the base style defines the state (containers also ask their children).
    virtual bool hasSate(const std::string& stateName) const;
    // An empty name means the default state. The style becomes the base
    // style's style for the state (the default state's when the state has
    // none of its own); a different style invalidates the display.
    void setState(const std::string& stateName);

    // Measure and layout again (climbs to the root).
    void invalidateLayout();
    // Render again (nothing before the first render: the parent renders it).
    void invalidateDisplay();

    // --- engine-internal ----------------------------------------------------
    RootContainer* root() const { return root_; }
    // The frame of the last layout (all zero before the first).
    const geom::Rect& frame() const { return frame_; }
    bool hasFrame() const { return hasFrame_; }
    const layout::LayoutPtr& layoutParams() const { return layoutParams_; }
    // The style of the current state.
    const style::StylePtr& style() const { return style_; }
    const style::StylePtr& baseStyle() const { return baseStyle_; }
    // Empty: no state.
    const std::string& currentState() const { return currentState_; }

    // Floating placement, set by the root and cleared by removeFromParent.
    bool isFloating = false;
    std::weak_ptr<platform::DisplayObject> floatTarget;
    // Empty: the default order.
    std::vector<int> floatPositions;
    std::weak_ptr<platform::Sprite> floatContainer;
    bool isTargetedFloatingView() const { return isFloating && !floatTarget.expired(); }

    // The running animation of the view, or null.
    std::shared_ptr<animation::UIAnimation> animation;
    // Set by a parent that shows and hides this view's display itself.
    bool parentControlsDisplayVisibility = false;

    void setParent(ViewContainer* container);
    // Measures under the constraints (pixels or NO_RESTRICTION), capped by the
    // layout's maximums; served from the cache when nothing changed.
    void measure(int widthConstraint, int heightConstraint);
    const geom::Size& measuredSize() const { return measuredSize_; }
    bool renderNeeded() const { return renderNeeded_; }
    virtual bool layoutNeeded() const { return layoutNeeded_; }
    virtual void layout(int x, int y, int width, int height);
    virtual void render();
    // Takes the rendered object out of its display-list parent.
    virtual void removeDisplay();
    // Answered true by image views: the engine's displayFromView wraps their
    // rendered object in a Container named "__ImageViewContainer__".
    virtual bool isImageView() const { return false; }
    // The constraints of the last measure.
    int lastWidthConstraint() const { return widthConstraint_; }
    int lastHeightConstraint() const { return heightConstraint_; }

    // --- NumericProperties ----------------------------------------------------
    bool hasNumericProperty(const std::string& name) const override;
    double getNumericProperty(const std::string& name) const override;
    void setNumericProperty(const std::string& name, double value) override;

protected:
    // Must call setMeasuredDimensions. The constraints are already capped by
    // the maximums; the flag tells whether they differ from the last ones.
    virtual void onMeasure(bool changedConstraints, int widthConstraint, int heightConstraint);
    void setMeasuredDimensions(int width, int height);
    // After the frame is set, when a layout was needed; the flag is true when
    // the frame size changed since the last render.
    virtual void onLayout(bool changedSize) { (void)changedSize; }
    // Returns the display to use (the same one or a new one).
    virtual display::IDisplayPtr onRender(const display::IDisplayPtr& currentDisplay, bool changedSize);
    // After a new display replaced `oldDisplay` (already out of its parent, not disposed).
    virtual void onDisplayChanged(const display::IDisplayPtr& oldDisplay) { (void)oldDisplay; }
    virtual void onVisibleChanged() {}
    // Must end by calling the base.
    virtual void onDispose();
    // After the view moved to another root or out of every root.
    virtual void onRootChanged(RootContainer* oldRoot) { (void)oldRoot; }
    // After every setState that changed the state name.
    virtual void onStyleStateChanged() {}

    // For toolkit subclasses that hand the root down themselves.
    void setRootInternal(RootContainer* root) { root_ = root; }
    // For toolkit views that swap their layout parameters (an adapter view
    // showing a header takes a clone of its own layout).
    void setLayoutParams(layout::LayoutPtr layoutParams) { layoutParams_ = std::move(layoutParams); }
    void markRenderNeeded() { renderNeeded_ = true; }
    // Runs the captured layout animation, if any.
    void runLayoutAnimation();

    static UIEngine& engine();

private:
    // The engine's entry points for views; containers use it for children.
    static Badge<View> badge() { return {}; }

    friend class ViewContainer;
    friend class RootContainer;
    friend class ::ui::UIEngine;

    void captureForAnimation(const char* property, double value);

    platform::LazySignal<View*> displayRendered_;
    ViewContainer* parent_ = nullptr;
    display::IDisplayPtr display_;
    int aspectRatio_ = ASPECT_RATIO_INHERIT;
    geom::Size measuredSize_;
    RootContainer* root_ = nullptr;
    geom::Rect frame_;
    bool hasFrame_ = false;
    layout::LayoutPtr layoutParams_;
    style::StylePtr style_;
    std::string currentState_;
    bool visible_ = true;
    bool disposed_ = false;
    bool renderNeeded_ = true;
    bool layoutNeeded_ = true;
    bool sizeChanged_ = false;
    bool measurementSet_ = false;
    int widthConstraint_ = 0;
    int heightConstraint_ = 0;
    std::string defaultState_;
    style::StylePtr baseStyle_;
    std::optional<std::map<std::string, double>> vars_;
    // Engine bookkeeping: the view stands in the render queue / notice queue.
    bool inRenderQueue_ = false;
    bool inDisplayRenderedQueue_ = false;
};

}  // namespace ui::view
