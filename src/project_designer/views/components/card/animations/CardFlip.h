#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/display/Sprite.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"

namespace project_designer::views::components::card::animations {

// A card animation the card module plays when it changes the side or panel
// it shows. play() starts (or resumes), pause() holds, dispose() puts every
// display object back at once without calling back. After the completion
// callback has run the owner neither plays nor disposes it again.
class IDesignAnimation {
public:
    virtual ~IDesignAnimation() = default;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void dispose() = 0;
};

using IDesignAnimationPtr = std::shared_ptr<IDesignAnimation>;

// A 3-D turn of a card between two faces, direct children of the card
// container: the face shown turns edge-on about an axis through the middle
// (the horizontal one, or the vertical one), then the other turns in. For
// the time of the turn each face sits in a pivot container that carries the
// rotation, one face is mirrored so that it reads upright from behind, and
// the whole scene gets a perspective of 10 degrees centred on the visible
// pivot. Each half lasts EFFECT_ANIMATION_DURATION (read when the tweens are
// built), linear; at the end faces, child indices and the projection are
// restored and the callback runs.
class CardFlip : public IDesignAnimation {
public:
    static constexpr double FIELD_OF_VIEW = 10;

    CardFlip(platform::DisplayObjectPtr front, platform::DisplayObjectPtr back,
             std::shared_ptr<platform::DisplayObjectContainer> cardContainer, bool isHorizontal,
             std::function<void()> onComplete);
    ~CardFlip() override;

    void play() override;
    void pause() override;
    void dispose() override;

    const platform::TimelinePtr& timeline() const { return timeline_; }
    const std::shared_ptr<platform::Sprite>& frontPivot() const { return frontPivot_; }
    const std::shared_ptr<platform::Sprite>& backPivot() const { return backPivot_; }
    double sectionWidth() const { return sectionWidth_; }
    double sectionHeight() const { return sectionHeight_; }

    // Builds the paused timeline: pivots placed `centerOffset` from the faces'
    // centre along the stacking axis; with dynamic perspective the projection
    // centre follows the visible pivot at every update.
    platform::TimelinePtr createTimeline(double centerOffset, bool useDynamicPerspective);

protected:
    virtual void addTweens(platform::Timeline& timeline, const std::shared_ptr<platform::Sprite>& frontContainer,
                           const std::shared_ptr<platform::Sprite>& backContainer, bool isHorizontal);
    // A rotation half: linear over the effect duration, showing `next` and
    // hiding `current` at its end when asked.
    platform::TweenPtr turn(const std::shared_ptr<platform::Sprite>& pivot, bool horizontal, double to,
                            const std::shared_ptr<platform::Sprite>& hide = nullptr,
                            const std::shared_ptr<platform::Sprite>& show = nullptr);

private:
    std::shared_ptr<platform::Sprite> wrap(const platform::DisplayObjectPtr& face, double offset);
    void unwrap(const std::shared_ptr<platform::Sprite>& pivot, const platform::DisplayObjectPtr& face);
    void mirror(bool on);
    void setUpPerspective();
    void updatePerspective();
    void restore();
    void completed();
    platform::DisplayObject* sceneRoot() const;

    platform::DisplayObjectPtr front_;
    platform::DisplayObjectPtr back_;
    std::shared_ptr<platform::DisplayObjectContainer> cardContainer_;
    bool horizontal_;
    std::function<void()> onComplete_;
    platform::TimelinePtr timeline_;
    std::shared_ptr<platform::Sprite> frontPivot_;
    std::shared_ptr<platform::Sprite> backPivot_;
    std::optional<std::optional<platform::PerspectiveProjection>> savedProjection_;
    platform::DisplayObject* projectedRoot_ = nullptr;
    double sectionWidth_ = 0;
    double sectionHeight_ = 0;
    bool restored_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Turns from the front face to the back face.
class FrontToBackCardFlip : public CardFlip {
public:
    using CardFlip::CardFlip;

protected:
    void addTweens(platform::Timeline& timeline, const std::shared_ptr<platform::Sprite>& frontContainer,
                   const std::shared_ptr<platform::Sprite>& backContainer, bool isHorizontal) override;
};

// Turns from the back face to the front face.
class BackToFrontCardFlip : public CardFlip {
public:
    using CardFlip::CardFlip;

protected:
    void addTweens(platform::Timeline& timeline, const std::shared_ptr<platform::Sprite>& frontContainer,
                   const std::shared_ptr<platform::Sprite>& backContainer, bool isHorizontal) override;
};

}  // namespace project_designer::views::components::card::animations
