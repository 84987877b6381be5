#pragma once

#include "ui/layout/LinearLayout.h"
#include "ui/view/ViewContainer.h"

namespace ui::view {

// A container laying its children out one after the other in a column or a
// row, with a gap, optionally one common size for wrapping children, the
// space left over shared among filling children, and the run aligned by the
// content alignment.
class LinearContainer : public ViewContainer {
public:
    LinearContainer(layout::LinearLayoutPtr linearLayout, style::StylePtr style);

    const layout::LinearLayout& linearLayout() const { return *linearLayout_; }

protected:
    void measureChildren(int widthConstraint, int heightConstraint, int parentWidthConstraint,
                         int parentHeightConstraint) override;
    void measureContent(int parentWidthConstraint, int parentHeightConstraint) override;
    void onLayout(bool changedSize) override;

    // The cross-axis margin override from the content alignment (or null).
    const geom::BoundsPtr& contentAlignMargin() const { return contentAlignMargin_; }

private:
    layout::LinearLayoutPtr linearLayout_;
    geom::BoundsPtr contentAlignMargin_;
};

using LinearContainerPtr = std::shared_ptr<LinearContainer>;

}  // namespace ui::view
