/*
 * Shows one toast at a time through two chained tweens. show() replaces the toast held by shown()
 * and fades the new one in; fadeOut() follows, and its end empties the holder and disposes the
 * toast.
 */
#include "mobile/ui/dialogues/Toast.h"

#include "ui/UIEngine.h"
#include "ui/animation/UIAnimation.h"

namespace mobile::ui::dialogues {

using ::ui::animation::UIAnimation;

ToastPtr& Toast::shown() {
    static ToastPtr toast;
    return toast;
}

ToastPtr Toast::current() { return shown(); }

void Toast::show(const ToastPtr& toast, double duration) {
    if (!toast) return;
    if (ToastPtr old = shown()) {
        shown() = nullptr;
        old->removeFromParent();
        old->dispose();  // ends its fades without their callbacks
    }
    shown() = toast;
    ::ui::UIEngine::sharedEngine().addFloatingView(toast);
    // The callbacks hold the toast weakly, so they do not keep it alive.
    std::weak_ptr<Toast> weak = toast;
    UIAnimation::animateFrom(toast, FADE_SECONDS, {{"alpha", 0}, {"onComplete", [weak, duration] {
                                                        if (auto t = weak.lock()) t->fadeOut(duration);
                                                    }}});
}

void Toast::fadeOut(double duration) {
    std::weak_ptr<Toast> weak = std::static_pointer_cast<Toast>(shared_from_this());
    // The stay is this tween's delay: with 2.5 s the toast goes about 0.35 + 2.5 + 0.35 = 3.2 s
    // after show().
    UIAnimation::animateTo(std::static_pointer_cast<Toast>(shared_from_this()), FADE_SECONDS,
                           {{"alpha", 0}, {"delay", duration}, {"onComplete", [weak] {
                                if (auto t = weak.lock()) t->onToatFadedOut();
                            }}});
}

void Toast::onToatFadedOut() {
    if (shown().get() == this) shown() = nullptr;
    removeFromParent();
    dispose();
}

}  // namespace mobile::ui::dialogues
