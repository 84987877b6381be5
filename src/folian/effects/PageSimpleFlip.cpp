/*
 * Runs a turn as a straight slide whose step follows the measured frame rate. startFlip sets the
 * path, the clock reading and the state; redraw then updates the mean rate, steps the path and has
 * updatePageFlip place the faces. The frame count and mean carry over from one turn to the next.
 */
#include "folian/effects/PageSimpleFlip.h"

#include <cmath>

#include "folian/interfaces/Constants.h"
#include "layout/util/RandomSource.h"
#include "platform/core/Clock.h"

namespace folian::effects {

using interfaces::Constants;
using utils::Vector2D;

namespace {
int64_t nowMs() { return static_cast<int64_t>(std::floor(platform::Clock::current().now())); }
}  // namespace

void PageSimpleFlip::startFlip() {
    const double inset = W() - w();
    const Vector2D left(inset, 0);
    const Vector2D right(2 * w() + inset, 0);
    const Vector2D start = isLeftToRight_ ? left : right;
    const Vector2D end = isLeftToRight_ ? right : left;
    if (frames_ == 0) {
        frameRate_ = frameRate();
        frames_ = 1;
    }
    // Restarted for each turn, so the idle time between turns does not count as a slow frame.
    time_ = nowMs();
    dragReference_.copy(start);
    currentDragPosition_.copy(start);
    // Drawn as the full flip draws it; a straight path does not bulge.
    const double archFactor = 0.05 + layout::util::RandomSource::next() * 0.05;
    dragFunction_.emplace(start, end, DragPath::LINEAR, archFactor, w() / (frameRate_ * settings_.dragSpeed * 0.5));
    sheet_->setState(Constants::PAGE_TURNING);
    showPageFlipMask(true);
    addFlipDropShadow();
}

void PageSimpleFlip::redraw() {
    if (!dragFunction_) return;
    const int64_t now = nowMs();
    const int64_t elapsed = now - time_;
    time_ += elapsed;
    ++frames_;
    // (frames_ - 1) / frameRate_ is the time counted so far. Starting from 25 frames a second, a
    // frame of 160 ms gives 2 / (0.04 + 0.16) = 10, and the step grows 2.5 times.
    frameRate_ = frames_ / ((frames_ - 1) / frameRate_ + static_cast<double>(elapsed) / 1000);
    dragFunction_->d = w() / (frameRate_ * settings_.dragSpeed * 0.5);
    if (dragFunction_->step()) {
        endFlip();
        return;
    }
    currentDragPosition_.copy(dragFunction_->getPosition());
    updatePageFlip();
}

void PageSimpleFlip::updatePageFlip() {
    if (sheet_->isStiff()) {
        updatePageHardFlip();
        return;
    }
    if (flipPage_) flipPage_->setX(isLeftToRight_ ? currentDragPosition_.x - w() : currentDragPosition_.x);
    placeMasks();
}

}  // namespace folian::effects
