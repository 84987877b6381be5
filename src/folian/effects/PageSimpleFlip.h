#pragma once

#include "folian/effects/PageAbstractFlip.h"

namespace folian::effects {

// The simple flip (Android): the moving face slides horizontally under a
// vertical fold along a straight path from outer edge to outer edge, its
// step recomputed every frame from the mean frame rate measured on the
// framework's clock, so a turn lasts dragSpeed seconds however frames drop.
// Stiff sheets are squashed. Per frame: step, then place.
class PageSimpleFlip : public PageAbstractFlip {
public:
    using PageAbstractFlip::PageAbstractFlip;

    double frameRateMeasured() const { return frameRate_; }
    int frames() const { return frames_; }

protected:
    void startFlip() override;
    void redraw() override;
    void updatePageFlip();

private:
    int64_t time_ = 0;
    int frames_ = 0;
    double frameRate_ = 0;
};

}  // namespace folian::effects
