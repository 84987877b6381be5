/*
 * Turns a change of displays into pictures that a subclass animates, and undoes its changes to the
 * container afterwards. Effect drives the hooks: onPrepare() fills drawArea_, execute() hides the
 * incoming display, onStart() fills postSnapshot_, and onInterpolate() hands both bitmaps to the
 * subclass. Completion and cancelling both end in putBack(). Until then the container is held
 * weakly and the two displays strongly. drawArea_ is kept after a run so that a later prepare can
 * draw into it again.
 */
#include "mobile/module/transition/effects/BitmapEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Stage.h"

namespace mobile::module::transition::effects {

namespace {

// The container's scroll rectangle is lifted while something is drawn in its
// space, and put back afterwards.
class LiftedScrollRect {
public:
    // The container must outlive this object, which keeps only a reference to it. A container
    // without a scroll rectangle is left alone at both ends.
    explicit LiftedScrollRect(platform::DisplayObjectContainer& container)
        : container_(container), saved_(container.scrollRect()) {
        if (saved_) container_.setScrollRect(std::nullopt);
    }
    ~LiftedScrollRect() {
        if (saved_) container_.setScrollRect(saved_);
    }
    LiftedScrollRect(const LiftedScrollRect&) = delete;
    LiftedScrollRect& operator=(const LiftedScrollRect&) = delete;

private:
    platform::DisplayObjectContainer& container_;
    std::optional<platform::Rectangle> saved_;
};

// A null or disposed bitmap counts as no match, so the callers make a new one instead of drawing
// into it.
bool sameSize(const platform::BitmapDataPtr& b, int width, int height) {
    return b && !b->disposed() && b->width() == width && b->height() == height;
}

// Disposal hits the shared bitmap itself, so another holder of the pointer is left with a disposed
// one. Null is accepted, and the pointer is empty afterwards.
void release(platform::BitmapDataPtr& b) {
    if (b) b->dispose();
    b.reset();
}

}  // namespace

BitmapEffect::BitmapEffect(double delay, double duration, platform::Easing easing, bool transparent,
                           std::optional<platform::StageQuality> quality)
    : Effect(delay, duration, std::move(easing)), transparent_(transparent), quality_(quality) {
    drawAreaDisplay_ = std::make_shared<platform::Bitmap>(nullptr, platform::PixelSnapping::Always, false);
}

BitmapEffect::~BitmapEffect() {
    // The run ends first, which takes the draw area's display out of the container before its
    // pixels are disposed. putBack() does not release drawArea_, so that is done here.
    cancel();
    release(drawArea_);
}

void BitmapEffect::clear(platform::BitmapData& snapshot, const platform::DisplayObject& context) const {
    // Full alpha is ORed onto the colour of an opaque snapshot: 0x336699 becomes 0xFF336699.
    // Without a stage the fill is white.
    const uint32_t stageColour = context.stage() ? context.stage()->color() : 0xFFFFFF;
    snapshot.fillRect(snapshot.rect(), transparent_ ? 0 : (0xFF000000u | stageColour));
}

platform::BitmapDataPtr BitmapEffect::blankSnapshot(int width, int height, const platform::DisplayObject& context) const {
    // A new bitmap is filled with 0, already the blank state of a transparent snapshot, so only an
    // opaque one needs clear().
    auto b = std::make_shared<platform::BitmapData>(width, height, transparent_, 0);
    if (!transparent_) clear(*b, context);
    return b;
}

// Goes from the display's space up to the top and back down into the container's, then subtracts
// the draw area's position. With no scaling, a display at x 130 overall, a container at 100 and a
// draw area at 10 inside it give tx = 130 - 100 - 10 = 20.
platform::Matrix BitmapEffect::drawMatrixOf(const platform::DisplayObject& display,
                                            const platform::DisplayObjectContainer& container) const {
    platform::Matrix m =
        platform::Matrix::multiply(display.concatenatedMatrix(), container.concatenatedMatrix().inverted());
    m.tx -= drawAreaDisplay_->x();
    m.ty -= drawAreaDisplay_->y();
    return m;
}

void BitmapEffect::onPrepare(const ContainerPtr& container, const DisplayPtr& oldDisplay, bool reverse) {
    Effect::onPrepare(container, oldDisplay, reverse);
    // A null container leaves container_ expired, so subjectAlive() is false and the run is
    // cancelled when its delay has passed.
    container_ = container;
    oldDisplay_ = oldDisplay;
    if (container) prepareDrawArea(*container, oldDisplay);
}

void BitmapEffect::prepareDrawArea(platform::DisplayObjectContainer& container, const DisplayPtr& oldDisplay) {
    LiftedScrollRect lifted(container);
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(oldDisplay);
    if (bitmap && bitmap->bitmapData() && !bitmap->bitmapData()->disposed()) {
        // A bitmap is taken over as it is: the draw area lies where it lies.
        if (drawAreaDisplay_->parent()) drawAreaDisplay_->parent()->removeChild(drawAreaDisplay_.get());
        release(drawArea_);
        const auto& pixels = *bitmap->bitmapData();
        drawArea_ = std::make_shared<platform::BitmapData>(pixels.width(), pixels.height(), transparent_, 0);
        drawArea_->copyPixels(pixels, pixels.rect(), platform::Point(0, 0));
        drawAreaDisplay_->setMatrix(
            platform::Matrix::multiply(bitmap->concatenatedMatrix(), container.concatenatedMatrix().inverted()));
    } else {
        const platform::Rectangle bounds = container.getBounds(&container);
        // Fractions round up so that the edge is not cut off (320.2 gives 321), and an empty
        // container still gets a bitmap of 1 x 1.
        const int width = std::max(1, static_cast<int>(std::ceil(bounds.width)));
        const int height = std::max(1, static_cast<int>(std::ceil(bounds.height)));
        // Must come before the drawing below: drawMatrixOf() subtracts this display's x and y, and
        // a position left by an earlier Bitmap would shift the picture.
        drawAreaDisplay_->setMatrix(platform::Matrix());
        if (sameSize(drawArea_, width, height)) {
            clear(*drawArea_, container);
        } else {
            release(drawArea_);
            drawArea_ = blankSnapshot(width, height, container);
        }
        if (oldDisplay) drawArea_->draw(*oldDisplay, drawMatrixOf(*oldDisplay, container));
    }
    drawAreaDisplay_->setBitmapData(drawArea_);
    // The copy is taken once the outgoing picture is complete, because a subclass may overwrite
    // the draw area during the run.
    release(preSnapshot_);
    if (keepsPreSnapshot_) preSnapshot_ = drawArea_->clone();
    container.addChild(drawAreaDisplay_);
}

void BitmapEffect::execute(const ContainerPtr& container, const DisplayPtr& oldDisplay, const DisplayPtr& newDisplay,
                           bool reverse, std::function<void()> onComplete, bool skipAnimation) {
    // Hides the incoming display for the length of the delay too. During a run this is skipped, so
    // the call fails in the base without replacing the display that putBack() has to show again.
    if (!isExecuting()) {
        newDisplay_ = newDisplay;
        if (newDisplay_) newDisplay_->setVisible(false);
    }
    Effect::execute(container, oldDisplay, newDisplay, reverse, std::move(onComplete), skipAnimation);
}

void BitmapEffect::onStart() {
    auto c = container();
    if (!c || !drawArea_) return;
    // Without an incoming display postSnapshot_ stays null, and interpolate() receives a null
    // pointer for it.
    if (newDisplay_) {
        if (sameSize(postSnapshot_, drawArea_->width(), drawArea_->height())) {
            clear(*postSnapshot_, *c);
        } else {
            release(postSnapshot_);
            postSnapshot_ = blankSnapshot(drawArea_->width(), drawArea_->height(), *c);
        }
        LiftedScrollRect lifted(*c);
        postSnapshot_->draw(*newDisplay_, drawMatrixOf(*newDisplay_, *c));
        newDisplay_->setVisible(false);
    }
    if (oldDisplay_) oldDisplay_->setVisible(false);
    // The stage is known only while the draw area is on one. Its present quality is saved before
    // the change so that putBack() can restore it.
    if (quality_ && drawAreaDisplay_->stage()) {
        qualityStage_ = drawAreaDisplay_->stage();
        qualityToRestore_ = qualityStage_->quality();
        qualityStage_->setQuality(*quality_);
    }
    c->addChild(drawAreaDisplay_);
    // Moves the draw area above children that were added to the container during the delay.
    c->setChildIndex(drawAreaDisplay_, c->numChildren() - 1);
}

void BitmapEffect::onInterpolate(double progress) {
    auto c = container();
    if (c && drawArea_) interpolate(progress, *drawArea_, postSnapshot_.get(), *c);
}

void BitmapEffect::onComplete() {
    // Comes before the base, which calls the callback: the callback then finds the incoming
    // display visible and may prepare this effect again without that new state being torn down.
    putBack();
    Effect::onComplete();
}

void BitmapEffect::onCancel() { putBack(); }

// Also serves a run cancelled before its start, when some of these members are still null. The
// quality comes first because the check needs the draw area still on its stage, which
// removeChild() below ends.
void BitmapEffect::putBack() {
    if (qualityStage_ && drawAreaDisplay_->stage() == qualityStage_) qualityStage_->setQuality(qualityToRestore_);
    qualityStage_ = nullptr;
    if (newDisplay_) newDisplay_->setVisible(true);
    if (auto* parent = drawAreaDisplay_->parent()) parent->removeChild(drawAreaDisplay_.get());
    release(preSnapshot_);
    release(postSnapshot_);
    container_.reset();
    oldDisplay_.reset();
    newDisplay_.reset();
}

}  // namespace mobile::module::transition::effects
