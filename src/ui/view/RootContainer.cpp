/*
 * Measures and places the children of the view tree's root, exchanging width and height for those
 * of the other orientation. A layout pass places ordinary children at once and reports a changed
 * top view, but only collects targeted floating views, which onAnimationsComplete() places later.
 * addFloatingView() measures and places its view immediately, before adding it as a child.
 * layoutChild() serves all of these paths.
 */
#include "ui/view/RootContainer.h"

#include <algorithm>
#include <cmath>

#include "ui/UIEngine.h"
#include "ui/animation/UIAnimation.h"
#include "ui/display/DisplayUtils.h"
#include "util/system/DeviceScreen.h"

namespace ui::view {

using layout::Layout;

RootContainer::RootContainer(layout::LayoutPtr layoutParams) : ViewContainer(std::move(layoutParams), nullptr) {
    // The root is its own root.
    setRootInternal(this);
}

RootContainer::~RootContainer() = default;

bool RootContainer::orientationDiffers(const View& child) const {
    int orientation = child.aspectRatio();
    // A child that inherits its orientation follows the engine's current one, which may differ
    // from the root's.
    if (orientation == ASPECT_RATIO_INHERIT) orientation = UIEngine::sharedEngine().aspectRatio();
    return orientation != aspectRatio();
}

void RootContainer::measureChild(View& child, int parentWidthConstraint, int, int parentHeightConstraint, int) {
    // In a root of 800 by 600, a child of the other orientation is measured against 600 by 800.
    if (orientationDiffers(child)) std::swap(parentWidthConstraint, parentHeightConstraint);
    ViewContainer::measureChild(child, parentWidthConstraint, 0, parentHeightConstraint, 0);
}

void RootContainer::measureContent(int parentWidthConstraint, int parentHeightConstraint) {
    int width = 0;
    int height = 0;
    for (auto& child : children_) {
        if (!child->visible() || child->isFloating) continue;
        if (orientationDiffers(*child)) {
            // The child's height runs along the root's width: a turned child of 300 by 500 asks
            // for a root of 500 by 300.
            width = std::max(width, measureChildContentHeight(*child, parentWidthConstraint));
            height = std::max(height, measureChildContentWidth(*child, parentHeightConstraint));
        } else {
            width = std::max(width, measureChildContentWidth(*child, parentWidthConstraint));
            height = std::max(height, measureChildContentHeight(*child, parentHeightConstraint));
        }
    }
    const Layout& lp = *layoutParams();
    if (lp.minWidth != Layout::NO_RESTRICTION && width < lp.minWidth) width = lp.minWidth;
    if (lp.minHeight != Layout::NO_RESTRICTION && height < lp.minHeight) height = lp.minHeight;
    contentSize() = geom::Size(width, height);
}

void RootContainer::onLayout(bool) {
    std::vector<std::weak_ptr<View>> collected;
    ViewPtr last;
    // Iterates over a copy, so a child's layout may change children_ without upsetting the loop.
    for (auto& child : std::vector<ViewPtr>(children_)) {
        if (!child->visible()) continue;
        if (child->isTargetedFloatingView()) {
            collected.push_back(child);
            continue;
        }
        layoutChild(*child);
        last = child;
    }
    // An empty result leaves the earlier list alone, so views already waiting for the animations
    // aren't lost.
    if (!collected.empty()) floatingViews_ = std::move(collected);
    // Targeted floating views never count as the top view, since the loop skips them before
    // setting last.
    if (last.get() != topView_.lock().get()) {
        topView_ = last;
        // The signal is made on first use; without a listener none is created just to emit.
        if (topViewChanged_.created()) topViewChanged_.emit(last.get());
    }
}

void RootContainer::layoutChild(View& child) {
    const int W = frame().width();
    const int H = frame().height();
    const bool differs = orientationDiffers(child);
    const geom::Size size = child.measuredSize();
    if (!child.isTargetedFloatingView()) {
        const auto& m = child.layoutParams()->margin ? *child.layoutParams()->margin : *Layout::NO_MARGIN;
        const int availW = differs ? H : W;
        const int availH = differs ? W : H;
        const int x = calculateChildPosition(0, 0, m.left, m.right, size.width, availW);
        const int y = calculateChildPosition(0, 0, m.top, m.bottom, size.height, availH);
        child.layout(x, y, size.width, size.height);
        return;
    }

    // Only a view already displayed in this root slides to its new place; one being added has no
    // old place to start from.
    const bool slides = child.display() && child.parent() == this;
    int oldX = 0;
    int oldY = 0;
    if (slides) {
        if (auto obj = child.renderedView()) {
            oldX = static_cast<int>(obj->x());
            oldY = static_cast<int>(obj->y());
        }
    }
    // Laid out at the origin first to give it its size; the real position is set on the display
    // object further down.
    child.layout(0, 0, size.width, size.height);
    // Placed by its drawn size: a pending redraw (a new size) comes first.
    if (!child.display() || child.renderNeeded()) child.render();
    auto obj = child.renderedView();
    auto target = child.floatTarget.lock();
    auto main = renderedView();
    if (!obj || !target || !main) return;

    geom::Rect bounds;
    if (auto container = child.floatContainer.lock()) {
        const int m = static_cast<int>(util::system::DeviceScreen::mmToPixels(0.5));
        platform::Rectangle cb = container->getBounds(main.get());
        // The container's bounds grow by m on each side, and so do the limits. With m = 3, W =
        // 800, a container 100 wide and origin.x = 720, the grown width 106 would end at 826, past
        // the limit of 806, so it is cut to 86.
        const double grownW = cb.width + 2 * m;
        const double grownH = cb.height + 2 * m;
        // The container's top-left less m, in the root display's coordinates
        // (the same space as the target's bounds).
        platform::Point origin = main->globalToLocal(container->localToGlobal(platform::Point(-m, -m)));
        const double limitW = (differs ? H : W) + 2 * m;
        const double limitH = (differs ? W : H) + 2 * m;
        const double width = origin.x + grownW > limitW ? limitW - origin.x : grownW;
        const double height = origin.y + grownH > limitH ? limitH - origin.y : grownH;
        bounds = geom::Rect(static_cast<int>(origin.x), static_cast<int>(origin.y), static_cast<int>(width),
                            static_cast<int>(height));
    } else {
        bounds = geom::Rect(0, 0, differs ? H : W, differs ? W : H);
    }
    display::DisplayUtils::positionFloatingDisplay(*obj, *target, *main, bounds, child.floatPositions);

    if (slides) {
        platform::TweenVars start;
        // The old position was cut to whole pixels, so the new one is too: a move from 120 to
        // 120.6 starts no animation. Only the axes that changed are put into the tween.
        if (static_cast<int>(std::trunc(obj->x())) != oldX) start.set("x", oldX);
        if (static_cast<int>(std::trunc(obj->y())) != oldY) start.set("y", oldY);
        if (!start.empty())
            animation::UIAnimation::animateFrom(child.shared_from_this(), animation::UIAnimation::ANIMATION_DURATION,
                                                start);
    }
}

void RootContainer::addFloatingView(const ViewPtr& view, const platform::DisplayObjectPtr& targetDisplay,
                                    std::vector<int> preferredPositions,
                                    const std::shared_ptr<platform::Sprite>& floatContainer, Badge<UIEngine>) {
    // The floating fields must be set before layoutChild(), which picks its branch and target from
    // them.
    view->isFloating = true;
    view->floatTarget = targetDisplay;
    view->floatPositions = std::move(preferredPositions);
    view->floatContainer = floatContainer;
    measureChild(*view, frame().width(), 0, frame().height(), 0);
    // Placed before addView(), so a new view appears at its target instead of sliding there.
    layoutChild(*view);
    if (!view->display()) view->render();
    addView(view);
}

void RootContainer::onAnimationsComplete() {
    if (floatingViews_.empty()) return;
    // The list is emptied before any view is placed, so views queued meanwhile wait for the next
    // call.
    auto waiting = std::move(floatingViews_);
    floatingViews_.clear();
    for (auto& weak : waiting) {
        auto view = weak.lock();
        // A view may have been destroyed, removed or moved elsewhere while it waited; such entries
        // are dropped.
        if (view && view->parent() == this && view->isFloating) layoutChild(*view);
    }
}

void RootContainer::onDispose() {
    topViewChanged_.dispose();
    ViewContainer::onDispose();
}

}  // namespace ui::view
