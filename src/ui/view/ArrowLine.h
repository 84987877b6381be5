#pragma once

#include <memory>

#include "ui/display/ArrowDisplay.h"
#include "ui/geom/Point.h"
#include "ui/layout/ArrowLayout.h"
#include "ui/style/ArrowStyle.h"
#include "ui/view/View.h"

namespace ui::view {

// An elbow arrow from one point to another (the layout component
// "ArrowLine"); help overlays point with it from a text to a control.
class ArrowLine : public View {
public:
    // The layout must be an ArrowLayout and a style, when given, an
    // ArrowStyle (std::invalid_argument otherwise).
    ArrowLine(layout::LayoutPtr layoutParams, style::StylePtr style);

    // Stores the points in the layout and redraws (no new layout).
    void updateTo(const geom::Point& from, const geom::Point& to, bool verticalFirst = false);

    const layout::ArrowLayout& arrowLayout() const;
    const std::shared_ptr<display::ArrowDisplay>& arrowDisplay() const { return arrowDisplay_; }

protected:
    display::IDisplayPtr onRender(const display::IDisplayPtr& currentDisplay, bool changedSize) override;

private:
    std::shared_ptr<display::ArrowDisplay> arrowDisplay_;
};

}  // namespace ui::view
