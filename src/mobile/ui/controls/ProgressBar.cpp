/*
 * Shows progress by scaling a mask of the bar's full size horizontally. setProgress() scales it at
 * once if it is rendered; onRender() applies the stored value again and attaches the mask to the
 * indicator.
 */
#include "mobile/ui/controls/ProgressBar.h"

#include <algorithm>

namespace mobile::ui::controls {

using ::ui::layout::Layout;

ProgressBar::ProgressBar(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
    : ViewContainer(std::move(layout), std::move(style)) {
    auto maskStyle = std::make_shared<::ui::style::Style>();
    maskStyle->backgroundColor = 0x000000;
    mask_ = std::make_shared<::ui::view::View>(std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE),
                                              maskStyle);
    addView(mask_);
}

void ProgressBar::setProgress(double value) {
    if (value == progress_) return;
    progress_ = std::clamp(value, 0.0, 1.0);
    if (auto rendered = mask_->renderedView()) rendered->setScaleX(progress_);
}

::ui::display::IDisplayPtr ProgressBar::onRender(const ::ui::display::IDisplayPtr& currentDisplay, bool changedSize) {
    // The base renders first; the displays of the mask and the indicator are looked up afterwards
    // at each render, since either may be absent.
    auto display = ViewContainer::onRender(currentDisplay, changedSize);
    auto maskDisplay = mask_->renderedView();
    if (maskDisplay) maskDisplay->setScaleX(progress_);
    if (progressIndicator && progressIndicator->renderedView() && maskDisplay)
        progressIndicator->renderedView()->setMask(maskDisplay);
    return display;
}

}  // namespace mobile::ui::controls
