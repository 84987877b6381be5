#pragma once

#include "folian/effects/PageAbstractFlip.h"

namespace folian::effects {

// The full flip: a grabbed corner follows its target, a turn runs along an
// arch whose bulge (5 to 10 percent of half its length) comes from the
// design model's RandomSource, the moving face is mirrored across the fold
// line and the two masks cut both faces along it; stiff sheets are squashed
// and sheared instead. A cancelled grab runs back to where it lay.
//
// Per frame: place at the current position, then step.
class PageComplexFlip : public PageAbstractFlip {
public:
    using PageAbstractFlip::PageAbstractFlip;

    void beginDrag(const utils::Vector2D& dragTarget, double offset, bool leftToRight,
                   bool doStickPage = true) override;
    void cancelDrag(bool instant = false) override;

    double dragOffset() const { return dragOffset_; }

protected:
    void startFlip() override;
    void redraw() override;
    void updateMatrices();

private:
    double dragOffset_ = 0;
};

}  // namespace folian::effects
