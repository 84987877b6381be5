/*
 * Keeps an ordered list of child views and carries the engine's passes down to them. Measuring
 * sizes the children first and derives the content size from them; layout then places the children
 * from those measured sizes, and rendering mirrors list order into the display list. Changes to
 * the list request a new layout, and additions and reorderings a new render as well. Style state,
 * root changes and disposal also pass from here to the children. Text inputs are registered with a
 * scrolling ancestor, or the topmost container if none scrolls, so that a scrolling display can
 * give them its swipe manager.
 */
#include "ui/view/ViewContainer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ui/UIEngine.h"
#include "ui/UILog.h"
#include "ui/display/DisplayUtils.h"
#include "ui/view/RootContainer.h"
#include "ui/view/ScrollWindows.h"

namespace ui::view {

using layout::Layout;

ViewContainer::ViewContainer(layout::LayoutPtr layoutParams, style::StylePtr style)
    : ScrollableView(std::move(layoutParams), std::move(style)) {}

// Children are shared and may outlive the container, so their plain parent pointers are cleared
// here. A child that already has another parent keeps it.
ViewContainer::~ViewContainer() {
    scroll_windows::containerGone(*this);
    for (auto& child : children_)
        if (child && child->parent_ == this) child->parent_ = nullptr;
}

// Turns the container's inner constraint into one for a child. With a limit, the child's own
// dimension plays no part: 200 with padding 20 gives 180, and 30 with padding 40 gives 0 rather
// than a negative number. Without a limit, a fixed child dimension becomes the constraint, and a
// child that wants to fill throws because there is nothing to fill.
int ViewContainer::calculateChildConstraint(int parentConstraint, int padding, int childDimension) {
    if (parentConstraint == Layout::NO_RESTRICTION) {
        if (childDimension >= 0) return childDimension;
        if (childDimension == Layout::FILL_AVAILABLE)
            throw std::logic_error(
                "Circular dependency cannot be resolved: childDimension = Layout.FILL_AVAILABLE, parentConstraint = "
                "Layout.NO_RESTRICTION");
        return Layout::NO_RESTRICTION;
    }
    if (parentConstraint >= 0) return std::max(0, parentConstraint - padding);
    throw std::logic_error("Invalid parentConstraint: " + std::to_string(parentConstraint));
}

// Places a child of size d on one axis of extent c, between paddings p1 and p2 and with margins m1
// and m2. The same arithmetic serves x and y, and the result is an offset from the container's
// start edge.
int ViewContainer::calculateChildPosition(int p1, int p2, int m1, int m2, int d, int c) {
    if (m1 == Layout::MARGIN_NONE) {
        if (m2 == Layout::MARGIN_NONE || m2 == Layout::MARGIN_AUTO) return p1;
        // Only the far margin is set, so the child is aligned to the far edge but never starts
        // before the near padding. With c 200, d 50, m2 10 and p2 5 it lands at 135.
        return std::max(p1, c - d - m2 - p2);
    }
    if (m1 == Layout::MARGIN_AUTO) {
        // Two automatic margins centre the child in the space between the paddings. With c 200, d
        // 50, p1 10 and p2 20 the free space is 120, so the position is 10 + 60 = 70.
        if (m2 == Layout::MARGIN_AUTO) return p1 + (c - d - p1 - p2) / 2;
        if (m2 == Layout::MARGIN_NONE) return p1;
        return std::max(p1, c - d - m2 - p2);
    }
    // With a near margin set, m2 is not consulted. For p1 10, m1 30, p2 20 and d 50 the need is
    // 110: in an extent of 200 the child sits at 40, while in 100 it is pulled back to 30 to keep
    // the far padding.
    if (p1 + m1 + p2 + d > c) return c - d - p2;
    return p1 + m1;
}

void ViewContainer::addView(const ViewPtr& view) { addViewAt(view, static_cast<int>(children_.size())); }

void ViewContainer::addViewAt(const ViewPtr& view, int index) {
    if (!view) throw std::invalid_argument("Cannot add a null view");
    // Adding a view that is already a child only moves it, so a view never stands in the list
    // twice. The append index equals the child count, one past the last valid position for a move,
    // and is therefore lowered by one.
    if (view->parent_ == this) {
        setViewIndex(view.get(), index == static_cast<int>(children_.size()) ? index - 1 : index);
        return;
    }
    const int count = static_cast<int>(children_.size());
    // Checked before the view leaves its old parent, so a bad index throws with both containers
    // unchanged.
    if (index < 0 || index > count) throw std::out_of_range("Index " + std::to_string(index) + " out of bounds");
    ViewPtr keep = view;
    view->removeFromParent();
    children_.insert(children_.begin() + index, view);
    view->setParent(this);
    // The new child takes over the container's current state, as the existing children did through
    // onStyleStateChanged.
    view->setState(currentState());
    if (auto* input = dynamic_cast<ITextInput*>(view.get())) updateTextInputs(input, true);
    invalidateLayout();
    invalidateDisplay();
}

// Returns -1 for a view that is not a child. Since a view is listed at most once, the direction of
// the search does not affect the result.
int ViewContainer::indexOfView(const View* view) const {
    for (int i = static_cast<int>(children_.size()) - 1; i >= 0; --i)
        if (children_[i].get() == view) return i;
    return -1;
}

void ViewContainer::removeView(const View* view) {
    int index = indexOfView(view);
    if (index < 0) return;
    removeViewAt(index);
}

void ViewContainer::removeViewAt(int index) {
    if (index < 0 || index >= static_cast<int>(children_.size()))
        throw std::out_of_range("Index " + std::to_string(index) + " out of bounds");
    // The local pointer keeps the child alive after the erase, for the calls below. The child is
    // detached but not disposed, so it can be added again elsewhere.
    ViewPtr child = children_[index];
    children_.erase(children_.begin() + index);
    child->removeDisplay();
    child->setParent(nullptr);
    if (auto* input = dynamic_cast<ITextInput*>(child.get())) updateTextInputs(input, false);
    // Only a layout is requested, since removeDisplay has already taken the child's object out of
    // the display list.
    invalidateLayout();
}

void ViewContainer::removeAllViews() {
    if (children_.empty()) return;
    while (!children_.empty()) {
        // Each child leaves the list before its callbacks run, and the loop tests the list afresh
        // on each turn. One layout request after the loop covers all removals.
        ViewPtr child = children_.back();
        children_.pop_back();
        child->removeDisplay();
        child->setParent(nullptr);
        if (auto* input = dynamic_cast<ITextInput*>(child.get())) updateTextInputs(input, false);
    }
    invalidateLayout();
}

void ViewContainer::swapViews(const ViewPtr& view1, const ViewPtr& view2) {
    if (view1 == view2) return;
    int i1 = indexOfView(view1.get());
    int i2 = indexOfView(view2.get());
    if (i1 < 0 || i2 < 0) throw std::logic_error("One or both views have not been added to the ViewGroup");
    swapViewsAt(i1, i2);
}

void ViewContainer::swapViewsAt(int index1, int index2) {
    const int count = static_cast<int>(children_.size());
    // The message names the first index that is out of range: for 1 and 9 among three children it
    // reports 9.
    if (index1 < 0 || index1 >= count || index2 < 0 || index2 >= count)
        throw std::out_of_range("Index " + std::to_string(index1 < 0 || index1 >= count ? index1 : index2) +
                                " out of bounds");
    std::swap(children_[index1], children_[index2]);
    invalidateLayout();
    invalidateDisplay();
}

void ViewContainer::setViewIndex(const View* view, int index) {
    const int count = static_cast<int>(children_.size());
    if (index > count - 1 || index < 0) throw std::out_of_range("Index " + std::to_string(index) + " out of bounds");
    int old = indexOfView(view);
    if (old < 0) throw std::logic_error("The view has not been added to this ViewGroup");
    if (old == index) return;
    ViewPtr moving = children_[old];
    children_.erase(children_.begin() + old);
    // The index is the final position, counted after the view has been taken out. Moving A to 2 in
    // A, B, C, D first leaves B, C, D and then gives B, C, A, D.
    children_.insert(children_.begin() + index, moving);
    invalidateLayout();
    invalidateDisplay();
}

ViewPtr ViewContainer::getViewAt(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size()))
        throw std::out_of_range("Index " + std::to_string(index) + " out of bounds");
    return children_[index];
}

