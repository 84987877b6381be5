#pragma once

#include <optional>

#include "ui/geom/Point.h"
#include "ui/layout/Layout.h"

namespace ui::layout {

class ArrowLayout;
using ArrowLayoutPtr = std::shared_ptr<ArrowLayout>;

// The layout of an arrow line: where it starts and where its tip is, in the
// coordinates of the view's parent display, and whether the first segment
// runs vertically.
class ArrowLayout : public Layout {
public:
    ArrowLayout() = default;
    ArrowLayout(int w, int h) : Layout(w, h) {}

    std::optional<geom::Point> fromPoint;
    std::optional<geom::Point> toPoint;
    bool verticalFirst = false;

    LayoutPtr copyProperties(LayoutPtr cloned) const override;

protected:
    LayoutPtr createInstance() const override { return std::make_shared<ArrowLayout>(); }
};

}  // namespace ui::layout
