/*
 * Drives the view tree from invalidation to the screen. Views report changes, requestPass()
 * schedules update() on the frame beacon, and update() measures, lays out and renders, then sends
 * the postponed notices. Stage size, padding and orientation meet in updateAfterStageResize(),
 * which sizes the root and asks for a pass; no pass is scheduled before the first stage size has
 * arrived. Separately, the lock lists for animations, transitions and expensive operations decide
 * the frame rate, and setFrameRate() derives stage quality, rasterising and the task budget from
 * it.
 */
#include "ui/UIEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"
#include "platform/tween/TweenEngine.h"
#include "ui/UILog.h"
#include "ui/animation/UIAnimation.h"
#include "ui/display/Container.h"
#include "util/EnterFrameBeacon.h"
#include "util/concurrency/AsyncTaskExecutor.h"
#include "util/system/DeviceScreen.h"
#include "util/system/Platform.h"

namespace ui {

using layout::Layout;
using view::View;

namespace {
// Not set back by the destructor or resetForTesting(), so a second construction throws even after
// the first instance is gone.
bool instanceMade = false;
constexpr const char* IMAGE_VIEW_CONTAINER = "__ImageViewContainer__";
}  // namespace

UIEngine& UIEngine::sharedEngine() {
    // Allocated and not deleted, so the engine stays usable while static objects are destroyed at
    // exit.
    static UIEngine* engine = new UIEngine();
    return *engine;
}

// min() of a double is the smallest positive normal value, not a negative one. Any real stage side
// is larger, so the first size notice passes the growth test in handleStageResize().
UIEngine::UIEngine()
    : stageWidth_(std::numeric_limits<double>::min()),
      stageHeight_(std::numeric_limits<double>::min()),
      expensiveOpsChanged_(std::make_unique<platform::Signal<bool>>()) {
    if (instanceMade)
        throw std::logic_error(
            "It's not possible to create another instance of UIEngine. Use UIEngine.sharedEngine");
    instanceMade = true;
}

UIEngine::~UIEngine() { util::EnterFrameBeacon::remove(this); }

// --- initialisation ------------------------------------------------------------

void UIEngine::init(const std::shared_ptr<platform::Sprite>& appRoot, bool isLandscape, double appFrameRate,
                    double animationFrameRate, double transitionFrameRate) {
    // A held appRoot_ marks the engine as initialised; resetForTesting() clears it, after which
    // init() may run again.
    if (appRoot_) throw std::logic_error("UIEngine can only be initialized once");
    if (!appRoot) throw std::invalid_argument("UIEngine needs a root display object");
    isActive_ = true;
    // Must be false before changeAppRoot(): the first stage size then completes the initialisation
    // in updateAfterStageResize(), at once if the root is already on a stage, otherwise when it
    // joins one.
    isInitComplete_ = false;
    baseAppFrameRate_ = appFrameRate;
    appFrameRate_ = appFrameRate;
    animationFrameRate_ = animationFrameRate;
    transitionFrameRate_ = transitionFrameRate;
    stageWidth_ = std::numeric_limits<double>::min();
    stageHeight_ = std::numeric_limits<double>::min();
    portraitPadding_ = geom::Bounds();
    landscapePadding_ = geom::Bounds();
    padding_ = geom::Bounds();
    isLandscape_ = isLandscape;
    changeAppRoot(appRoot);
}

void UIEngine::changeAppRoot(const std::shared_ptr<platform::Sprite>& appRoot) {
    if (!appRoot) throw std::invalid_argument("UIEngine needs a root display object");
    if (appRoot_) {
        removeUpdateFromBeacon();
        if (root_) root_->dispose();
        if (auto* p = appRoot_->parent()) p->removeChild(appRoot_.get());
        expensiveOpsChanged_->disconnectAll();
        // A running transition had switched mouse input off on the old root. Its lock is dropped
        // below without unlockTransition(), so input is given back here.
        appRoot_->setMouseChildren(true);
    }
    transitions_.clear();
    animations_.clear();
    fastAnimations_.clear();
    expensiveOps_.clear();
    // The old signal object is destroyed here. A reference taken from expensiveOpsChanged() does
    // not outlive this call, and listeners have to connect again.
    expensiveOpsChanged_ = std::make_unique<platform::Signal<bool>>();
    isLayoutRequired_ = false;
    isUpdateScheduled_ = false;
    currentPhase_ = PHASE_NONE;
    // The flags live on the views, which may outlive the queues. A flag left true would make
    // invalidateDisplay() ignore that view from then on.
    for (auto& v : renderQueue_) v->inRenderQueue_ = false;
    for (auto& v : displayRenderedQueue_) v->inDisplayRenderedQueue_ = false;
    renderQueue_.clear();
    displayRenderedQueue_.clear();
    root_ = std::make_shared<view::RootContainer>(std::make_shared<Layout>());
    root_->setAspectRatio(isLandscape_ ? View::ASPECT_RATIO_LANDSCAPE : View::ASPECT_RATIO_PORTRAIT);
    appRoot_ = appRoot;
    // Needs root_ and appRoot_ in place, because it may report the stage size at once and so size
    // the new root.
    attachStage();
    setAspectRatio(isLandscape_ ? View::ASPECT_RATIO_LANDSCAPE : View::ASPECT_RATIO_PORTRAIT);
    setFrameRate(appFrameRate_);
    // On a change of root the stage size is usually the same, so handleStageResize() sees no
    // growth and does not size the new root. updateAfterStageResize() queues the root only on the
    // first initialisation, hence the explicit entry here.
    if (isInitComplete_) {
        root_->inRenderQueue_ = true;
        renderQueue_.push_back(root_);
        updateAfterStageResize();
    }
}

void UIEngine::resetForTesting() {
    removeUpdateFromBeacon();
    detachStage();
    if (root_ && !root_->disposed()) root_->dispose();
    if (appRoot_) {
        if (auto* p = appRoot_->parent()) p->removeChild(appRoot_.get());
    }
    root_.reset();
    appRoot_.reset();
    for (auto& v : renderQueue_) v->inRenderQueue_ = false;
    for (auto& v : displayRenderedQueue_) v->inDisplayRenderedQueue_ = false;
    renderQueue_.clear();
    displayRenderedQueue_.clear();
    transitions_.clear();
    animations_.clear();
    fastAnimations_.clear();
    expensiveOps_.clear();
    expensiveOpsChanged_ = std::make_unique<platform::Signal<bool>>();
    isInitComplete_ = false;
    isUpdateScheduled_ = false;
    currentPhase_ = PHASE_NONE;
    isLayoutRequired_ = false;
    isActive_ = false;
    padding_ = portraitPadding_ = landscapePadding_ = geom::Bounds();
    aspectRatio_ = View::ASPECT_RATIO_PORTRAIT;
    isLandscape_ = false;
    stageWidth_ = stageHeight_ = std::numeric_limits<double>::min();
    baseAppFrameRate_ = appFrameRate_ = 12;
    fastAppRateOwner_ = nullptr;
    animationFrameRate_ = 30;
    transitionFrameRate_ = 50;
    // Assigned directly, so listeners of rasterizingPausedChanged() get no notice of the reset.
    rasterizingPaused_ = false;
}

// --- stage ---------------------------------------------------------------------

void UIEngine::detachStage() {
    resizeListener_.cancel();
    stage_ = nullptr;
    // The weak guard tells whether the raw stage_ pointer may still be used; the two are set and
    // cleared together.
    stageGuard_.reset();
    addedToStageListener_.cancel();
}

void UIEngine::attachStage() {
    platform::Stage* stage = appRoot_ ? appRoot_->stage() : nullptr;
    // Comparing pointers is not enough, since a new stage could sit at the address of a destroyed
    // one. The expired guard gives that case away and the listeners are made anew.
    if (stage && stage == stage_ && !stageGuard_.expired()) return;
    detachStage();
    if (!appRoot_) return;
    if (!stage) {
        // Wait until the root display object joins a stage.
        addedToStageListener_ = appRoot_->subscribe(
            platform::Event::ADDED_TO_STAGE,
            [this](platform::Event& e) {
                // Ignores a notice whose target is some other display object.
                if (e.target() != appRoot_.get()) return;
                attachStage();
            },
            0, life_.tracker());
        return;
    }
    stage_ = stage;
    stageGuard_ = stage->shared();
    resizeListener_ = stage->subscribe(
        platform::Event::RESIZE, [this](platform::Event&) { handleStageResize(); }, 0, life_.tracker());
    // The stage's current size is its first notice.
    handleStageResize();
}

// Stores the stage as short side and long side, whatever the orientation. With a 1200 by 800 stage
// on a 1024 by 768 screen, the short side is min(768, 800) = 768 and the long side min(1024, 1200)
// = 1024.
void UIEngine::handleStageResize() {
    if (!stage_ || stageGuard_.expired()) return;
    if (uiDebugEnabled()) uiDebug("handleStageResize()", TAG);
    const double sw = stage_->stageWidth();
    const double sh = stage_->stageHeight();
    double shortSide = std::min(sw, sh);
    double longSide = std::max(sw, sh);
    const double rx = util::system::DeviceScreen::resolutionX();
    const double ry = util::system::DeviceScreen::resolutionY();
    // A resolution the runtime did not report (0) caps nothing.
    if (rx > 0 && ry > 0) {
        shortSide = std::min(std::min(rx, ry), shortSide);
        longSide = std::min(std::max(rx, ry), longSide);
    }
    // A notice in which neither side grows is ignored. After 768 and 1024, a stage of 700 by 1000
    // changes nothing, while 700 by 1100 replaces both sides.
    if (shortSide > stageWidth_ || longSide > stageHeight_) {
        stageWidth_ = shortSide;
        stageHeight_ = longSide;
        updateAfterStageResize();
    }
}

// Sizes the root in its own orientation, less the padding of the current one. Where the two
// differ, the axes of the padding swap. With sides 768 and 1024 and a top padding of 20, a
// landscape root in landscape gets 1024 by 748; the same root in portrait gets 1004 by 768, which
// width() and height() report as 768 by 1004.
void UIEngine::updateAfterStageResize() {
    if (!root_) return;
    if (uiDebugEnabled()) uiDebug("updateAfterStageResize()", TAG);
    const geom::Bounds& p = padding_;
    const bool rootLandscape = root_->aspectRatio() == View::ASPECT_RATIO_LANDSCAPE;
    const bool currentLandscape = aspectRatio_ == View::ASPECT_RATIO_LANDSCAPE;
    double w;
    double h;
    if (rootLandscape && currentLandscape) {
        w = stageHeight_ - p.left - p.right;
        h = stageWidth_ - p.top - p.bottom;
    } else if (rootLandscape) {
        w = stageHeight_ - p.top - p.bottom;
        h = stageWidth_ - p.left - p.right;
    } else if (!currentLandscape) {
        w = stageWidth_ - p.left - p.right;
        h = stageHeight_ - p.top - p.bottom;
    } else {
        w = stageWidth_ - p.top - p.bottom;
        h = stageHeight_ - p.left - p.right;
    }
    root_->layoutParams()->width = static_cast<int>(w);
    root_->layoutParams()->height = static_cast<int>(h);
    // The first size completes the initialisation. The flag has to be set before
    // invalidateLayout() below, because requestPass() refuses requests until then.
    if (!isInitComplete_) {
        isInitComplete_ = true;
        if (!root_->inRenderQueue_) {
            root_->inRenderQueue_ = true;
            renderQueue_.push_back(root_);
        }
    }
    root_->invalidateLayout();
}

// --- orientation and padding -------------------------------------------------

void UIEngine::setAspectRatio(int value) {
    if (uiDebugEnabled()) uiDebug("setAspectRatio(" + std::to_string(value) + ")", TAG);
    // INHERIT stands for the orientation given to init(), which is also the one the root was made
    // with.
    const int next =
        value == View::ASPECT_RATIO_INHERIT
            ? (isLandscape_ ? View::ASPECT_RATIO_LANDSCAPE : View::ASPECT_RATIO_PORTRAIT)
            : value;
    if (next == aspectRatio_) return;
    if (uiDebugEnabled())
        uiDebug("setAspectRatio(" + std::to_string(value) + "):: CHANGING " + std::to_string(aspectRatio_) + " to " +
                    std::to_string(next),
                TAG);
    const geom::Bounds oldPadding = padding_;
    aspectRatio_ = next;
    padding_ = next == View::ASPECT_RATIO_PORTRAIT ? portraitPadding_ : landscapePadding_;
    platform::Stage* stage = stageGuard_.expired() ? nullptr : stage_;
    // On a desktop stage that is no debugger the window is reshaped instead of the stage being
    // rotated.
    if (!util::system::Platform::current().isMobile() && stage && !stage->isDebugger()) {
        const int ww = stage->windowWidth();
        const int wh = stage->windowHeight();
        const bool wantPortrait = next == View::ASPECT_RATIO_PORTRAIT;
        if ((ww < wh && wantPortrait) || (ww > wh && !wantPortrait)) return;
        // The window frame is kept apart, so only the stage sides are swapped. A window of 816 by
        // 639 around a stage of 800 by 600 has a frame of 16 by 39; for portrait it becomes 600 +
        // 16 by 800 + 39, that is 616 by 839.
        const int frameW = ww - stage->stageWidth();
        const int frameH = wh - stage->stageHeight();
        const int sw = stage->stageWidth();
        const int sh = stage->stageHeight();
        if ((sw < sh && !wantPortrait) || (sw >= sh && wantPortrait)) stage->setWindowSize(sh + frameW, sw + frameH);
        return;
    }
    if (stage) stage->setOrientation(next == View::ASPECT_RATIO_LANDSCAPE ? "landscape" : "portrait");
    // The root takes the padding off along other axes in the other
    // orientation, so its size is recomputed on every turn, not only when the
    // padding records differ.
    (void)oldPadding;
    if (isInitComplete_) updateAfterStageResize();
}

void UIEngine::setUIPadding(const geom::Bounds& portraitPadding, const geom::Bounds& landscapePadding) {
    portraitPadding_ = portraitPadding;
    landscapePadding_ = landscapePadding;
    const geom::Bounds old = padding_;
    padding_ = aspectRatio_ == View::ASPECT_RATIO_PORTRAIT ? portraitPadding_ : landscapePadding_;
    // Changing only the padding of the other orientation costs no pass; setAspectRatio() picks the
    // stored record up on the next turn.
    if (isInitComplete_ && !old.equals(padding_)) updateAfterStageResize();
}

// The layout size is in the root's orientation, so the sides are swapped when the current
// orientation differs. Returns 0 before init().
int UIEngine::width() const {
    if (!root_) return 0;
    return aspectRatio_ == root_->aspectRatio() ? root_->layoutParams()->width : root_->layoutParams()->height;
}

int UIEngine::height() const {
    if (!root_) return 0;
    return aspectRatio_ == root_->aspectRatio() ? root_->layoutParams()->height : root_->layoutParams()->width;
}

// Before the first stage size the stored sides are tiny positive numbers, which the cast turns
// into 0.
int UIEngine::screenWidth() const {
    return static_cast<int>(aspectRatio_ == View::ASPECT_RATIO_LANDSCAPE ? stageHeight_ : stageWidth_);
}

int UIEngine::screenHeight() const {
    return static_cast<int>(aspectRatio_ == View::ASPECT_RATIO_LANDSCAPE ? stageWidth_ : stageHeight_);
}

unsigned UIEngine::numContentViews() const { return root_ ? root_->numChildren() : 0; }

// The signal is reached through the current root, so it has to be fetched again after
// changeAppRoot().
platform::Signal<View*>& UIEngine::topViewChanged() {
    if (!root_) throw std::logic_error("UIEngine is not initialized");
    return root_->topViewChanged();
}

// --- frame rates -----------------------------------------------------------------

double UIEngine::stageFrameRate() const {
    // Without a live stage the main frame loop's rate stands in, matching where setFrameRate()
    // writes in that case.
    if (stage_ && !stageGuard_.expired()) return stage_->frameRate();
    return platform::FrameLoop::main().frameRate();
}

int UIEngine::frameDuration() const {
    const double rate = stageFrameRate();
    // A rate of 30 gives 33 ms; a rate of 0 gives 0 instead of a division by zero.
    return rate > 0 ? static_cast<int>(1000.0 / rate) : 0;
}

void UIEngine::setRasterizingPaused(bool paused) {
    if (paused == rasterizingPaused_) return;
    rasterizingPaused_ = paused;
    rasterizingPausedChanged_.emit(paused);
}

// The rate is written first because frameDuration() reads it back for the budget at the end. With
// rates 12, 30 and 50: 50 gives low quality and trunc(0.5 * 20) = 10 ms, 30 gives trunc(0.8 * 33)
// = 26 ms, and 12 gives trunc(0.9 * 83) = 74 ms.
void UIEngine::setFrameRate(double rate) {
    if (stage_ && !stageGuard_.expired())
        stage_->setFrameRate(rate);
    else
        platform::FrameLoop::main().setFrameRate(rate);
    double factor;
    if (rate > animationFrameRate_) {
        if (stage_ && !stageGuard_.expired()) stage_->setQuality(platform::StageQuality::Low);
        setRasterizingPaused(true);
        factor = 0.5;
    } else if (rate > appFrameRate_) {
        if (stage_ && !stageGuard_.expired()) stage_->setQuality(platform::StageQuality::High);
        setRasterizingPaused(true);
        factor = 0.8;
    } else {
        if (stage_ && !stageGuard_.expired()) stage_->setQuality(platform::StageQuality::High);
        // At the app rate, rasterising resumes unless an expensive operation still holds a lock.
        setRasterizingPaused(!expensiveOps_.empty());
        factor = 0.9;
    }
    util::concurrency::AsyncTaskExecutor::setExecutionTime(std::trunc(factor * frameDuration()));
}

bool UIEngine::hasLock(const std::vector<Lock>& list, Lock lock) {
    return std::find(list.begin(), list.end(), lock) != list.end();
}

void UIEngine::removeLock(std::vector<Lock>& list, Lock lock) {
    auto it = std::find(list.begin(), list.end(), lock);
    // Erasing one entry is enough, since the lock methods refuse a key that is already listed.
    if (it != list.end()) list.erase(it);
}

bool UIEngine::isAnimationLock(Lock lock) const { return hasLock(animations_, lock); }
bool UIEngine::isTransitionLock(Lock lock) const { return hasLock(transitions_, lock); }

// An animation takes part in the rate only while no transition runs. Repeating the call for a held
// lock returns at once, so it cannot turn a normal animation into a fast one.
void UIEngine::lockForAnimation(Lock lock, bool isFastAnimation) {
    if (hasLock(animations_, lock)) return;
    animations_.push_back(lock);
    if (isFastAnimation) fastAnimations_.push_back(lock);
    // A key is in one of the two lists at a time. It joins animations_ before it leaves
    // transitions_, so unlockTransition() falls back to the animation rate and not to the app
    // rate.
    if (hasLock(transitions_, lock)) unlockTransition(lock);
    if (!transitions_.empty()) return;
    // The first fast animation raises the rate even if normal ones are running; a normal one
    // changes it only when it is the first of all.
    if (isFastAnimation && fastAnimations_.size() == 1)
        setFrameRate(transitionFrameRate_);
    else if (animations_.size() == 1)
        setFrameRate(animationFrameRate_);
}

void UIEngine::unlockAnimation(Lock lock) {
    if (!hasLock(animations_, lock)) return;
    removeLock(animations_, lock);
    // When the last fast animation ends, the rate falls to that of the remaining normal
    // animations, or to the app rate if none is left. A running transition keeps its own rate.
    if (hasLock(fastAnimations_, lock)) {
        removeLock(fastAnimations_, lock);
        if (transitions_.empty() && fastAnimations_.empty())
            setFrameRate(animations_.empty() ? appFrameRate_ : animationFrameRate_);
    } else if (animations_.empty() && transitions_.empty()) {
        setFrameRate(appFrameRate_);
    }
}

void UIEngine::lockForTransition(Lock lock) {
    if (hasLock(transitions_, lock)) return;
    transitions_.push_back(lock);
    // The key is already in transitions_ here, so unlockAnimation() leaves the frame rate alone.
    if (hasLock(animations_, lock)) unlockAnimation(lock);
    // Only the first transition switches the engine over; further ones just extend it. A running
    // fast animation already uses the transition rate, so it is not set again.
    if (transitions_.size() == 1) {
        pointerTrackingCancelled_.emit();
        if (appRoot_) appRoot_->setMouseChildren(false);
        if (fastAnimations_.empty()) setFrameRate(transitionFrameRate_);
        // The engine's own address serves as the key, so all transitions together hold one
        // expensive-operation lock.
        lockForUIExpensiveOperation(this);
    }
}

void UIEngine::unlockTransition(Lock lock) {
    if (!hasLock(transitions_, lock)) return;
    removeLock(transitions_, lock);
    if (transitions_.empty()) {
        if (appRoot_) appRoot_->setMouseChildren(true);
        // Must precede the unlock below, which compares the stage's rate with the animation rate
        // to decide whether rasterising may resume.
        if (fastAnimations_.empty()) setFrameRate(animations_.empty() ? appFrameRate_ : animationFrameRate_);
        unlockUIExpensiveOperation(this);
    }
}

// Raises the idle app rate for one owner at a time; another owner is turned away until the first
// releases it.
void UIEngine::setFastAppFrameRateStatus(Lock owner, bool enabled) {
    if (enabled) {
        if (fastAppRateOwner_ && fastAppRateOwner_ != owner) return;
        fastAppRateOwner_ = owner;
        // The stage is switched only if it runs at the base rate now, so a running animation or
        // transition keeps its rate and returns to the new app rate later.
        const bool atBase = stageFrameRate() == baseAppFrameRate_;
        // One below the animation rate: 30 gives 29. An animation thus still counts as faster than
        // the app in setFrameRate().
        appFrameRate_ = animationFrameRate_ - 1;
        if (atBase) setFrameRate(appFrameRate_);
    } else {
        if (!fastAppRateOwner_ || owner != fastAppRateOwner_) return;
        // Read before appFrameRate_ is put back, as the comparison needs the fast value.
        const bool atFast = stageFrameRate() == appFrameRate_;
        fastAppRateOwner_ = nullptr;
        appFrameRate_ = baseAppFrameRate_;
        if (atFast) setFrameRate(baseAppFrameRate_);
    }
}

void UIEngine::lockForUIExpensiveOperation(Lock lock) {
    if (hasLock(expensiveOps_, lock)) return;
    setRasterizingPaused(true);
    expensiveOps_.push_back(lock);
    if (expensiveOps_.size() == 1) expensiveOpsChanged_->emit(true);
}

void UIEngine::unlockUIExpensiveOperation(Lock lock) {
    if (!hasLock(expensiveOps_, lock)) return;
    removeLock(expensiveOps_, lock);
    if (expensiveOps_.empty()) {
        // While the stage still runs at the animation rate or above, rasterising stays paused;
        // setFrameRate() lifts the pause when the rate drops.
        if (stageFrameRate() < animationFrameRate_) setRasterizingPaused(false);
        expensiveOpsChanged_->emit(false);
    }
}

// A view outside the root's tree gives its lock up, so it does not keep the frame rate raised.
void UIEngine::updateAnimationLock(View& view, Badge<View>) {
    if (belongsToRoot(view))
        lockForAnimation(&view);
    else
        unlockAnimation(&view);
}

// --- passes ------------------------------------------------------------------------

bool UIEngine::belongsToRoot(const View& view) const { return root_ && view.root() == root_.get(); }

void UIEngine::addUpdateToBeacon() {
    // lifetime: keyed by this engine, which leaves the beacon when it goes
    util::EnterFrameBeacon::add(this, [this] { return update(); });
}

void UIEngine::removeUpdateFromBeacon() { util::EnterFrameBeacon::remove(this); }

void UIEngine::setState(bool active) {
    if (active == isActive_) return;
    isActive_ = active;
    // During a pass nothing is done here, because update() reads isActive_ for its return value.
    if (currentPhase_ != PHASE_NONE || !isInitComplete_) return;
    // A pass requested while inactive was kept as a flag alone, so it joins the beacon now.
    if (isUpdateScheduled_) {
        if (active)
            addUpdateToBeacon();
        else
            removeUpdateFromBeacon();
    } else if (active && (isLayoutRequired_ || !renderQueue_.empty())) {
        requestPass(PHASE_MEASURE);
    }
}

// Sets the scheduled flag and, outside a pass, joins the beacon. Within a pass update() returns
// the flag, and while inactive it waits for setState(true).
void UIEngine::requestPass(int affectedPhase) {
    if (isUpdateScheduled_ || !isInitComplete_) return;
    // The running pass still serves a later phase: a render request (3) made while measuring (1)
    // needs no new pass. A layout request (1) made while rendering (3) does.
    if (currentPhase_ != PHASE_NONE && currentPhase_ < affectedPhase) return;
    isUpdateScheduled_ = true;
    if (currentPhase_ != PHASE_NONE || !isActive_) return;
    addUpdateToBeacon();
}

void UIEngine::invalidateLayout(View& view, Badge<View>) {
    if (!belongsToRoot(view)) return;
    isLayoutRequired_ = true;
    requestPass(PHASE_MEASURE);
}

void UIEngine::invalidateDisplay(View& view, Badge<View>) {
    // The flag keeps a view from being queued twice.
    if (!belongsToRoot(view) || view.inRenderQueue_) return;
    view.inRenderQueue_ = true;
    renderQueue_.push_back(view.shared_from_this());
    requestPass(PHASE_RENDER);
}

// Notices raised while rendering wait until the render queue has been worked off, once per view;
// outside the render phase they go out at once.
void UIEngine::dispatchDisplayRendered(View& view, Badge<View>) {
    if (currentPhase_ == PHASE_RENDER) {
        if (view.inDisplayRenderedQueue_) return;
        view.inDisplayRenderedQueue_ = true;
        displayRenderedQueue_.push_back(view.shared_from_this());
        return;
    }
    view.displayRendered_.emit(&view);
}

namespace {
// Puts the phase back to none when a hook throws out of a pass.
struct PhaseGuard {
    int& phase;
    bool done = false;
    ~PhaseGuard() {
        if (!done) phase = UIEngine::PHASE_NONE;
    }
};
}  // namespace

// Runs one whole pass and returns whether another one is wanted on the next frame.
bool UIEngine::update() {
    // Holds the tree for the whole pass, since a hook may replace root_; the comparisons with
    // root_ below detect that.
    std::shared_ptr<view::RootContainer> root = root_;
    if (!root) return false;
    PhaseGuard guard{currentPhase_};
    // Cleared first, so a request made during this pass counts for the next one.
    isUpdateScheduled_ = false;

    int cycles = 0;
    // Views may invalidate the layout again while being measured or laid out. One repeat is done
    // here; after the second cycle the work waits for the next pass, so a view that always
    // invalidates cannot hang the frame.
    while (isLayoutRequired_ && cycles < 2) {
        isLayoutRequired_ = false;
        ++cycles;
        currentPhase_ = PHASE_MEASURE;
        root->measure(root->layoutParams()->width, root->layoutParams()->height);
        currentPhase_ = PHASE_LAYOUT;
        root->layout(padding_.left, padding_.top, root->layoutParams()->width, root->layoutParams()->height);
        if (root != root_) break;
    }

    currentPhase_ = PHASE_RENDER;
    // The count is fixed up front, so views queued while rendering wait for the next pass. The
    // check for an empty queue covers a hook that clears it.
    size_t count = renderQueue_.size();
    while (count-- > 0 && !renderQueue_.empty()) {
        view::ViewPtr v = renderQueue_.front();
        renderQueue_.pop_front();
        // Reset before render(), so the view can queue itself again from there.
        v->inRenderQueue_ = false;
        // The view may have left the tree since it was queued.
        if (!belongsToRoot(*v)) continue;
        if (v->visible()) v->render();
        if (v.get() != root.get() && v->display() && v->display()->renderedView() && v->parent())
            v->parent()->addRenderedChild(*v);
    }

    if (root == root_ && appRoot_) {
        if (auto obj = root->renderedView()) {
            // Index 0 puts the root beneath whatever else the root display object holds.
            if (obj->parent() != appRoot_.get()) appRoot_->addChildAt(obj, 0);
        }
    }

    // Works from the back, newest first. The fixed count ends the loop even if listeners cause
    // further notices.
    size_t notices = displayRenderedQueue_.size();
    while (notices-- > 0 && !displayRenderedQueue_.empty()) {
        view::ViewPtr v = displayRenderedQueue_.back();
        displayRenderedQueue_.pop_back();
        v->inDisplayRenderedQueue_ = false;
        if (!v->disposed()) v->displayRendered_.emit(v.get());
    }

    // Set before the hooks below, so a request they make joins the beacon directly.
    currentPhase_ = PHASE_NONE;
    guard.done = true;

    if (!animation::UIAnimation::isAnimating() && root == root_) root->onAnimationsComplete();
    if (!isUpdateScheduled_) renderAfterPassHook();
    // An inactive engine asks for no further frame, but the flag stays set for setState(true).
    return isActive_ && isUpdateScheduled_;
}

void UIEngine::renderAfterPassHook() {
    // With no listener connected, no delayed call is made.
    if (nativeFieldsRepositionRequested_.empty()) return;
    platform::TweenEngine::main().delayedCall(
        0.001, platform::whileAlive(life_.tracker(), [this] { nativeFieldsRepositionRequested_.emit(); }));
}

void UIEngine::addContentViewAt(const view::ViewPtr& view, int index) {
    if (!root_) throw std::logic_error("UIEngine is not initialized");
    if (index == -1)
        root_->addView(view);
    else
        root_->addViewAt(view, index);
    // Before the first stage-size notice the root has no size: the notice
    // runs the first pass.
    if (currentPhase_ != PHASE_NONE || !isInitComplete_) return;
    // Runs even while the engine is inactive, so the new view has been through a pass when the
    // call returns.
    const bool again = update();
    // This pass was not started by the beacon, so its answer is applied by hand: requests made
    // inside it only set the flag, and an entry left from before it may no longer be needed.
    if (again)
        addUpdateToBeacon();
    else
        removeUpdateFromBeacon();
}

void UIEngine::addFloatingView(const view::ViewPtr& view, const platform::DisplayObjectPtr& targetDisplay,
                               std::vector<int> preferredPositions,
                               const std::shared_ptr<platform::Sprite>& floatContainer) {
    if (!root_) throw std::logic_error("UIEngine is not initialized");
    root_->addFloatingView(view, targetDisplay, std::move(preferredPositions), floatContainer, {});
}

void UIEngine::renderSubtree(View& v) {
    if (!v.display()) {
        v.render();
        return;
    }
    v.render();
    if (auto* container = dynamic_cast<view::ViewContainer*>(&v)) {
        // Iterates over a copy, because rendering a child may change the container's list.
        for (auto& child : std::vector<view::ViewPtr>(container->children())) {
            if (child->visible()) renderSubtree(*child);
            auto obj = child->renderedView();
            // A display object that already has a parent is left where it is.
            if (obj && !obj->parent()) container->addRenderedChild(*child);
        }
    }
}

// Makes the view visible and gives it its measured size at the origin. A null view gives null.
platform::DisplayObjectPtr UIEngine::displayFromView(const view::ViewPtr& view) {
    if (!view) return nullptr;
    view->setVisible(true);
    const int w = root_ ? root_->layoutParams()->width : Layout::NO_RESTRICTION;
    const int h = root_ ? root_->layoutParams()->height : Layout::NO_RESTRICTION;
    // A negative size is no pixel size and is passed on as no restriction.
    view->measure(w < 0 ? Layout::NO_RESTRICTION : w, h < 0 ? Layout::NO_RESTRICTION : h);
    view->layout(0, 0, view->measuredSize().width, view->measuredSize().height);
    // A view in the root's tree renders only itself, as its children are served by the passes. A
    // detached one has no passes, so its whole subtree is rendered here.
    if (belongsToRoot(*view))
        view->render();
    else
        renderSubtree(*view);
    auto obj = view->renderedView();
    if (!obj || !view->isImageView()) return obj;
    std::shared_ptr<display::Container> wrapper;
    // An image that an earlier call wrapped is found by its parent's name; the wrapper is used
    // again and only its size is refreshed.
    if (auto* p = obj->parent()) {
        if (auto* c = dynamic_cast<display::Container*>(p); c && c->name() == IMAGE_VIEW_CONTAINER)
            wrapper = std::static_pointer_cast<display::Container>(c->shared());
    }
    if (!wrapper) {
        wrapper = std::make_shared<display::Container>();
        wrapper->setName(IMAGE_VIEW_CONTAINER);
        wrapper->addChild(obj);
    }
    wrapper->setWidth(view->frame().width());
    wrapper->setHeight(view->frame().height());
    return wrapper;
}

}  // namespace ui