// A child that is itself a container asks its own children, so the search covers the whole subtree
// and ends at the first match.
bool ViewContainer::hasSate(const std::string& stateName) const {
    if (View::hasSate(stateName)) return true;
    for (const auto& child : children_)
        if (child->hasSate(stateName)) return true;
    return false;
}

// Null before the first render or when the display is of another type, so callers must test the
// result.
display::ViewContainerDisplay* ViewContainer::containerDisplay() const {
    return dynamic_cast<display::ViewContainerDisplay*>(display().get());
}

// Measuring the children, sizing the content and placing the children all use this padding. They
// must keep to the same one, or children would be placed outside the space they were measured for.
geom::BoundsPtr ViewContainer::adjustedPadding() const {
    const auto& padding = layoutParams()->padding ? layoutParams()->padding : Layout::NO_PADDING;
    return display::DisplayUtils::adjustPadding(padding, style().get());
}

// --- measuring -------------------------------------------------------------

void ViewContainer::onMeasure(bool, int widthConstraint, int heightConstraint) {
    const Layout& lp = *layoutParams();
    const geom::Bounds& margin = lp.margin ? *lp.margin : *Layout::NO_MARGIN;
    // Gives the space offered to the children on one axis. Along the scroll axis it is unlimited,
    // so content can exceed the frame; as a consequence, a visible child that fills along that
    // axis makes calculateChildConstraint throw. A fixed size is capped by the constraint: 300
    // under 200 offers 200.
    auto inner = [](int scrollAxis, int scrollDirection, int size, int constraint, int min, int m1, int m2) {
        if (scrollDirection == scrollAxis || (size == Layout::WRAP_CONTENT && constraint == Layout::NO_RESTRICTION))
            return Layout::NO_RESTRICTION;
        if (size > 0) return constraint != Layout::NO_RESTRICTION ? std::min(size, constraint) : size;
        if (size == Layout::FILL_AVAILABLE) return View::calculateDimension(Layout::FILL_AVAILABLE, constraint, min, m1, m2);
        return constraint;
    };
    const int innerWidth = inner(Layout::SCROLL_HORIZONTAL, lp.scrollDirection, lp.width, widthConstraint, lp.minWidth,
                                 margin.left, margin.right);
    const int innerHeight = inner(Layout::SCROLL_VERTICAL, lp.scrollDirection, lp.height, heightConstraint,
                                  lp.minHeight, margin.top, margin.bottom);
    // The children must be measured before measureContent, which reads their measured sizes.
    measureChildren(innerWidth, innerHeight, widthConstraint, heightConstraint);
    measureContent(innerWidth, innerHeight);

    int width = lp.width;
    // The content size has to replace WRAP_CONTENT first, because calculateDimension throws for
    // that value. The call below then resolves fixed and filling sizes, where the margins matter
    // for filling.
    if (width == Layout::WRAP_CONTENT) width = View::calculateDimension(contentSize_.width, widthConstraint, lp.minWidth);
    width = View::calculateDimension(width, widthConstraint, lp.minWidth, margin.left, margin.right);
    int height = lp.height;
    if (height == Layout::WRAP_CONTENT)
        height = View::calculateDimension(contentSize_.height, heightConstraint, lp.minHeight);
    height = View::calculateDimension(height, heightConstraint, lp.minHeight, margin.top, margin.bottom);
    setMeasuredDimensions(width, height);
}

