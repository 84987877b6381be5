#pragma once

#include "folian/utils/Vector2D.h"

namespace folian::interfaces {

// The flip animation of one sheet: it places the sheet's faces while it lies
// still and moves them while it turns, and sets the sheet's turn state. With
// doStickPage, a grab, an animated turn and a grab target are passed on to
// the stuck sheet's animation, so a stuck pair moves as one.
class IPageFlip {
public:
    virtual ~IPageFlip() = default;
    // Grab at the height `offset` of the outer edge, the pointer at dragTarget.
    virtual void beginDrag(const utils::Vector2D& dragTarget, double offset, bool leftToRight,
                           bool doStickPage = true) = 0;
    virtual void turnPage(bool instant, bool leftToRight, bool doStickPage = true) = 0;
    // Places the faces for the present side; the sheet becomes "ready".
    virtual void resetPage() = 0;
    virtual void cancelDrag(bool instant = false) = 0;
    virtual void setDragTarget(const utils::Vector2D& target, bool doStickPage = true) = 0;
    // The direction of the next turn: true while the sheet lies on the left.
    virtual bool isLeftToRight() const = 0;
    // Detaches the per-frame step for good (the sheet's clean-up).
    virtual void stop() {}
};

}  // namespace folian::interfaces
