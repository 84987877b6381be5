#pragma once

#include "ui/view/ImageView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::controls {

// A bar whose `progressIndicator` (from the layout) shows from the left
// edge over the fraction `progress` (0 to 1) of the bar's width, through a
// mask the bar makes itself as its first child.
class ProgressBar : public ::ui::view::ViewContainer {
public:
    ProgressBar(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style);

    std::shared_ptr<::ui::view::View> progressIndicator;

    double progress() const { return progress_; }
    // Clamped to 0..1; an equal value is ignored.
    void setProgress(double value);
    const ::ui::view::ViewPtr& maskView() const { return mask_; }

protected:
    ::ui::display::IDisplayPtr onRender(const ::ui::display::IDisplayPtr& currentDisplay, bool changedSize) override;

private:
    ::ui::view::ViewPtr mask_;
    double progress_ = 0;
};

// The spinning wait graphic; holds the engine's animation frame rate while
// it is on screen.
class ActivityIndicator : public ::ui::view::ImageView {
public:
    explicit ActivityIndicator(::ui::layout::ImageLayoutPtr layout = nullptr, ::ui::style::StylePtr style = nullptr)
        : ImageView(std::move(layout), std::move(style)) {}
    bool hasAnimation() const override { return true; }
};

}  // namespace mobile::ui::controls