void ViewContainer::measureChildren(int widthConstraint, int heightConstraint, int, int) {
    const geom::BoundsPtr padding = adjustedPadding();
    const int wp = padding->left + padding->right;
    const int hp = padding->top + padding->bottom;
    // Hidden children are skipped here, in measureContent and in onLayout, so they take no space
    // and keep their earlier measurements.
    for (auto& child : children_)
        if (child->visible()) measureChild(*child, widthConstraint, wp, heightConstraint, hp);
}

void ViewContainer::measureChild(View& child, int parentWidthConstraint, int parentWidthPadding,
                                 int parentHeightConstraint, int parentHeightPadding) {
    const Layout& clp = *child.layoutParams();
    const int wc = calculateChildConstraint(parentWidthConstraint, parentWidthPadding, clp.width);
    const int hc = calculateChildConstraint(parentHeightConstraint, parentHeightPadding, clp.height);
    child.measure(wc, hc);
}

// The content is as large as the largest visible child on each axis, not the sum, because children
// may overlap. Widths of 80 and 120 with padding 10 on both sides give 140, and a minimum width of
// 150 raises that to 150.
void ViewContainer::measureContent(int parentWidthConstraint, int parentHeightConstraint) {
    int width = 0;
    int height = 0;
    for (auto& child : children_) {
        if (!child->visible()) continue;
        width = std::max(width, measureChildContentWidth(*child, parentWidthConstraint));
        height = std::max(height, measureChildContentHeight(*child, parentHeightConstraint));
    }
    // The padding the children were measured inside, an inner border
    // included: a container measured at its own size keeps that size.
    const Layout& lp = *layoutParams();
    const geom::BoundsPtr padding = adjustedPadding();
    width += padding->left + padding->right;
    height += padding->top + padding->bottom;
    if (lp.minWidth != Layout::NO_RESTRICTION && width < lp.minWidth) width = lp.minWidth;
    if (lp.minHeight != Layout::NO_RESTRICTION && height < lp.minHeight) height = lp.minHeight;
    contentSize_ = geom::Size(width, height);
}

