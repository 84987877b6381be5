/*
 * Holds what the page flips have in common: resting positions, the start and end of a turn, the
 * limits on a dragged corner, and the geometry of stiff pages and fold masks. A turn runs from
 * turnPage() through a redraw() on each frame of the page container to endFlip(), which puts the
 * sheet at rest. isLeftToRight_ ties these together: at rest it tells which side the sheet lies
 * on, and during a turn which way it moves. Calls that also concern a stuck sheet are passed to
 * its flip once.
 */
#include "folian/effects/PageAbstractFlip.h"

#include <algorithm>
#include <cmath>

#include "folian/interfaces/Constants.h"
#include "platform/core/Event.h"

namespace folian::effects {

using interfaces::Constants;
using utils::Vector2D;

PageAbstractFlip::PageAbstractFlip(interfaces::ISheet& sheet, interfaces::IFolian& book, const Settings& settings,
                                   std::shared_ptr<platform::Shape> maskBack, std::shared_ptr<platform::Shape> maskFront,
                                   int pageNumber)
    : settings_(settings),
      book_(&book),
      sheet_(&sheet),
      maskLeft_(std::move(maskBack)),
      maskRight_(std::move(maskFront)),
      keepDistance_(settings.dragKeepDistance),
      pageNumber_(pageNumber) {
    // Sheets before the current page start out already turned: with current page 4, page number 2
    // gives true and 4 gives false.
    isLeftToRight_ = pageNumber < static_cast<int>(book.currentLogicalPage());
}

PageAbstractFlip::~PageAbstractFlip() = default;

double PageAbstractFlip::frameRate() const {
    // A book drawn off the stage keeps dragSpeed 0.5, which is set for 25 frames a second.
    const platform::Stage* stage = book_->stage();
    return stage ? stage->frameRate() : 25;
}

bool PageAbstractFlip::isDragging() const {
    const auto& state = sheet_->state();
    return state == Constants::PAGE_DRAGGING || state == Constants::PAGE_DRAGGING_USER;
}

interfaces::IPageFlip* PageAbstractFlip::stuckFlip() const {
    return sheet_->stickPage() ? &sheet_->stickPage()->flipAnimation() : nullptr;
}

void PageAbstractFlip::beginDrag(const Vector2D&, double, bool leftToRight, bool) { isLeftToRight_ = leftToRight; }

void PageAbstractFlip::cancelDrag(bool) {}

void PageAbstractFlip::attachFrameHandler() {
    frameHandler_ = book_->pageContainer()->subscribe(platform::Event::ENTER_FRAME, [this](platform::Event&) { redraw(); });
}

void PageAbstractFlip::detachFrameHandler() { frameHandler_.cancel(); }

void PageAbstractFlip::resetPage() {
    const double y = (H() - h()) / 2;
    auto back = sheet_->pageOdd();
    auto front = sheet_->pageEven();
    back->setMatrix(platform::Matrix(1, 0, 0, 1, W() - w(), y));
    // Only the front changes place with the direction; the back always rests on the left.
    front->setMatrix(platform::Matrix(1, 0, 0, 1, isLeftToRight_ ? W() - w() : W(), y));
    sheet_->setState(Constants::PAGE_READY);
}

void PageAbstractFlip::turnPage(bool instant, bool leftToRight, bool doStickPage) {
    // Drops the handler of a turn still under way, so that an instant jump is not redrawn
    // afterwards.
    detachFrameHandler();
    isLeftToRight_ = leftToRight;
    if (instant) {
        // The flag is reversed as at the end of an animated turn, so a left-to-right jump leaves
        // false and the front rests at W().
        isLeftToRight_ = !isLeftToRight_;
        resetPage();
        return;
    }
    startFlip();
    if (doStickPage)
        if (auto* stuck = stuckFlip()) stuck->turnPage(instant, leftToRight, false);
    attachFrameHandler();
}

void PageAbstractFlip::endFlip() {
    // Only a completed turn changes sides; a drag that was let go returns to where it began. This
    // must precede resetPage(), which places the front by the flag and sets the state to ready.
    if (sheet_->state() == Constants::PAGE_TURNING) isLeftToRight_ = !isLeftToRight_;
    detachFrameHandler();
    showPageFlipMask(false);
    resetPage();
}

void PageAbstractFlip::showPageFlipMask(bool show) {
    if (sheet_->isStiff()) return;
    maskLeft_->setVisible(show);
    maskRight_->setVisible(show);
    auto front = sheet_->pageEven();
    auto back = sheet_->pageOdd();
    if (show) {
        front->setMask(maskRight_);
        back->setMask(maskLeft_);
        return;
    }
    // A page is unmasked only if it still carries this flip's mask, so a mask set by others stays.
    if (front->mask() == maskRight_) front->setMask(nullptr);
    if (back->mask() == maskLeft_) back->setMask(nullptr);
}

void PageAbstractFlip::addFlipDropShadow() { flipPage_ = isLeftToRight_ ? sheet_->pageEven() : sheet_->pageOdd(); }

void PageAbstractFlip::setMaxDragDistances(double top, double bottom) {
    dragMaxDistTop_ = top;
    dragMaxDistBottom_ = bottom;
}

void PageAbstractFlip::validatePosition(Vector2D& v, bool yOnly) {
    if (!dragReferenceTopMiddle_) {
        dragReferenceTopMiddle_ = Vector2D(w(), 0);
        dragReferenceBottomMiddle_ = Vector2D(w(), h());
        pageDiagonale_ = std::sqrt(w() * w() + h() * h());
    }
    // With w() 400 and a keep distance of 100, a left-to-right drag stays at x >= 100 and the
    // other direction at x <= 700.
    if (!yOnly && isDragging()) v.x = isLeftToRight_ ? std::max(v.x, keepDistance_) : std::min(v.x, 2 * w() - keepDistance_);
    if (sheet_->isStiff()) {
        // The clamp also keeps the argument of acos within -1 and 1.
        v.x = std::clamp(v.x, 0.0, 2 * w());
        // The corner follows an arc, level at both ends and highest over the spine: with w() 400
        // and h() 300 the diagonal is 500, so x = 400 gives y = -150.
        v.y = -std::sin(std::acos(v.x / w() - 1)) * (pageDiagonale_ - h()) * h() / w();
        return;
    }
    const auto pull = [&v](const Vector2D& point, double maxDistance) {
        const double distance = v.distance(point);
        // A point 500 away with a limit of 400 gets the factor 0.2. Points within the limit stay
        // put, so a distance of 0 is not divided by.
        if (distance > maxDistance) v.interpolate(point, 1 - maxDistance / distance);
    };
    pull(*dragReferenceTopMiddle_, dragMaxDistTop_);
    pull(dragReferenceBottomMiddle_, dragMaxDistBottom_);
}

void PageAbstractFlip::setDragTarget(const Vector2D& target, bool doStickPage) {
    dragTarget_.copy(target);
    const double w2 = 2 * w();
    if (dragReference_.y == 0 && dragTarget_.y < 0) {
        // Only a target beyond both the top or bottom edge and the far side snaps to the corner:
        // with w() 400, (850, -20) becomes (800, 0).
        if (isLeftToRight_ && dragTarget_.x > w2) dragTarget_.setTo(w2, 0);
        else if (!isLeftToRight_ && dragTarget_.x < 0) dragTarget_.setTo(0, 0);
    } else if (dragReference_.y == h() && dragTarget_.y > h()) {
        if (isLeftToRight_ && dragTarget_.x > w2) dragTarget_.setTo(w2, h());
        else if (!isLeftToRight_ && dragTarget_.x < 0) dragTarget_.setTo(0, h());
    }
    validatePosition(dragTarget_);
    if (doStickPage)
        if (auto* stuck = stuckFlip()) stuck->setDragTarget(target, false);
}

void PageAbstractFlip::updatePageHardFlip() {
    const double x = currentDragPosition_.x;
    const double y = currentDragPosition_.y;
    // Runs from 1 at x = 2 * w() to -1 at x = 0, so one face shows at a time: with w() 400, x =
    // 600 draws the front at half width and the back at none.
    const double s = x / w() - 1;
    auto front = sheet_->pageEven();
    auto back = sheet_->pageOdd();
    const double fy = front->y();
    front->setMatrix(platform::Matrix(std::max(s, 0.0), y / h(), 0, 1, W(), fy));
    // The offsets cancel the scale and shear at the back's inner edge, which stays at (W(), fy)
    // and so meets the front there.
    back->setMatrix(platform::Matrix(std::max(-s, 0.0), -y / h(), 0, 1, x + (W() - w()), y * w() / h() + fy));
}

void PageAbstractFlip::placeMasks() {
    Vector2D g = currentDragPosition_.minus(dragReference_);
    // Without a horizontal part, a corner that has not moved would give no direction for the angle
    // or the normal; the small step points the way of the turn.
    if (g.x == 0) g.x = isLeftToRight_ ? 0.1 : -0.1;
    // The fold crosses the midpoint between the corner's resting place and its current one: (0,
    // 300) dragged to (400, 300) folds at x = 200.
    const Vector2D m = dragReference_.plus(currentDragPosition_).div(2);
    const double theta = std::atan2(g.y, g.x);
    const double l = maskRight_->height() / 2;
    const Vector2D p = m.plus(g.lhn().normalize(l));
    platform::Matrix transform;
    // Rotation comes before translation, since the other order would swing the offset around the
    // origin as well.
    transform.rotate(theta);
    transform.translate(p.x, p.y);
    maskRight_->setMatrix(transform);
    maskLeft_->setMatrix(transform);
}

}  // namespace folian::effects
