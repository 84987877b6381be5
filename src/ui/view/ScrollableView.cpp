/*
 * Keeps one requested scroll until a display can take it. scrollTo stores the request; applyScroll
 * hands it to the swipe manager and empties the slot, either at once, when a new display is set,
 * or after the pending render has run.
 */
#include "ui/view/ScrollableView.h"

#include "ui/display/IScrollableDisplay.h"

#if __has_include("ui/interaction/SwipeManager.h")
#include "ui/interaction/SwipeManager.h"
#define UI_HAS_SWIPE_MANAGER 1
#else
#define UI_HAS_SWIPE_MANAGER 0
#endif

namespace ui::view {

int ScrollableView::scrollPosition() const {
#if UI_HAS_SWIPE_MANAGER
    if (auto* scrollable = dynamic_cast<display::IScrollableDisplay*>(display().get())) {
        if (scrollable->canScroll()) {
            if (auto manager = scrollable->swipeManager()) return manager->scrollPosition();
        }
    }
#endif
    return 0;
}

void ScrollableView::scrollTo(int position, bool animate) {
    scrollPosition_ = position;
    animateScroll_ = animate;
    // A negative position has by now replaced any stored request, so it cancels one that is still
    // waiting.
    if (position < 0) return;
    if (display() && !renderNeeded()) applyScroll();
}

void ScrollableView::applyScroll() {
    if (scrollPosition_ < 0) return;
#if UI_HAS_SWIPE_MANAGER
    if (auto* scrollable = dynamic_cast<display::IScrollableDisplay*>(display().get())) {
        if (scrollable->canScroll()) {
            if (auto manager = scrollable->swipeManager()) manager->scrollTo(scrollPosition_, true, animateScroll_);
        }
    }
#endif
    // Cleared even when the display cannot scroll or has no manager, so a request gets one attempt
    // and is not repeated at a later render.
    scrollPosition_ = -1;
    animateScroll_ = false;
}

void ScrollableView::onDisplayChanged(const display::IDisplayPtr&) { applyScroll(); }

void ScrollableView::render() {
    const bool wasPending = renderNeeded();
    View::render();
    // A scroll asked for while the render was pending follows the render, so
    // it works on the new content size.
    if (wasPending && !renderNeeded() && display()) applyScroll();
}

}  // namespace ui::view