namespace {
// Adds the positive margins to a child's measured size. The constraint caps the sum only if a
// margin was added: 90 with margins 10 and 10 under 100 gives 100, while a child measured at 120
// without margins stays 120.
int contentExtent(int measured, int m1, int m2, int constraint) {
    int sum = measured;
    bool counted = false;
    if (m1 > 0) {
        sum += m1;
        counted = true;
    }
    if (m2 > 0) {
        sum += m2;
        counted = true;
    }
    if (counted && constraint != Layout::NO_RESTRICTION) sum = std::min(sum, constraint);
    return sum;
}
}  // namespace

int ViewContainer::measureChildContentWidth(const View& child, int parentWidthConstraint) {
    const auto& m = child.layoutParams()->margin ? *child.layoutParams()->margin : *Layout::NO_MARGIN;
    return contentExtent(child.measuredSize().width, m.left, m.right, parentWidthConstraint);
}

int ViewContainer::measureChildContentHeight(const View& child, int parentHeightConstraint) {
    const auto& m = child.layoutParams()->margin ? *child.layoutParams()->margin : *Layout::NO_MARGIN;
    return contentExtent(child.measuredSize().height, m.top, m.bottom, parentHeightConstraint);
}

// --- layout and render -----------------------------------------------------

void ViewContainer::onLayout(bool changedSize) {
    if (uiDebugEnabled()) uiDebug(std::string("onLayout(") + (changedSize ? "true" : "false") + ")", TAG);
    // Children are placed within the larger of frame and content. In a frame 200 wide with content
    // 500 wide, a child aligned to the far edge therefore lies at the end of the content, not of
    // the visible part.
    const int extentW = std::max(frame().width(), contentSize_.width);
    const int extentH = std::max(frame().height(), contentSize_.height);
    const geom::BoundsPtr padding = adjustedPadding();
    for (auto& child : children_) {
        if (!child->visible()) continue;
        const auto& m = child->layoutParams()->margin ? *child->layoutParams()->margin : *Layout::NO_MARGIN;
        const geom::Size& size = child->measuredSize();
        const int x = calculateChildPosition(padding->left, padding->right, m.left, m.right, size.width, extentW);
        const int y = calculateChildPosition(padding->top, padding->bottom, m.top, m.bottom, size.height, extentH);
        child->layout(x, y, size.width, size.height);
    }
    // Must come before the direct update below, which overwrites displayedContentSize_, the value
    // compared here.
    invalidateDisplayForContentSize();
    scroll_windows::containerLaidOut(*this);
    // With text inputs registered and no render pending, the display is updated at once and its
    // swipe manager handed out again. When a render is pending, onRender does the same work.
    if (display() && !renderNeeded() && textInputs_ && !textInputs_->empty()) {
        if (auto* d = containerDisplay()) {
            d->update(frame(), changedSize, style(), contentSize_);
            displayedContentSize_ = contentSize_;
            handOutSwipeManager();
        }
    }
}

