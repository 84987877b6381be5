#pragma once

#include "platform/tween/TweenVars.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::components {

// The panel of a pop-up (drop-down list, icon menu, colour grid): the pop-up
// places it by changing its margins, width and padding, so it owns a copy of
// the layout it was inflated with instead of sharing the layout description's.
class PopUpPanel : public ::ui::view::ViewContainer {
public:
    // How long a pop-up takes to open from or close to the view that opened it.
    static constexpr double ANIMATION_DURATION = 0.25;

    PopUpPanel(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : ViewContainer(layout ? layout->clone() : std::make_shared<::ui::layout::Layout>(), std::move(style)) {}

    // Sets the top and left margins (the others stay), for the next layout.
    void setTopLeftMargins(int top, int left);
    // Puts the rendered panel at (x, y) now and keeps it there in later layouts.
    void moveTo(int x, int y);
    // Tweens the rendered panel from (showing) or to (hiding) the values,
    // without a frame-rate lock of its own: the pop-up holds its transition lock.
    void animate(bool isShowing, const platform::TweenVars& vars);
};

}  // namespace mobile::ui::components
