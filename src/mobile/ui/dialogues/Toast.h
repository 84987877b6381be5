#pragma once

#include <memory>

#include "ui/view/TextView.h"

namespace mobile::ui::dialogues {

class Toast;
using ToastPtr = std::shared_ptr<Toast>;

// A short text above the bottom edge: it fades in (0.35 s), stays for the
// given time, fades out (0.35 s) and goes. There is never more than one: a
// new toast removes the one shown at once, whose fades then call nothing.
class Toast : public ::ui::view::TextView {
public:
    static constexpr double FADE_SECONDS = 0.35;

    explicit Toast(::ui::layout::LayoutPtr layout = nullptr, ::ui::style::TextStylePtr style = nullptr)
        : TextView(std::move(layout), std::move(style)) {}

    // Shows an inflated toast whose text is set, for `duration` seconds.
    static void show(const ToastPtr& toast, double duration);
    // The toast shown now, or none.
    static ToastPtr current();

private:
    void fadeOut(double duration);
    void onToatFadedOut();

    static ToastPtr& shown();
};

}  // namespace mobile::ui::dialogues