void ViewContainer::invalidateDisplayForContentSize() {
    // A scrolling or clipping display learns a new content size even when its
    // own frame stayed the same.
    if (layoutParams()->scrollDirection != Layout::SCROLL_NONE && display() && !renderNeeded() &&
        displayedContentSize_ != contentSize_)
        invalidateDisplay();
}

std::shared_ptr<display::ViewContainerDisplay> ViewContainer::createDisplay() {
    return std::make_shared<display::ViewContainerDisplay>(layoutParams()->scrollDirection, layoutParams()->depth);
}

display::IDisplayPtr ViewContainer::onRender(const display::IDisplayPtr& currentDisplay, bool changedSize) {
    auto d = std::dynamic_pointer_cast<display::ViewContainerDisplay>(currentDisplay);
    // A display of the right type is reused across renders; otherwise a new one is made, which is
    // also the case on the first render.
    if (!d) d = createDisplay();
    d->update(frame(), changedSize, style(), contentSize_);
    displayedContentSize_ = contentSize_;
    display::Container& content = d->content();
    int index = 0;
    for (auto& child : children_) {
        // Rendering comes before the display is read, because it can create or replace the child's
        // display.
        if (child->visible()) child->render();
        const auto& childDisplay = child->display();
        if (!childDisplay) continue;
        auto obj = childDisplay->renderedView();
        if (!obj) continue;
        const int limit = content.numChildren();
        if (obj->parent() == &content) {
            // The index counts only children that have a rendered object: if the second of three
            // has none, the third goes to position 1. An object already in the content can move at
            // most to the last occupied position, while a new one may go one past it.
            const int at = std::min(index, limit - 1);
            if (content.getChildIndex(obj.get()) != at) content.setChildIndex(obj.get(), at);
        } else {
            content.addChildAt(obj, std::min(index, limit));
        }
        ++index;
    }
    // The display is passed explicitly because display() may still be null or return the previous
    // one until this method has returned.
    handOutSwipeManager(d.get());
    scroll_windows::containerRendered(*this, *d);
    return d;
}

// Puts one child's object into the display list without rendering the whole container. The
// position is the number of earlier siblings with a rendered object, which matches the order
// onRender builds. Does nothing while the container or the child has no rendered display.
void ViewContainer::addRenderedChild(View& child) {
    auto* d = containerDisplay();
    if (!d) return;
    auto obj = child.renderedView();
    if (!obj) return;
    int index = 0;
    for (auto& c : children_) {
        if (c.get() == &child) break;
        if (c->renderedView()) ++index;
    }
    display::Container& content = d->content();
    if (obj->parent() == &content) {
        const int at = std::min(index, content.numChildren() - 1);
        if (content.getChildIndex(obj.get()) != at) content.setChildIndex(obj.get(), at);
    } else {
        content.addChildAt(obj, std::min(index, content.numChildren()));
    }
}

// --- text inputs -------------------------------------------------------------

void ViewContainer::updateTextInputs(ITextInput* textInput, bool add) {
    if (!textInput) return;
    // Dereferences textInputs_, so the list must exist before this is called.
    auto find = [&]() {
        return std::find_if(textInputs_->begin(), textInputs_->end(),
                            [&](const RegisteredInput& r) { return r.input == textInput; });
    };
    const int dir = layoutParams()->scrollDirection;
    const bool scrolls = dir == Layout::SCROLL_VERTICAL || dir == Layout::SCROLL_HORIZONTAL;
    if (!add && textInputs_) {
        // An input this container still holds (it was registered here while
        // the subtree was detached) is taken out here, wherever it routes to.
        auto it = find();
        if (it != textInputs_->end()) {
            textInputs_->erase(it);
            // The null manager tells the input to let go of the one belonging to this container.
            textInput->updateContainerSwipeManager(nullptr);
            return;
        }
    }
    if (!scrolls && parent()) {
        parent()->updateTextInputs(textInput, add);
        return;
    }
    if (add) {
        if (!textInputs_) textInputs_.emplace();
        if (find() == textInputs_->end()) {
            std::weak_ptr<View> view;
            // The weak pointer lets handOutSwipeManager see that the view is gone before it uses
            // the plain input pointer.
            if (auto* v = dynamic_cast<View*>(textInput)) view = v->weak_from_this();
            textInputs_->push_back({textInput, view});
        }
    }
}

