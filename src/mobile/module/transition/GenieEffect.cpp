/*
 * Shrinks a view into a point with one tween over place, scale and alpha, then puts it back as it
 * stood. prepare has to run first with the same view, because execute computes the target from the
 * stance saved there and restores that stance at the end.
 */
#include "mobile/module/transition/GenieEffect.h"

#include "platform/tween/Tween.h"

namespace mobile::module::transition {

GenieEffect::GenieEffect(double delay, double duration, Easing easing, double pointX, double pointY, double lag,
                         int segments, double shading)
    : delay_(delay), duration_(duration), easing_(std::move(easing)), pointX_(pointX), pointY_(pointY), lag_(lag),
      segments_(segments), shading_(shading) {}

void GenieEffect::prepare(platform::DisplayObjectContainer&, const platform::DisplayObjectPtr& view, bool) {
    if (!view) return;
    stance_ = {view->x(), view->y(), view->scaleX(), view->scaleY(), view->alpha()};
}

void GenieEffect::execute(platform::DisplayObjectContainer&, const platform::DisplayObjectPtr& fromView,
                          const platform::DisplayObjectPtr& toView, bool reverse, std::function<void()> onComplete) {
    auto view = reverse ? toView : fromView;
    // With no view the completion still comes, at once and without the delay.
    if (!view) {
        if (onComplete) onComplete();
        return;
    }
    // A view at x 40, 200 wide, with pointX 0.5 heads for 40 + 100 = 140. The width is read before
    // the tween starts to shrink it.
    const double px = stance_.x + pointX_ * view->width();
    const double py = stance_.y + pointY_ * view->height();
    const Stance back = stance_;
    std::weak_ptr<platform::DisplayObject> weak = view;
    // Holds its own copy of the stance and nothing of this effect, which may be prepared again
    // meanwhile. If the view is gone, onComplete is still called.
    auto restore = [weak, back, onComplete] {
        if (auto v = weak.lock()) {
            v->setX(back.x);
            v->setY(back.y);
            v->setScaleX(back.scaleX);
            v->setScaleY(back.scaleY);
            v->setAlpha(back.alpha);
        }
        if (onComplete) onComplete();
    };
    platform::TweenVars vars{{"x", px}, {"y", py}, {"scaleX", 0.0}, {"scaleY", 0.0}, {"alpha", 1 - shading_},
                             {"delay", delay_}, {"onComplete", restore}};
    if (easing_) vars.set("ease", platform::Easing(easing_));
    platform::Tween::to(std::shared_ptr<platform::NumericProperties>(view), duration_, vars);
}

}  // namespace mobile::module::transition
