#include "mobile/ui/components/IconMenu.h"

#include "mobile/ui/view/AppRootBounds.h"
#include "ui/animation/UIAnimation.h"

namespace mobile::ui::components {

using ::ui::animation::UIAnimation;

void IconMenu::setContent(const ::ui::view::ViewPtr& contentView) {
    content_ = contentView;
    if (contentContainer && content_) contentContainer->addView(content_);
}

void IconMenu::showContent(const ::ui::view::View& anchorTarget, int anchor) {
    if (!contentContainer) return;
    anchorBounds_ = view::boundsInAppRoot(anchorTarget);
    anchor_ = anchor;
    auto& panel = *contentContainer->layoutParams();
    const auto& margin = *panel.margin;
    panel.margin = ::ui::geom::makeBounds(0, margin.bottom, 0, margin.right);
    if (closeButton && closeButton->clicked())
        closeClick_ = platform::ScopedConnection(
            closeButton->clicked()->connectOnce([this](::ui::controls::BaseControl*) { dismiss(); }));
    show();
}

void IconMenu::placePanel() {
    const auto& a = anchorBounds_;
    const int width = contentContainer->frame().width();
    const int height = contentContainer->frame().height();
    int x = static_cast<int>(anchor_ == ANCHOR_LEFT ? a.x : a.x + a.width - width);
    int y = static_cast<int>(a.y);
    if (y + height > frame().height()) y = static_cast<int>(a.y + a.height) - height;
    if (auto shown = contentContainer->renderedView()) {
        shown->setX(x);
        shown->setY(y);
    }
    auto& panel = *contentContainer->layoutParams();
    const auto& margin = *panel.margin;
    panel.margin = ::ui::geom::makeBounds(y, margin.bottom, x, margin.right);
}

void IconMenu::executeTransition(bool isShowing) {
    auto panel = contentContainer ? contentContainer->renderedView() : nullptr;
    const ::ui::geom::Rect size = contentContainer ? contentContainer->frame() : ::ui::geom::Rect{};
    if (!panel || size.width() <= 0 || size.height() <= 0) return finishTransition();
    if (content_)
        if (auto surface = content_->renderedView()) surface->setVisible(false);
    if (isShowing) placePanel();
    const auto& a = anchorBounds_;
    platform::TweenVars vars{{"x", a.x},
                             {"y", a.y},
                             {"alpha", 0.75},
                             {"scaleX", a.width / size.width()},
                             {"scaleY", a.height / size.height()},
                             {"onComplete", [this] { endTransition(); }}};
    if (isShowing)
        UIAnimation::animateFrom(contentContainer, ANIMATION_DURATION, vars, false);
    else
        UIAnimation::animateTo(contentContainer, ANIMATION_DURATION, vars, false);
}

void IconMenu::endTransition() {
    if (content_)
        if (auto surface = content_->renderedView()) surface->setVisible(true);
    if (auto panel = contentContainer ? contentContainer->renderedView() : nullptr) {
        panel->setScaleX(1);
        panel->setScaleY(1);
        panel->setAlpha(1);
    }
    finishTransition();
}

void IconMenu::onDispose() {
    closeClick_.disconnect();
    Dialogue::onDispose();
}

}  // namespace mobile::ui::components
