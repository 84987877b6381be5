/*
 * Plays a one-fold opening or closing by building a temporary scene of two sheets and running a
 * CardFlip inside one of them. The first play calls setUp, which fills the sheets and asks the
 * derived class for a flip whose timeline already carries the slides, so one timeline drives
 * everything. The flip restores its own faces before completed takes the sheets apart, and dispose
 * keeps that order. The derived classes differ in which face acts as the flip's front and in where
 * the sheets start and end.
 */
#include "project_designer/views/components/card/animations/CardFoldAnimation.h"

#include "platform/tween/Tween.h"
#include "platform/tween/TweenVars.h"
#include "project_designer/factories/AnimationDuration.h"

namespace project_designer::views::components::card::animations {

using containers::display::AbstractSprite;
using SheetPtr = std::shared_ptr<AbstractSprite>;

CardFoldAnimation::CardFoldAnimation(platform::DisplayObjectPtr outsideSection, int insideContentIndex,
                                     std::shared_ptr<platform::DisplayObjectContainer> insideContainer,
                                     std::shared_ptr<platform::DisplayObjectContainer> cardContainer, bool isHorizontal,
                                     std::function<void()> onComplete)
    : outside_(std::move(outsideSection)),
      insideIndex_(insideContentIndex),
      inside_(std::move(insideContainer)),
      card_(std::move(cardContainer)),
      horizontal_(isHorizontal),
      onComplete_(std::move(onComplete)) {}

CardFoldAnimation::~CardFoldAnimation() { *alive_ = false; }

SheetPtr CardFoldAnimation::makeSheet(platform::Point& remembered) {
    // Index 0 serves both calls: moving the first panel into its sheet makes the second panel the
    // new child 0.
    auto panel = inside_->getChildAt(0);
    remembered = {panel->x(), panel->y()};
    auto sheet = std::make_shared<AbstractSprite>();
    // The panel's place inside the container is carried over to the sheet, so the panel itself can
    // sit at the sheet's origin.
    sheet->setX(inside_->x() + panel->x());
    sheet->setY(inside_->y() + panel->y());
    sheet->addChild(panel);
    panel->setX(0);
    panel->setY(0);
    sheet->setWidth(outside_->width());
    sheet->setHeight(outside_->height());
    card_->addChild(sheet);
    return sheet;
}

void CardFoldAnimation::setUp() {
    sheetA_ = makeSheet(pA_);
    sheetB_ = makeSheet(pB_);
    inside_->setVisible(false);
    outsidePosition_ = {outside_->x(), outside_->y()};
    outside_->setX(0);
    outside_->setY(0);
    // Read while the outside section is still a direct child of the card; the sheets were added
    // above it, so they do not change its index.
    outsideIndex_ = card_->getChildIndex(outside_);
    SheetPtr moving = sheetB_, opposite = sheetA_;
    if (insideIndex_ == 0) {
        moving = sheetA_;
        opposite = sheetB_;
        // The second sheet was added last and lies on top; swapping puts the moving sheet above
        // the one it swings over.
        card_->swapChildren(sheetA_.get(), sheetB_.get());
    }
    moving->addChild(outside_);
    // The moving sheet serves as the flip's card container, with the inside panel as child 0 and
    // the outside section above it.
    auto alive = std::weak_ptr<bool>(alive_);
    flip_ = createCardFlip(outside_, moving->getChildAt(0), moving, opposite, horizontal_, [this, alive] {
        if (alive.lock()) completed(true);
    });
}

std::shared_ptr<CardFlip> CardFoldAnimation::createCardFlip(const platform::DisplayObjectPtr&,
                                                            const platform::DisplayObjectPtr&, const SheetPtr&,
                                                            const SheetPtr&, bool, std::function<void()>) {
    return nullptr;
}

platform::TimelinePtr CardFoldAnimation::foldTimeline(CardFlip& flip, const AbstractSprite& moving,
                                                      bool isHorizontal) const {
    // Moves the axis from the middle to the fold line, the lower edge or the left edge. For panels
    // of the sheet's size, a height of 300 gives 150 + 150 = 300, and a width of 200 gives 100 -
    // 100 = 0.
    return flip.createTimeline(isHorizontal ? moving.height() / 2 : -moving.width() / 2, true);
}

void CardFoldAnimation::translate(platform::Timeline& timeline, const SheetPtr& sheet, bool alongY, double amount,
                                  bool isReturn) {
    const char* axis = alongY ? "y" : "x";
    const double from = sheet->getNumericProperty(axis);
    double to = from + amount;
    if (isReturn) {
        // A return is displaced while the timeline is being built, so the sheet already stands at
        // its starting place when the first frame plays.
        sheet->setNumericProperty(axis, from + amount);
        to = from;
    }
    // Inserted at 0, the slide runs beside the turns instead of after them. It lasts one effect
    // duration, so it ends as the first quarter turn does.
    timeline.insert(platform::Tween::to(std::static_pointer_cast<platform::NumericProperties>(sheet),
                                        factories::AnimationDuration::EFFECT_ANIMATION_DURATION, {{axis, to}}),
                    0);
}

void CardFoldAnimation::play() {
    // Set-up waits for the first play; later calls resume the same flip, and a finished animation
    // is not set up again.
    if (!flip_ && !done_) setUp();
    if (flip_) flip_->play();
}

void CardFoldAnimation::pause() {
    if (flip_) flip_->pause();
}

void CardFoldAnimation::completed(bool callBack) {
    if (done_) return;
    done_ = true;
    // The outside section leaves the moving sheet first, before that sheet is removed from the
    // card. Child 0 of each sheet is then the inside panel, which relies on the flip having
    // already unwrapped its faces.
    card_->addChildAt(outside_, std::min(outsideIndex_, card_->numChildren()));
    outside_->setX(outsidePosition_.x);
    outside_->setY(outsidePosition_.y);
    inside_->setVisible(true);
    if (insideIndex_ == 0) card_->swapChildren(sheetA_.get(), sheetB_.get());
    // Each panel is inserted at index 0, so the second goes back before the first to end up in the
    // original order, below any other children of the inside container.
    for (auto [sheet, p] : {std::pair{sheetB_, pB_}, std::pair{sheetA_, pA_}}) {
        auto panel = sheet->getChildAt(0);
        inside_->addChildAt(panel, 0);
        panel->setX(p.x);
        panel->setY(p.y);
        card_->removeChild(sheet);
    }
    sheetA_.reset();
    sheetB_.reset();
    // On normal completion this can destroy the flip that is calling; its completed uses no member
    // after the callback.
    flip_.reset();
    // The callback is taken out even when it is not to run, and it comes last, when the display is
    // whole again.
    if (auto callback = std::exchange(onComplete_, nullptr); callback && callBack) callback();
}

void CardFoldAnimation::dispose() {
    // There is no flip before the first play or after completion, and then there is nothing to
    // undo.
    if (!flip_) return;
    flip_->dispose();
    onComplete_ = nullptr;
    // A disposed flip does not call back, so the sheets are taken apart here directly.
    completed(false);
}

std::shared_ptr<CardFlip> FrontToInsideCardAnimation::createCardFlip(const platform::DisplayObjectPtr& outside,
                                                                     const platform::DisplayObjectPtr& inside,
                                                                     const SheetPtr& container, const SheetPtr& opposite,
                                                                     bool isHorizontal, std::function<void()> onComplete) {
    auto flip = std::make_shared<FrontToBackCardFlip>(outside, inside, container, isHorizontal, std::move(onComplete));
    auto timeline = foldTimeline(*flip, *container, isHorizontal);
    if (!isHorizontal) {
        // Turning 180 degrees about the left edge lays the inside panel one width to the left of
        // the sheet's origin. With width 200 and the sheet starting at 0, the slide to 200 makes
        // the panel end over 0 to 200, while the other sheet comes out from 0 to its own place at
        // 200.
        translate(*timeline, container, false, container->width(), false);
        translate(*timeline, opposite, false, -container->width(), true);
    } else {
        // Here the turn starts at 180 degrees about the lower edge, so the front would appear one
        // height too low. With height 300 the sheet starts at -300, which shows the front over 0
        // to 300, and comes back to 0 as the panel turns flat.
        translate(*timeline, container, true, -container->height(), true);
        translate(*timeline, opposite, true, -container->height(), true);
    }
    return flip;
}

std::shared_ptr<CardFlip> InsideToFrontCardAnimation::createCardFlip(const platform::DisplayObjectPtr& outside,
                                                                     const platform::DisplayObjectPtr& inside,
                                                                     const SheetPtr& container, const SheetPtr& opposite,
                                                                     bool isHorizontal, std::function<void()> onComplete) {
    auto flip = std::make_shared<BackToFrontCardFlip>(outside, inside, container, isHorizontal, std::move(onComplete));
    auto timeline = foldTimeline(*flip, *container, isHorizontal);
    if (!isHorizontal) {
        // Opening in reverse: the sheet starts one width to the right because its inside panel
        // begins at 180 degrees, and returns as the front turns flat. The other sheet slides one
        // width left, under the front.
        translate(*timeline, container, false, container->width(), true);
        translate(*timeline, opposite, false, -container->width(), false);
    } else {
        // The front ends at 180 degrees, one height below the sheet's place, so both sheets move
        // up by a height to leave the closed card where the first panel stood.
        translate(*timeline, container, true, -container->height(), false);
        translate(*timeline, opposite, true, -container->height(), false);
    }
    return flip;
}

std::shared_ptr<CardFlip> BackToInsideCardAnimation::createCardFlip(const platform::DisplayObjectPtr& outside,
                                                                    const platform::DisplayObjectPtr& inside,
                                                                    const SheetPtr& container, const SheetPtr&,
                                                                    bool isHorizontal, std::function<void()> onComplete) {
    // The inside panel acts as the flip's front, since it is the face that lies flat at 0 degrees
    // to the right of a vertical fold. With width 200 and the sheet at 200, the back panel starts
    // at 180 degrees over 0 to 200 and the inside ends over 200 to 400, so no slide is needed.
    auto flip = std::make_shared<BackToFrontCardFlip>(inside, outside, container, isHorizontal, std::move(onComplete));
    auto timeline = foldTimeline(*flip, *container, isHorizontal);
    if (isHorizontal) translate(*timeline, container, true, -container->height(), false);
    return flip;
}

std::shared_ptr<CardFlip> InsideToBackCardAnimation::createCardFlip(const platform::DisplayObjectPtr& outside,
                                                                    const platform::DisplayObjectPtr& inside,
                                                                    const SheetPtr& container, const SheetPtr&,
                                                                    bool isHorizontal, std::function<void()> onComplete) {
    // The same roles turned the other way: about a vertical fold the inside panel lifts from the
    // right and the back panel lands one width to the left, on the place of the first panel, with
    // both sheets standing still.
    auto flip = std::make_shared<FrontToBackCardFlip>(inside, outside, container, isHorizontal, std::move(onComplete));
    auto timeline = foldTimeline(*flip, *container, isHorizontal);
    if (isHorizontal) translate(*timeline, container, true, -container->height(), false);
    return flip;
}

}  // namespace project_designer::views::components::card::animations
