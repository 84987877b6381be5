#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "ui/display/PlaceholderDisplay.h"
#include "ui/view/View.h"

namespace ui::view {

// Reserves a padded area in a layout (the layout component "Placeholder")
// and exposes a plain container into which other code puts display content
// that is not a view. The display exists from construction for the view's
// whole life; what is put into it stays until its owner takes it out.
class Placeholder : public View {
public:
    Placeholder(layout::LayoutPtr layoutParams, style::StylePtr style);

    // The display as a plain sprite to fill.
    std::shared_ptr<platform::Sprite> container() const { return placeholderDisplay_; }
    const std::shared_ptr<display::PlaceholderDisplay>& placeholderDisplay() const { return placeholderDisplay_; }

protected:
    display::IDisplayPtr onRender(const display::IDisplayPtr& currentDisplay, bool changedSize) override;

private:
    std::shared_ptr<display::PlaceholderDisplay> placeholderDisplay_;
};

}  // namespace ui::view
