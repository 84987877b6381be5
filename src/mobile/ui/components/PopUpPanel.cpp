/*
 * Positions and tweens a pop-up's panel, keeping the rendered object and the layout margins in
 * step.
 */
#include "mobile/ui/components/PopUpPanel.h"

#include "ui/animation/UIAnimation.h"

namespace mobile::ui::components {

using ::ui::animation::UIAnimation;

void PopUpPanel::setTopLeftMargins(int top, int left) {
    auto& layout = *layoutParams();
    const auto& margin = *layout.margin;
    // makeBounds() takes top, bottom, left, right, so the two kept margins sit between and after
    // the new ones.
    layout.margin = ::ui::geom::makeBounds(top, margin.bottom, left, margin.right);
}

void PopUpPanel::moveTo(int x, int y) {
    if (auto shown = renderedView()) {
        shown->setX(x);
        shown->setY(y);
    }
    // Top comes before left here, hence y first; for an unrendered panel this is the only effect.
    setTopLeftMargins(y, x);
}

void PopUpPanel::animate(bool isShowing, const platform::TweenVars& vars) {
    auto self = std::static_pointer_cast<::ui::view::View>(shared_from_this());
    if (isShowing)
        UIAnimation::animateFrom(self, ANIMATION_DURATION, vars, false);
    else
        UIAnimation::animateTo(self, ANIMATION_DURATION, vars, false);
}

}  // namespace mobile::ui::components
