#pragma once

#include "ui/view/ViewContainer.h"

namespace mobile::ui::components {

// The panel of a pop-up (drop-down list, icon menu): the pop-up places it by
// changing its margins, width and padding, so it owns a copy of the layout it
// was inflated with instead of sharing the layout description's.
class PopUpPanel : public ::ui::view::ViewContainer {
public:
    PopUpPanel(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : ViewContainer(layout ? layout->clone() : std::make_shared<::ui::layout::Layout>(), std::move(style)) {}
};

}  // namespace mobile::ui::components