void ViewContainer::handOutSwipeManager(display::ViewContainerDisplay* renderedDisplay) {
    if (!textInputs_ || textInputs_->empty()) return;
    auto* d = renderedDisplay ? renderedDisplay : containerDisplay();
    if (!d || !d->canScroll()) return;
    auto manager = d->swipeManager();
    std::erase_if(*textInputs_, [](const RegisteredInput& r) { return r.view.expired(); });
    // Works on a copy, so an input that registers or unregisters during the call cannot disturb
    // the loop. The locked pointer keeps each view alive for its own call.
    auto inputs = *textInputs_;
    for (auto& r : inputs) {
        if (auto alive = r.view.lock()) r.input->updateContainerSwipeManager(manager);
    }
}

// --- state and lifecycle ----------------------------------------------------

void ViewContainer::queueChildrenForRender(View& view, bool& layoutWanted) {
    auto* container = dynamic_cast<ViewContainer*>(&view);
    if (!container) return;
    for (auto& child : container->children_) {
        if (!child->visible() || !child->display()) continue;
        if (child->renderNeeded()) UIEngine::sharedEngine().invalidateDisplay(*child, View::badge());
        if (child->layoutNeeded()) layoutWanted = true;
        queueChildrenForRender(*child, layoutWanted);
    }
}

void ViewContainer::onVisibleChanged() {
    if (!visible()) return;
    bool layoutWanted = false;
    queueChildrenForRender(*this, layoutWanted);
    if (layoutWanted) invalidateLayout();
}

void ViewContainer::onRootChanged(RootContainer* oldRoot) {
    const int dir = layoutParams()->scrollDirection;
    // A container that does not scroll may have collected inputs while it had no parent. Now that
    // it has one, they are passed up to find a scrolling ancestor. The list is emptied first, and
    // inputs whose views are gone are dropped.
    if ((dir == Layout::SCROLL_NONE || dir == Layout::SCROLL_STATIC) && parent() && textInputs_) {
        auto inputs = std::move(*textInputs_);
        textInputs_.reset();
        for (auto& r : inputs)
            if (!r.view.expired()) parent()->updateTextInputs(r.input, true);
    }
    // The loop runs over a copy because the callbacks may change the child list.
    for (auto& child : std::vector<ViewPtr>(children_)) {
        RootContainer* childOld = child->root();
        child->setRootInternal(root());
        // A child that already has this root is skipped with its subtree. For the others the root
        // is set before the engine calls, and onRootChanged carries the change further down.
        if (childOld == child->root()) continue;
        if (child->hasAnimation()) UIEngine::sharedEngine().updateAnimationLock(*child, View::badge());
        if (child->renderNeeded() && child->display()) UIEngine::sharedEngine().invalidateDisplay(*child, View::badge());
        child->onRootChanged(oldRoot);
    }
}

void ViewContainer::onStyleStateChanged() {
    // A child container whose state changes runs this method in turn, so the state spreads through
    // the subtree. The copy guards against changes to the list meanwhile.
    for (auto& child : std::vector<ViewPtr>(children_)) child->setState(currentState());
}

void ViewContainer::onDispose() {
    size_t i = 0;
    while (i < children_.size()) {
        ViewPtr child = children_[i];
        child->dispose();
        // Moves on only if the child still holds its slot. If A in A, B removes itself while being
        // disposed, B slides to position 0 and is handled next instead of being missed.
        if (i < children_.size() && children_[i] == child) ++i;
    }
    scroll_windows::containerGone(*this);
    // The base comes last, and dispose throws if it is not reached.
    View::onDispose();
}

}  // namespace ui::view
