#pragma once

#include "ui/view/View.h"

namespace ui::view {

// A view with a scroll position applied to its scrollable display once it
// exists (containers and text views derive from it).
class ScrollableView : public View {
public:
    using View::View;

    // The swipe manager's position when the display can scroll, else 0.
    int scrollPosition() const;
    // Stores the position (negative: nothing) and applies it at once when the
    // view has a display and no render is pending; otherwise when the display
    // is next made or rendered.
    virtual void scrollTo(int scrollPosition, bool animate = false);

    // engine-internal: renders, then applies a scroll stored while the render
    // was pending.
    void render() override;

protected:
    void onDisplayChanged(const display::IDisplayPtr& oldDisplay) override;
    // Applies a stored scroll to the current display.
    void applyScroll();
    // The stored scroll, -1 when none is pending.
    int pendingScrollPosition() const { return scrollPosition_; }

private:
    int scrollPosition_ = -1;
    bool animateScroll_ = false;
};

}  // namespace ui::view
