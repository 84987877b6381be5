#pragma once

#include "ui/layout/Axis.h"
#include "ui/layout/Layout.h"

namespace ui::layout {

class LinearLayout;
using LinearLayoutPtr = std::shared_ptr<LinearLayout>;

// The layout parameters of a linear container (and of lists and grids):
// orientation, gap between children and distribution of wrapping children.
class LinearLayout : public Layout {
public:
    static constexpr int ORIENTATION_HORIZONTAL = 1;
    static constexpr int ORIENTATION_VERTICAL = 2;
    static constexpr int DISTRIBUTION_DEFAULT = 0;
    static constexpr int DISTRIBUTION_UNIFORM = 1;

    LinearLayout() = default;
    LinearLayout(int w, int h, int orient = ORIENTATION_VERTICAL, int g = 0)
        : Layout(w, h), gap(g), orientation(orient) {}

    int gap = 0;
    int orientation = ORIENTATION_VERTICAL;
    int distribution = DISTRIBUTION_DEFAULT;

    // The main axis of the orientation (anything but vertical runs in a row).
    Axis axis() const { return orientation == ORIENTATION_VERTICAL ? Axis::VERTICAL : Axis::HORIZONTAL; }

    // The cross-axis margins that realise a content alignment for the
    // orientation, or null when the alignment needs none.
    static geom::BoundsPtr calculateContentAlignMargin(int align, int orientation);

    LayoutPtr copyProperties(LayoutPtr cloned) const override;

protected:
    LayoutPtr createInstance() const override { return std::make_shared<LinearLayout>(); }
};

}  // namespace ui::layout
