#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/core/Signal.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "ui/Badge.h"
#include "ui/geom/Bounds.h"
#include "ui/view/RootContainer.h"
#include "ui/view/ViewFwd.h"

namespace ui {

// The one engine of the view toolkit (sharedEngine()). It owns the root
// container under which every screen is placed, runs the measure, layout and
// render passes on the frame beacon only when a view was invalidated, keeps
// the root sized to the stage less the safe-area padding in the current
// orientation, and governs the stage frame rate, quality, the rasterising
// queue and the task executor's budget from the locks that animations,
// transitions, touch flings and expensive operations take.
//
// Lock keys are object identities: the same pointer releases what it took;
// a lock taken twice counts once.
class UIEngine {
public:
    static constexpr int PHASE_NONE = 0;
    static constexpr int PHASE_MEASURE = 1;
    static constexpr int PHASE_LAYOUT = 2;
    static constexpr int PHASE_RENDER = 3;
    static constexpr const char* TAG = "UIEngine";

    using Lock = const void*;

    // The only instance. Constructing another throws std::logic_error.
    static UIEngine& sharedEngine();

    // Once per process (else std::logic_error "UIEngine can only be
    // initialized once"). The root display object must be on a stage or be
    // added to one later; the engine listens to that stage's resize notice.
    void init(const std::shared_ptr<platform::Sprite>& appRoot, bool isLandscape, double appFrameRate,
              double animationFrameRate, double transitionFrameRate);
    // Disposes the old tree and starts a new one on another root display object.
    void changeAppRoot(const std::shared_ptr<platform::Sprite>& appRoot);
    void setUIPadding(const geom::Bounds& portraitPadding, const geom::Bounds& landscapePadding);
    // 0: the root's own orientation.
    void setAspectRatio(int value);
    void setFastAppFrameRateStatus(Lock owner, bool enabled);
    void lockForAnimation(Lock animationLock, bool isFastAnimation = false);
    void unlockAnimation(Lock animationLock);
    void lockForTransition(Lock transitionLock);
    void unlockTransition(Lock transitionLock);
    void setState(bool active);
    bool isActive() const { return isActive_; }

    // Adds a content view to the root (-1: on top) and runs a pass at once
    // (once the stage size is known; until then the first stage-size notice
    // serves it).
    void addContentViewAt(const view::ViewPtr& view, int index = -1);
    void addFloatingView(const view::ViewPtr& view, const platform::DisplayObjectPtr& targetDisplay = nullptr,
                         std::vector<int> preferredPositions = {},
                         const std::shared_ptr<platform::Sprite>& floatContainer = nullptr);
    // Measures, lays out and renders a view outside the passes and returns
    // its display object.
    platform::DisplayObjectPtr displayFromView(const view::ViewPtr& view);

    const std::shared_ptr<platform::Sprite>& appRoot() const { return appRoot_; }
    // The content area of the current orientation (screen less padding).
    int width() const;
    int height() const;
    // The stage size of the current orientation, padding included.
    int screenWidth() const;
    int screenHeight() const;
    const geom::Bounds& padding() const { return padding_; }
    int aspectRatio() const { return aspectRatio_; }
    unsigned numContentViews() const;
    platform::Signal<view::View*>& topViewChanged();
    platform::Signal<bool>& expensiveOpsChanged() { return *expensiveOpsChanged_; }
    bool isRunningExpensiveOps() const { return !expensiveOps_.empty(); }
    bool isRunningTransitions() const { return !transitions_.empty(); }
    // 1000 / the stage's frame rate, truncated (ms).
    int frameDuration() const;
    bool isInitComplete() const { return isInitComplete_; }

    // --- engine-internal ----------------------------------------------------
    view::RootContainer* root() const { return root_.get(); }
    int currentPhase() const { return currentPhase_; }
    // Views report their own invalidations (containers hand the badge on for
    // their children).
    void invalidateLayout(view::View& view, Badge<view::View>);
    void invalidateDisplay(view::View& view, Badge<view::View>);
    void dispatchDisplayRendered(view::View& view, Badge<view::View>);
    void updateAnimationLock(view::View& view, Badge<view::View>);
    void lockForUIExpensiveOperation(Lock lock);
    void unlockUIExpensiveOperation(Lock lock);
    bool isAnimationLock(Lock lock) const;
    bool isTransitionLock(Lock lock) const;

    // Hooks of the other toolkit parts (they subscribe; the engine does not
    // know them). These signals live as long as the engine, across
    // changeAppRoot and resetForTesting; tests connect with ScopedConnection.
    // - the raster queue of cached images follows isRasterizingPaused();
    bool isRasterizingPaused() const { return rasterizingPaused_; }
    platform::Signal<bool>& rasterizingPausedChanged() { return rasterizingPausedChanged_; }
    // - the pointer tracker clears its active tracker when a transition starts;
    platform::Signal<>& pointerTrackingCancelled() { return pointerTrackingCancelled_; }
    // - native text fields are re-placed 1 ms after a pass that wants no further one.
    platform::Signal<>& nativeFieldsRepositionRequested() { return nativeFieldsRepositionRequested_; }

    // Tests: forget everything (root, locks, rates) as before init.
    void resetForTesting();

    UIEngine();
    ~UIEngine();
    UIEngine(const UIEngine&) = delete;
    UIEngine& operator=(const UIEngine&) = delete;

private:
    void requestPass(int affectedPhase);
    bool update();
    void attachStage();
    void detachStage();
    void renderAfterPassHook();
    void handleStageResize();
    void updateAfterStageResize();
    void setFrameRate(double rate);
    void setRasterizingPaused(bool paused);
    bool belongsToRoot(const view::View& view) const;
    void renderSubtree(view::View& view);
    void addUpdateToBeacon();
    void removeUpdateFromBeacon();
    double stageFrameRate() const;

    static void removeLock(std::vector<Lock>& list, Lock lock);
    static bool hasLock(const std::vector<Lock>& list, Lock lock);

    std::shared_ptr<platform::Sprite> appRoot_;
    platform::Stage* stage_ = nullptr;
    std::weak_ptr<platform::DisplayObject> stageGuard_;
    platform::Subscription resizeListener_;
    platform::Subscription addedToStageListener_;

    bool isInitComplete_ = false;
    bool isUpdateScheduled_ = false;
    int currentPhase_ = PHASE_NONE;
    bool isLayoutRequired_ = false;
    bool isActive_ = false;
    std::shared_ptr<view::RootContainer> root_;
    std::deque<view::ViewPtr> renderQueue_;
    std::vector<view::ViewPtr> displayRenderedQueue_;
    geom::Bounds padding_;
    geom::Bounds portraitPadding_;
    geom::Bounds landscapePadding_;
    int aspectRatio_ = view::View::ASPECT_RATIO_PORTRAIT;
    bool isLandscape_ = false;
    double stageWidth_;
    double stageHeight_;
    double baseAppFrameRate_ = 12;
    double appFrameRate_ = 12;
    Lock fastAppRateOwner_ = nullptr;
    double animationFrameRate_ = 30;
    double transitionFrameRate_ = 50;
    std::vector<Lock> animations_, fastAnimations_, transitions_, expensiveOps_;
    std::unique_ptr<platform::Signal<bool>> expensiveOpsChanged_;
    bool rasterizingPaused_ = false;
    platform::Signal<bool> rasterizingPausedChanged_;
    platform::Signal<> pointerTrackingCancelled_;
    platform::Signal<> nativeFieldsRepositionRequested_;
    platform::Lifetime life_;
};

}  // namespace ui
