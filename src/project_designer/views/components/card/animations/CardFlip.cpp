/*
 * Turns a card between two faces by nesting each in a rotating pivot and chaining two quarter
 * turns on one paused timeline. createTimeline does the whole set-up in order: measure, wrap,
 * mirror, let the derived class add its turns, then take over the scene's perspective. play builds
 * it with a centred axis unless a caller has already built it with an offset. Completion and
 * dispose both go through restore, which undoes the set-up once, but only completion runs the
 * callback.
 */
#include "project_designer/views/components/card/animations/CardFlip.h"

#include <algorithm>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenVars.h"
#include "project_designer/factories/AnimationDuration.h"

namespace project_designer::views::components::card::animations {

using platform::Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

CardFlip::CardFlip(platform::DisplayObjectPtr front, platform::DisplayObjectPtr back,
                   std::shared_ptr<platform::DisplayObjectContainer> cardContainer, bool isHorizontal,
                   std::function<void()> onComplete)
    : front_(std::move(front)),
      back_(std::move(back)),
      cardContainer_(std::move(cardContainer)),
      horizontal_(isHorizontal),
      onComplete_(std::move(onComplete)) {}

CardFlip::~CardFlip() {
    *alive_ = false;
    // Stops the turn but leaves the faces in their pivots; dispose has to run first if they are to
    // be put back.
    if (timeline_) timeline_->kill();
}

platform::DisplayObject* CardFlip::sceneRoot() const { return cardContainer_->root(); }

// The pivot takes over the face's child index, so the drawing order holds. The offset moves pivot
// and face in opposite directions, which shifts the axis while the face stays where it was: a face
// 200 wide at x 0 with offset -100 gets pivot x 0 and face x 0, an axis on its left edge.
SpritePtr CardFlip::wrap(const platform::DisplayObjectPtr& face, double offset) {
    auto pivot = std::make_shared<Sprite>();
    const int index = cardContainer_->getChildIndex(face);
    cardContainer_->addChildAt(pivot, index);
    pivot->setX(face->x() + sectionWidth_ / 2);
    pivot->setY(face->y() + sectionHeight_ / 2);
    pivot->addChild(face);
    face->setX(-sectionWidth_ / 2);
    face->setY(-sectionHeight_ / 2);
    if (horizontal_) {
        pivot->setY(pivot->y() + offset);
        face->setY(face->y() - offset);
    } else {
        pivot->setX(pivot->x() + offset);
        face->setX(face->x() - offset);
    }
    return pivot;
}

void CardFlip::unwrap(const SpritePtr& pivot, const platform::DisplayObjectPtr& face) {
    if (!pivot) return;
    pivot->removeChild(face);
    pivot->setRotationX(0);
    pivot->setRotationY(0);
    // Adding the pivot's position cancels both the centring and the offset, so the original place
    // needs no separate record.
    face->setX(face->x() + pivot->x());
    face->setY(face->y() + pivot->y());
    const int index = cardContainer_->getChildIndex(pivot);
    cardContainer_->removeChild(pivot);
    cardContainer_->addChildAt(face, index);
}

// Negating the scale reflects a face about its own origin, so it is also shifted by one section
// size to cover the same area: a back 200 wide at x -100 moves to 100 and again spans -100 to 100.
// The mirrored face is the one that rests at 180 degrees.
void CardFlip::mirror(bool on) {
    const double sign = on ? 1 : -1;
    if (horizontal_) {
        front_->setY(front_->y() + sign * sectionHeight_);
        front_->setScaleY(-front_->scaleY());
    } else {
        back_->setX(back_->x() + sign * sectionWidth_);
        back_->setScaleX(-back_->scaleX());
    }
}

platform::TimelinePtr CardFlip::createTimeline(double centerOffset, bool useDynamicPerspective) {
    // The weak pointer expires with this object, so a timeline callback that arrives later does
    // nothing.
    auto alive = std::weak_ptr<bool>(alive_);
    platform::TweenVars vars{{"paused", true}, {"onComplete", [this, alive] {
                                  if (alive.lock()) completed();
                              }}};
    if (useDynamicPerspective)
        vars.set("onUpdate", platform::tweenCallback([this, alive] {
                     if (alive.lock()) updatePerspective();
                 }));
    timeline_ = platform::Timeline::create(vars);
    sectionWidth_ = std::min(front_->width(), back_->width());
    sectionHeight_ = std::min(front_->height(), back_->height());
    frontPivot_ = wrap(front_, centerOffset);
    backPivot_ = wrap(back_, centerOffset);
    mirror(true);
    addTweens(*timeline_, frontPivot_, backPivot_, horizontal_);
    // Has to follow addTweens, because the projection centre comes from whichever pivot that call
    // left visible.
    setUpPerspective();
    return timeline_;
}

void CardFlip::setUpPerspective() {
    projectedRoot_ = sceneRoot();
    // The inner optional may be empty when the root had no projection; the outer one records that
    // this state was saved, so restore can put "none" back too.
    savedProjection_ = projectedRoot_->perspectiveProjection();
    updatePerspective();
}

void CardFlip::updatePerspective() {
    if (!projectedRoot_) return;
    const auto& pivot = frontPivot_->visible() ? frontPivot_ : backPivot_;
    auto center = pivot->localToGlobal({0, 0});
    projectedRoot_->setPerspectiveProjection(platform::PerspectiveProjection(FIELD_OF_VIEW, center));
}

platform::TweenPtr CardFlip::turn(const SpritePtr& pivot, bool horizontal, double to, const SpritePtr& hide,
                                  const SpritePtr& show) {
    platform::TweenVars vars{{horizontal ? "rotationX" : "rotationY", to}, {"ease", platform::Ease::linear}};
    // The exchange happens at the end of the first quarter, when the outgoing face is edge-on and
    // the swap does not show.
    if (hide || show)
        vars.set("onComplete", platform::tweenCallback([hide, show] {
                     if (hide) hide->setVisible(false);
                     if (show) show->setVisible(true);
                 }));
    return platform::Tween::to(std::static_pointer_cast<platform::NumericProperties>(pivot),
                               factories::AnimationDuration::EFFECT_ANIMATION_DURATION, vars);
}

void CardFlip::addTweens(platform::Timeline&, const SpritePtr&, const SpritePtr&, bool) {}

void CardFlip::play() {
    if (!timeline_) createTimeline(0, false);
    timeline_->play();
}

void CardFlip::pause() {
    if (timeline_) timeline_->pause();
}

void CardFlip::restore() {
    // A second pass would shift and mirror the faces again, so the undo runs once.
    if (restored_) return;
    restored_ = true;
    mirror(false);
    unwrap(frontPivot_, front_);
    unwrap(backPivot_, back_);
    frontPivot_.reset();
    backPivot_.reset();
    if (projectedRoot_ && savedProjection_) projectedRoot_->setPerspectiveProjection(*savedProjection_);
    projectedRoot_ = nullptr;
}

void CardFlip::completed() {
    restore();
    timeline_.reset();
    // The callback is moved to a local and called last, so it may release this flip while it runs.
    if (auto callback = std::exchange(onComplete_, nullptr)) callback();
}

void CardFlip::dispose() {
    if (!timeline_) return;
    auto timeline = std::move(timeline_);
    // Killed before the faces move back, so that no further update turns the pivots.
    timeline->kill();
    onComplete_ = nullptr;
    restore();
}

// With a vertical axis the front goes from 0 to 90 and the mirrored back from 90 to 180. With a
// horizontal axis the mirrored front starts at 180 and goes to 90, then the back goes from 90 to
// 0.
void FrontToBackCardFlip::addTweens(platform::Timeline& timeline, const SpritePtr& front, const SpritePtr& back,
                                    bool isHorizontal) {
    back->setVisible(false);
    if (!isHorizontal) {
        back->setRotationY(90);
        timeline.append(turn(front, false, 90, front, back));
        timeline.append(turn(back, false, 180));
    } else {
        front->setRotationX(180);
        back->setRotationX(90);
        timeline.append(turn(front, true, 90, front, back));
        timeline.append(turn(back, true, 0));
    }
}

// The exact reverse: 180 to 90 then 90 to 0 about the vertical axis, 0 to 90 then 90 to 180 about
// the horizontal one.
void BackToFrontCardFlip::addTweens(platform::Timeline& timeline, const SpritePtr& front, const SpritePtr& back,
                                    bool isHorizontal) {
    front->setVisible(false);
    if (!isHorizontal) {
        front->setRotationY(90);
        back->setRotationY(180);
        timeline.append(turn(back, false, 90, back, front));
        timeline.append(turn(front, false, 0));
    } else {
        front->setRotationX(90);
        timeline.append(turn(back, true, 90, back, front));
        timeline.append(turn(front, true, 180));
    }
}

}  // namespace project_designer::views::components::card::animations
