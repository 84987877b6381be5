/*
 * Drives one sheet through the sheet's state: each entry point sets the state and start values,
 * and redraw reads the state every frame to choose between following dragFunction_ and chasing
 * dragTarget_. Both ways end in currentDragPosition_, from which updateMatrices places the faces
 * relative to dragReference_, so the reference and dragOffset_ must be set before the first frame.
 */
#include "folian/effects/PageComplexFlip.h"

#include <cmath>

#include "folian/interfaces/Constants.h"
#include "layout/util/RandomSource.h"

namespace folian::effects {

using interfaces::Constants;
using utils::Vector2D;

// Only a ready sheet is grabbed, but the grab is passed on either way. The stuck sheet is called
// with doStickPage false, otherwise the two would call each other without end.
void PageComplexFlip::beginDrag(const Vector2D& dragTarget, double offset, bool leftToRight, bool doStickPage) {
    isLeftToRight_ = leftToRight;
    if (sheet_->state() == Constants::PAGE_READY) {
        sheet_->setState(Constants::PAGE_DRAGGING);
        if (sheet_->isStiff()) {
            dragOffset_ = 0;
        } else {
            dragOffset_ = offset;
            // Distances of the grabbed point from the spine's top and bottom: w 300, h 400 and
            // offset 0 give 300 and 500.
            setMaxDragDistances(std::sqrt(w() * w() + offset * offset),
                                std::sqrt(w() * w() + (h() - offset) * (h() - offset)));
        }
        const double y = dragOffset_ + (H() - h()) / 2;
        dragReference_.setTo(isLeftToRight_ ? W() - w() : 2 * w() + W() - w(), y);
        currentDragPosition_.copy(dragReference_);
        showPageFlipMask(true);
        setDragTarget(dragTarget, false);
        addFlipDropShadow();
        // The grabbed corner follows its target frame by frame.
        attachFrameHandler();
    }
    if (doStickPage)
        if (auto* stuck = stuckFlip()) stuck->beginDrag(dragTarget, offset, leftToRight, false);
}

void PageComplexFlip::startFlip() {
    std::string type = DragPath::LINEAR;
    const auto& state = sheet_->state();
    if (isDragging()) {
        const bool up = currentDragPosition_.y - dragOffset_ < 0;
        type = up == isLeftToRight_ ? DragPath::ARCH_LEFT : DragPath::ARCH_RIGHT;
    } else if (state == Constants::PAGE_READY) {
        dragOffset_ = h();
        setMaxDragDistances(std::sqrt(w() * w() + h() * h()), w());
        dragReference_.setTo(isLeftToRight_ ? 0 : 2 * w(), h());
        currentDragPosition_.copy(dragReference_);
        type = isLeftToRight_ ? DragPath::ARCH_LEFT : DragPath::ARCH_RIGHT;
        // Every turn end switches the masks off; a turn without a grab switches them on.
        showPageFlipMask(true);
        addFlipDropShadow();
    }
    sheet_->setState(Constants::PAGE_TURNING);
    const Vector2D end(isLeftToRight_ ? 2 * w() : 0, dragOffset_);
    const double archFactor = 0.05 + layout::util::RandomSource::next() * 0.05;
    // The step covers 2 * w in about frameRate * dragSpeed frames: w 400, 20 frames a second and
    // dragSpeed 0.5 give 80, so 800 takes 10 frames.
    dragFunction_.emplace(currentDragPosition_, end, type, archFactor, w() / (frameRate() * settings_.dragSpeed * 0.5));
}

void PageComplexFlip::redraw() {
    const auto& state = sheet_->state();
    if (state == Constants::PAGE_TURNING || state == Constants::PAGE_RESTORING) {
        currentDragPosition_.copy(dragFunction_->getPosition());
        validatePosition(currentDragPosition_);
        if (dragFunction_->step()) {
            endFlip();
            return;
        }
    } else if (isDragging()) {
        if (currentDragPosition_ == dragTarget_) return;
        // Here dragSpeed is the fraction covered per frame, not a duration: at 0.5 a gap of 100
        // shrinks to 50, then 25.
        currentDragPosition_.interpolate(dragTarget_, settings_.dragSpeed);
        if (sheet_->isStiff()) validatePosition(currentDragPosition_, true);
    }
    if (sheet_->state() != Constants::PAGE_READY) updateMatrices();
}

void PageComplexFlip::updateMatrices() {
    if (sheet_->isStiff()) {
        updatePageHardFlip();
        return;
    }
    Vector2D g = currentDragPosition_.minus(dragReference_);
    // Gives the fold a direction before the corner has moved: theta is then 0 or pi, and doubled,
    // either leaves the face unrotated.
    if (g.x == 0) g.x = isLeftToRight_ ? 0.1 : -0.1;
    const double theta = std::atan2(g.y, g.x);
    if (flipPage_) {
        platform::Matrix m;
        // Puts the grabbed point at the origin first, so that the rotation turns the face about
        // it; the last translation carries it to the current position.
        m.translate(isLeftToRight_ ? -w() : 0, -dragOffset_);
        m.rotate(2 * theta);
        m.translate(currentDragPosition_.x, currentDragPosition_.y);
        flipPage_->setMatrix(m);
    }
    placeMasks();
}

void PageComplexFlip::cancelDrag(bool instant) {
    if (!isDragging()) return;
    sheet_->setState(Constants::PAGE_RESTORING);
    // The equality test also keeps a zero distance out of the archFactor division below.
    if (instant || currentDragPosition_ == dragReference_) {
        detachFrameHandler();
        showPageFlipMask(false);
        resetPage();
        return;
    }
    const bool up = currentDragPosition_.y - dragOffset_ < 0;
    const std::string type = up != isLeftToRight_ ? DragPath::ARCH_RIGHT : DragPath::ARCH_LEFT;
    const double archFactor = std::abs(currentDragPosition_.y - dragOffset_) /
                              (2 * currentDragPosition_.distance(dragReference_));
    dragFunction_.emplace(currentDragPosition_, dragReference_, type, archFactor, w() * settings_.dragSpeed * 0.25);
    // The restore path runs back to where the sheet lay.
    attachFrameHandler();
}

}  // namespace folian::effects
