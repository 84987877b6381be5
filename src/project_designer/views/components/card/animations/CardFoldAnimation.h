#pragma once

#include <functional>
#include <memory>

#include "platform/display/Geometry.h"
#include "project_designer/views/components/card/animations/CardFlip.h"
#include "project_designer/views/containers/display/AbstractSprite.h"

namespace project_designer::views::components::card::animations {

// Opens or closes a card with one fold: the outside panel swings about the
// fold line (a flip on a sheet holding one inside panel) while the inside
// panels slide. At set-up (the first play) each of the inside container's
// first two children (the two inside panels) moves into a sheet of the
// outside panel's size on top of the card container; the inside container
// is hidden and the outside section rides on the moving sheet. At the end
// (or at once on dispose, without the callback) every object goes back to
// its position and child index, and the inside container shows again.
class CardFoldAnimation : public IDesignAnimation {
public:
    using SheetPtr = std::shared_ptr<containers::display::AbstractSprite>;

    CardFoldAnimation(platform::DisplayObjectPtr outsideSection, int insideContentIndex,
                      std::shared_ptr<platform::DisplayObjectContainer> insideContainer,
                      std::shared_ptr<platform::DisplayObjectContainer> cardContainer, bool isHorizontal,
                      std::function<void()> onComplete);
    ~CardFoldAnimation() override;

    void play() override;
    void pause() override;
    void dispose() override;

    const std::shared_ptr<CardFlip>& flip() const { return flip_; }
    const std::shared_ptr<containers::display::AbstractSprite>& sheetA() const { return sheetA_; }
    const std::shared_ptr<containers::display::AbstractSprite>& sheetB() const { return sheetB_; }

protected:
    // The flip that does the turning; none here.
    virtual std::shared_ptr<CardFlip> createCardFlip(const platform::DisplayObjectPtr& outside,
                                                     const platform::DisplayObjectPtr& inside,
                                                     const std::shared_ptr<containers::display::AbstractSprite>& container,
                                                     const std::shared_ptr<containers::display::AbstractSprite>& opposite,
                                                     bool isHorizontal, std::function<void()> onComplete);
    // Builds the flip's timeline about the fold line (dynamic perspective).
    platform::TimelinePtr foldTimeline(CardFlip& flip, const containers::display::AbstractSprite& moving,
                                       bool isHorizontal) const;
    // Inserts at time 0 a move of the sheet by `amount`, or a return from
    // `amount` (the sheet put there at once and brought back), along x or y.
    static void translate(platform::Timeline& timeline, const std::shared_ptr<containers::display::AbstractSprite>& sheet,
                          bool alongY, double amount, bool isReturn);

private:
    void setUp();
    std::shared_ptr<containers::display::AbstractSprite> makeSheet(platform::Point& remembered);
    void completed(bool callBack);

    platform::DisplayObjectPtr outside_;
    int insideIndex_;
    std::shared_ptr<platform::DisplayObjectContainer> inside_;
    std::shared_ptr<platform::DisplayObjectContainer> card_;
    bool horizontal_;
    std::function<void()> onComplete_;
    std::shared_ptr<containers::display::AbstractSprite> sheetA_, sheetB_;
    platform::Point pA_, pB_, outsidePosition_;
    int outsideIndex_ = 0;
    std::shared_ptr<CardFlip> flip_;
    bool done_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A fold animation of one inside panel (0: the first, which turns with the
// front; 1: the second, which turns with the back).
template <int InsideIndex>
class CardFoldAnimationOf : public CardFoldAnimation {
public:
    CardFoldAnimationOf(platform::DisplayObjectPtr outsideSection,
                        std::shared_ptr<platform::DisplayObjectContainer> insideContainer,
                        std::shared_ptr<platform::DisplayObjectContainer> cardContainer, bool isHorizontal,
                        std::function<void()> onComplete)
        : CardFoldAnimation(std::move(outsideSection), InsideIndex, std::move(insideContainer), std::move(cardContainer),
                            isHorizontal, std::move(onComplete)) {}
};

// The closed card's front opens onto the inside.
class FrontToInsideCardAnimation : public CardFoldAnimationOf<0> {
public:
    using CardFoldAnimationOf::CardFoldAnimationOf;

protected:
    std::shared_ptr<CardFlip> createCardFlip(const platform::DisplayObjectPtr& outside, const platform::DisplayObjectPtr& inside,
                                             const SheetPtr& container, const SheetPtr& opposite, bool isHorizontal,
                                             std::function<void()> onComplete) override;
};

// The open card closes onto its front.
class InsideToFrontCardAnimation : public CardFoldAnimationOf<0> {
public:
    using CardFoldAnimationOf::CardFoldAnimationOf;

protected:
    std::shared_ptr<CardFlip> createCardFlip(const platform::DisplayObjectPtr& outside, const platform::DisplayObjectPtr& inside,
                                             const SheetPtr& container, const SheetPtr& opposite, bool isHorizontal,
                                             std::function<void()> onComplete) override;
};

// The back panel turns over, uncovering the inside (vertical folds).
class BackToInsideCardAnimation : public CardFoldAnimationOf<1> {
public:
    using CardFoldAnimationOf::CardFoldAnimationOf;

protected:
    std::shared_ptr<CardFlip> createCardFlip(const platform::DisplayObjectPtr& outside, const platform::DisplayObjectPtr& inside,
                                             const SheetPtr& container, const SheetPtr& opposite, bool isHorizontal,
                                             std::function<void()> onComplete) override;
};

// The inside closes onto the back panel (vertical folds).
class InsideToBackCardAnimation : public CardFoldAnimationOf<1> {
public:
    using CardFoldAnimationOf::CardFoldAnimationOf;

protected:
    std::shared_ptr<CardFlip> createCardFlip(const platform::DisplayObjectPtr& outside, const platform::DisplayObjectPtr& inside,
                                             const SheetPtr& container, const SheetPtr& opposite, bool isHorizontal,
                                             std::function<void()> onComplete) override;
};


}  // namespace project_designer::views::components::card::animations
