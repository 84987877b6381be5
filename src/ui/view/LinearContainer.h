#pragma once

#include <vector>

#include "ui/layout/Axis.h"
#include "ui/layout/LinearLayout.h"
#include "ui/view/ViewContainer.h"

namespace ui::view {

// A container laying its children out one after the other in a column or a
// row, with a gap, optionally one common size for wrapping children, the
// space left over shared among filling children, and the run aligned by the
// content alignment.
//
// A child that measures to nothing for lack of room is set aside: it takes no
// gap, and the others are measured again without that gap. The number set
// aside is remembered, so that an unchanged overflow measures each child
// once and a change inside one child re-measures only that child's branch.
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
    // The first pass over the run: what it measured and set aside.
    struct Run {
        std::vector<View*> setAside;
        std::vector<View*> fill;
        int usedMain = 0;
        int wrapCount = 0;
        int largestWrap = -1;
        bool stoppedAtZero = false;
    };
    struct Space {
        layout::AxisSize constraint;
        layout::AxisSize parentConstraint;
        layout::AxisSpan paddingMain;
        layout::AxisSpan paddingCross;
    };

    int usedForGaps(int count) const;
    Run measureRun(const Space& space, int count, const std::vector<View*>& skip, bool stopAtZero);
    Run measureRunFromScratch(const Space& space, int visible);
    void measureUniform(const Space& space, Run& run, int count);
    void measureFilling(const Space& space, const Run& run);
    int availableMain(const Space& space, int usedMain) const;
    void measureAlong(View& child, const layout::AxisSize& constraint, const layout::AxisSize& used);
    int contentAcross(View& child, const layout::AxisSize& parentConstraint);

    layout::LinearLayoutPtr linearLayout_;
    geom::BoundsPtr contentAlignMargin_;
    // Children set aside by the last measure: the first guess for the next.
    int lastSetAside_ = 0;
};

using LinearContainerPtr = std::shared_ptr<LinearContainer>;

}  // namespace ui::view
