#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ui/display/ViewContainerDisplay.h"
#include "ui/view/ITextInput.h"
#include "ui/view/ScrollableView.h"

namespace ui::view {

// A view holding an ordered list of child views (the order is the drawing
// order and the order of linear layout). It measures its children under
// constraints from its layout, places them by their margins inside its
// padding, renders them in order into one ViewContainerDisplay and scrolls or
// clips when its layout asks for it.
//
// Child-list operations only invalidate; the next pass applies them.
class ViewContainer : public ScrollableView {
public:
    static constexpr const char* TAG = "ViewContainer";

    ViewContainer(layout::LayoutPtr layoutParams, style::StylePtr style);
    ~ViewContainer() override;

    // The constraint a child gets along one axis. Throws std::logic_error for
    // a filling child without a limit and for an invalid parent constraint.
    static int calculateChildConstraint(int parentConstraint, int padding, int childDimension);
    // The position of a child along one axis (primary: left or top side).
    static int calculateChildPosition(int primaryPadding, int secondaryPadding, int primaryMargin,
                                      int secondaryMargin, int dimension, int dimensionConstraint);

    unsigned numChildren() const { return static_cast<unsigned>(children_.size()); }
    const std::vector<ViewPtr>& children() const { return children_; }

    // The child-list operations are virtual, so that a container that owns
    // its children's order (an adapter view) refuses them through any
    // reference.
    virtual void addView(const ViewPtr& view);
    // Throws std::out_of_range "Index " + index + " out of bounds" above the count.
    virtual void addViewAt(const ViewPtr& view, int index);
    virtual void removeView(const View* view);
    void removeView(const ViewPtr& view) { removeView(view.get()); }
    virtual void removeViewAt(int index);
    void removeAllViews();
    virtual void swapViews(const ViewPtr& view1, const ViewPtr& view2);
    virtual void swapViewsAt(int index1, int index2);
    virtual void setViewIndex(const View* view, int index);
    void setViewIndex(const ViewPtr& view, int index) { setViewIndex(view.get(), index); }
    ViewPtr getViewAt(int index) const;
    // The index of a child (searching from the end), -1 when it is none.
    int indexOfView(const View* view) const;

    bool hasSate(const std::string& stateName) const final;

    // --- engine-internal ----------------------------------------------------
    // Extent of the children plus the padding, set by measureContent.
    geom::Size& contentSize() { return contentSize_; }
    const geom::Size& contentSize() const { return contentSize_; }
    // Puts a child's rendered object into place in the content layer.
    virtual void addRenderedChild(View& child);
    // The container display, when the display is one.
    display::ViewContainerDisplay* containerDisplay() const;

protected:
    void onMeasure(bool changedConstraints, int widthConstraint, int heightConstraint) override;
    void onLayout(bool changedSize) override;
    display::IDisplayPtr onRender(const display::IDisplayPtr& currentDisplay, bool changedSize) override;
    void onDispose() override;
    void onRootChanged(RootContainer* oldRoot) override;
    void onStyleStateChanged() final;
    void onVisibleChanged() override;

    // Measuring hooks (linear containers, the root and adapter views replace
    // them). The first two constraints are the inner ones, the last two those
    // the container itself received.
    virtual void measureChildren(int widthConstraint, int heightConstraint, int parentWidthConstraint,
                                 int parentHeightConstraint);
    virtual void measureChild(View& child, int parentWidthConstraint, int parentWidthPadding,
                              int parentHeightConstraint, int parentHeightPadding);
    virtual void measureContent(int parentWidthConstraint, int parentHeightConstraint);
    virtual int measureChildContentWidth(const View& child, int parentWidthConstraint);
    virtual int measureChildContentHeight(const View& child, int parentHeightConstraint);

    // Makes the display in the first render (adapter views force a swipe manager).
    virtual std::shared_ptr<display::ViewContainerDisplay> createDisplay();
    // Hands the display's swipe manager to the registered text inputs when it can scroll;
    // the first render passes its new display, which is not assigned yet.
    void handOutSwipeManager(display::ViewContainerDisplay* renderedDisplay = nullptr);
    // Re-renders a scrolling or clipping container whose content size changed
    // since its display last got it (layout overrides call it).
    void invalidateDisplayForContentSize();
    // The layout's padding adjusted for the current style's border.
    geom::BoundsPtr adjustedPadding() const;

    // The children; adapter views rearrange it directly.
    std::vector<ViewPtr> children_;

private:
    void queueChildrenForRender(View& view, bool& layoutWanted);
    // Registers or drops a text input with this container and its ancestors.
    void updateTextInputs(ITextInput* textInput, bool add);

    struct RegisteredInput {
        ITextInput* input;
        std::weak_ptr<View> view;  // skips inputs that are gone
    };
    std::optional<std::vector<RegisteredInput>> textInputs_;
    geom::Size contentSize_;
    // The content size last handed to the display.
    std::optional<geom::Size> displayedContentSize_;
};

using ViewContainerPtr = std::shared_ptr<ViewContainer>;

}  // namespace ui::view
