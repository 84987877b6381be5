/*
 * Opens and closes a panel of arbitrary content with one tween that runs from or to the anchor's
 * rectangle. showContent() stores the anchor's bounds and calls show(); executeTransition() then
 * places the panel and starts the tween, whose onComplete reaches endTransition() and finally
 * finishTransition(). Both directions use the bounds stored at opening, so an anchor that moves
 * meanwhile does not change where the panel shrinks to.
 */
#include "mobile/ui/components/IconMenu.h"

#include "mobile/ui/view/AppRootBounds.h"

namespace mobile::ui::components {

void IconMenu::setContent(const ::ui::view::ViewPtr& contentView) {
    content_ = contentView;
    if (contentContainer && content_) contentContainer->addView(content_);
}

void IconMenu::showContent(const ::ui::view::View& anchorTarget, int anchor) {
    if (!contentContainer) return;
    anchorBounds_ = view::boundsInAppRoot(anchorTarget);
    anchor_ = anchor;
    // Clears the margins left by the last moveTo(), so the layout starts from the corner and not
    // from the old position.
    contentContainer->setTopLeftMargins(0, 0);
    if (closeButton && closeButton->clicked())
        closeClick_ = platform::ScopedConnection(
            closeButton->clicked()->connectOnce([this](::ui::controls::BaseControl*) {
                focusTextInputBeneathTap();
                dismiss();
            }));
    show();
}

void IconMenu::placePanel() {
    const auto& a = anchorBounds_;
    const int width = contentContainer->frame().width();
    const int height = contentContainer->frame().height();
    // Any value other than ANCHOR_LEFT aligns right: an anchor at x 300, 40 wide, with a 200 wide
    // panel gives 300 + 40 - 200 = 140.
    const int x = static_cast<int>(anchor_ == ANCHOR_LEFT ? a.x : a.x + a.width - width);
    int y = static_cast<int>(a.y);
    if (y + height > frame().height()) y = static_cast<int>(a.y + a.height) - height;
    contentContainer->moveTo(x, y);
}

void IconMenu::executeTransition(bool isShowing) {
    auto panel = contentContainer ? contentContainer->renderedView() : nullptr;
    const ::ui::geom::Rect size = contentContainer ? contentContainer->frame() : ::ui::geom::Rect{};
    // The scales below divide by the panel's size, so an empty or unrendered panel skips the tween
    // but still ends the transition.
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
    contentContainer->animate(isShowing, vars);
}

void IconMenu::endTransition() {
    if (content_)
        if (auto surface = content_->renderedView()) surface->setVisible(true);
    if (auto panel = contentContainer ? contentContainer->renderedView() : nullptr) {
        // Hiding leaves the panel at the anchor's scale and at 0.75 alpha; without this reset the
        // next opening would start from those values.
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
