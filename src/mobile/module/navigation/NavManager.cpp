/*
 * Navigates in two stages: push, or popTopScreen for a pop, finish or cancel, rearranges stack and
 * controllers at once, and the visible change follows through beginTransition, the incoming view's
 * first render, runTransition and endTransition. The outgoing screen waits in previousController_
 * until endTransition disposes it or, if it was only covered, lets go of it. After a pop
 * endTransition calls reexamineStack, which tells a flow left without screens of its end. The
 * flags such as pushing_ and finishing_ describe one transition at a time, so the navigating calls
 * run completeTransition first.
 */
#include "mobile/module/navigation/NavManager.h"

#include <algorithm>
#include <stdexcept>

#include "mobile/module/navigation/AlertWrapperController.h"
#include "mobile/module/navigation/ControllerWrapperProcess.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/navigation/NavProcessMapper.h"
#include "mobile/module/navigation/NavViewController.h"
#include "common/util/logging/Log.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/framework/Injector.h"
#include "platform/text/StageText.h"
#include "ui/UIEngine.h"
#include "ui/animation/UIAnimation.h"
#include "platform/tween/Tween.h"

namespace mobile::module::navigation {

using ::ui::UIEngine;

NavManager::NavManager(platform::Injector& injector, std::uint32_t backKey) : injector_(injector), backKey_(backKey) {
    topViewChanged_ = platform::ScopedConnection(UIEngine::sharedEngine().topViewChanged().connect(
        life_.tracker(), [this](::ui::view::View* view) { onTopViewChanged(view); }));
    listenToKeys();
}

// Only the lock is released here; ending the screens and flows is the work of dispose().
NavManager::~NavManager() { UIEngine::sharedEngine().unlockTransition(this); }

void NavManager::listenToKeys() {
    // A back key of 0 turns key handling off altogether: no listener, no handlers kept, and
    // handleKeyDown lets keys pass.
    if (backKey_ == 0) return;
    const auto& root = UIEngine::sharedEngine().appRoot();
    platform::Stage* stage = root ? root->stage() : nullptr;
    if (!stage) return;
    keyListener_ = stage->subscribe(
        platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& e) { onKeyDown(e); }, 0, life_.tracker());
}

// --- processes -------------------------------------------------------------

void NavManager::checkActive(const NavProcess& process) const {
    // Compares identity, not class: a second flow of the same class as the active one is refused
    // as well.
    if (activeProcess_.get() == &process) return;
    throw std::logic_error("Navigation not allowed. Active process is [" +
                           (activeProcess_ ? activeProcess_->toString() : std::string("null")) + "], invalid [" +
                           process.toString() + "]");
}

// Works in two steps: the mapper turns the requested name into a resolved one, and the injector
// makes the object mapped under that. The resolved name, not the requested one, is recorded in the
// process.
NavProcessPtr NavManager::createProcess(const ProcessClass& processClass) {
    auto resolved = injector_.get<NavProcessMapper>()->classForProcess(processClass);
    if (!resolved) throw std::logic_error("No process class for " + processClass);
    auto process = injector_.tryGet<NavProcess>(*resolved);
    if (!process) throw std::logic_error("Cannot create the process " + *resolved + ": nothing is mapped under it");
    process->setClassName(*resolved);
    return process;
}

NavProcessPtr NavManager::addProcess(const NavProcessPtr& parent, const ProcessClass& processClass, bool presenting) {
    completeTransition();
    if (parent) checkActive(*parent);
    removeAlert(true);
    // Creation comes before the changes to activeProcess_ and stack_, so a name that cannot be
    // made throws with both untouched. The new flow is active on return, which lets its start push
    // screens past checkActive.
    auto process = createProcess(processClass);
    process->setParent(parent);
    process->setPresented(presenting);
    activeProcess_ = process;
    stack_.push_back(std::make_shared<NavNode>(process));
    const char* how = presenting ? "presented" : "pushed";
    if (!pendingRoot_) common::util::logging::Log::i("process started: " + process->className() + " (" + how + ")", "NavManager");
    return process;
}

// Without force an active flow is asked to leave first: the name waits in pendingProcess_ until
// leaveResult brings the answer, and a second request before then replaces it. With force, or with
// no active flow, the new root starts directly.
void NavManager::setCurrentProcess(const ProcessClass& processClass, bool animate, bool force) {
    completeTransition();
    // The mark is set on the screen now showing because the new root's first push happens later;
    // push reads it there and drops the slide.
    if (topController_ && !animate) topController_->setNoTransition(true);
    if (activeProcess_ && !force) {
        pendingProcess_ = processClass;
        activeProcess_->leave();
        return;
    }
    startRoot(processClass);
}

void NavManager::leaveResult(bool allowed) {
    auto pending = std::move(pendingProcess_);
    // Moving from an optional leaves it engaged, so the reset is needed; otherwise a later
    // leaveResult(true) would start a root from a moved-from name. It also comes before startRoot,
    // whose flow may ask for another root while starting.
    pendingProcess_.reset();
    if (allowed && pending) startRoot(*pending);
}

void NavManager::startRoot(const ProcessClass& processClass) {
    // Keeps addProcess from logging the flow as pushed, since it is logged below as current. The
    // catch clears the flag too, or later flows would start unlogged after one failure.
    pendingRoot_ = true;
    NavProcessPtr process;
    try {
        process = addProcess(activeProcess_, processClass, false);
    } catch (...) {
        pendingRoot_ = false;
        throw;
    }
    pendingRoot_ = false;
    common::util::logging::Log::i("process started: " + process->className() + " (current)", "NavManager");
    // currentProcess_ must name the new flow before start, because its first push may end in
    // trimPreviousRoots, which removes nodes up to this flow. The active flow served as parent
    // only to pass through addProcess, so that link is cut before start as well.
    currentProcess_ = process;
    process->cutParentLink();
    process->start();
}

NavProcessPtr NavManager::presentProcess(const ProcessClass& processClass, INavProcessDelegatePtr delegate) {
    completeTransition();
    // Modal flows nest: with A presented and B presented over it, presentedProcess_ is B and the
    // stack holds A; unlinkPresented brings A back when B ends.
    if (presentedProcess_) presentationStack_.push_back(presentedProcess_);
    auto process = addProcess(activeProcess_, processClass, true);
    presentedProcess_ = process;
    process->setDelegate(delegate);
    if (delegate) delegate->processCreated(*process);
    process->start();
    return process;
}

void NavManager::presentController(const ControllerClass& controllerClass) {
    auto process = std::dynamic_pointer_cast<NavPresentationProcess>(presentProcess(NavPresentationProcess::CLASS_NAME));
    if (!process) throw std::logic_error("NavPresentationProcess is mapped to another class");
    process->presentController(controllerClass);
}

// A presented flow can be left even from its only screen. Otherwise two screens are needed above
// the current root's own node: [root, A, B] counts B, then A, and gives true, while [root, A]
// counts one, meets the root and gives false.
bool NavManager::canNavigateBack() const {
    if (!topController_) return false;
    if (activeProcess_ && activeProcess_->isPresented()) return true;
    int screens = 0;
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        const auto& node = **it;
        if (node.isProcessNode()) {
            if (node.process == currentProcess_) return false;
            continue;
        }
        if (++screens == 2) return true;
    }
    return false;
}

// --- push ------------------------------------------------------------------

void NavManager::push(const NavViewControllerPtr& controller, const ControllerClass& controllerClass, bool animate) {
    completeTransition();
    auto process = controller->navProcess();
    if (!process) throw std::logic_error("A screen without a process cannot be pushed");
    checkActive(*process);
    removeAlert(false);
    // An alert gets no node and no transition: the screen under it stays topController_, and the
    // alert lives in openAlert_ alone. As removeAlert has just run, at most one is open.
    if (auto alert = std::dynamic_pointer_cast<AlertWrapperController>(controller)) {
        openAlert_ = alert;
        return;
    }
    auto node = std::make_shared<NavNode>(process, controllerClass, controller);
    stack_.push_back(node);
    kind_ = transitionKind(topController_.get(), controller.get());
    if (topController_) {
        topController_->setViewActive(false);
        // A slide replaces the old screen, so its state is saved and it is marked for disposal. A
        // cover leaves it alive and enabled beneath, only inactive, and its node keeps the
        // controller.
        if (kind_ == Kind::Navigation) {
            saveCoveredScreen();
            disposePrevious_ = true;
            topController_->setEnabled(false);
        }
    }
    // The outgoing screen's no-transition mark counts only for a slide; a cover still animates.
    // With Kind::None the incoming view is still awaited, and its first render ends the
    // transition.
    if (!animate || (topController_ && topController_->isNoTransition() && disposePrevious_)) kind_ = Kind::None;
    beginTransition();
    previousController_ = topController_;
    topController_ = controller;
    // Remembered for the way back: popTopScreen sets this ratio again when the node is revealed.
    node->prevAspectRatio = UIEngine::sharedEngine().aspectRatio();
    const auto& view = controller->view();
    // The listener is connected and pushing_ set before the view is added, so a render that
    // happens during the adding is neither missed nor taken for a pop.
    rendered_ = platform::ScopedConnection(view->displayRendered().connectOnce([this](::ui::view::View*) { runTransition(); }));
    pushing_ = true;
    UIEngine::sharedEngine().addContentViewAt(view);
}

// Decides between slide and cover for a move from a lower screen to an upper one. popTopScreen
// passes the revealed screen as from and the leaving one as to, so the question is put in the same
// direction for push and pop.
NavManager::Kind NavManager::transitionKind(NavViewController* from, NavViewController* to) const {
    auto toProcess = to->navProcess();
    if (!from || !toProcess || !toProcess->parentProcess()) return Kind::Navigation;
    if (toProcess->isPresented()) {
        // Climbs from the lower screen's flow to its nearest presented flow. Meeting the target
        // flow on the way means both screens are inside the same modal flow, hence a slide;
        // anything else is a new modal cover.
        for (NavProcess* p = from->navProcess().get(); p; p = p->parentProcess()) {
            if (p == toProcess.get()) return Kind::Navigation;
            if (p->isPresented()) break;
        }
        return Kind::Presentation;
    }
    // The upper flow is not presented itself, but a modal flow may have started in between without
    // a screen of its own. For [A, P, C, c1] with P presented and C pushed by P, the walk from c1
    // down meets P before A and gives a cover.
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        if ((*it)->controller.get() == from) break;
        if ((*it)->process->isPresented()) return Kind::Presentation;
    }
    return Kind::Navigation;
}

// Call while topController_ is still the covered screen. It stays alive through that pointer until
// the slide ends, though its node lets go of it here.
void NavManager::saveCoveredScreen() {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        auto& node = **it;
        if (node.controller != topController_) continue;
        if (topController_->isSkipOnBack()) {
            // A reverse iterator's base() is one element past the one it refers to, so the next
            // iterator's base() is the node itself. The erase invalidates the iterators, which is
            // why the loop returns right after.
            stack_.erase(std::next(it).base());
        } else {
            node.viewState = topController_->encodeViewState();
            node.controller = nullptr;
        }
        return;
    }
}

// --- transitions -----------------------------------------------------------

void NavManager::beginTransition() {
    forcedTopViewValidation_ = true;
    transitioning_ = true;
    if (transitioningChanged_.created()) transitioningChanged_.get().emit();
    UIEngine::sharedEngine().lockForTransition(this);
}

// Picks the animations from pushing_ and kind_. One callback has to end the transition, and it
// hangs on the incoming view, the one a slide or a new cover is sure to move.
void NavManager::runTransition() {
    rendered_.disconnect();
    if (!transitioning_) return;
    if (kind_ == Kind::None) return endTransition();
    auto& engine = UIEngine::sharedEngine();
    const double w = engine.width(), h = engine.height();
    auto topView = topController_ ? topController_->view() : nullptr;
    auto previousView = previousController_ && previousController_->hasView() ? previousController_->view() : nullptr;
    auto tracker = life_.tracker();
    // The tracker expires with the manager, so a tween that completes after that does not touch
    // this. The second test ignores a completion when the transition is already over.
    auto done = [this, tracker] {
        if (!tracker.expired() && transitioning_) endTransition();
    };
    // Offsets are relative to the view's own place: with a width of 800 the covered view gets
    // \"-=400.000000\" and animates there, while the incoming view animates from \"+=800.000000\"
    // to where it already lies.
    auto relative = [](double d) { return (d < 0 ? "-=" : "+=") + std::to_string(std::abs(d)); };
    auto move = [&](const ::ui::view::ViewPtr& view, const char* axis, double by, bool from, bool last) {
        if (!view) return;
        platform::TweenVars vars{{axis, relative(by)}, {"delay", TRANSITION_DELAY}};
        if (last) vars.set("onComplete", platform::tweenCallback(done));
        auto animation = from ? ::ui::animation::UIAnimation::animateFrom(view, TRANSITION_DURATION, vars, false)
                              : ::ui::animation::UIAnimation::animateTo(view, TRANSITION_DURATION, vars, false);
        animations_.push_back(animation);
    };
    if (pushing_ && kind_ == Kind::Navigation) {
        move(previousView, "x", -w / 2, false, false);
        move(topView, "x", w, true, true);
    } else if (pushing_) {
        move(topView, "y", h, true, true);
    } else if (kind_ == Kind::Navigation) {
        move(previousView, "x", w, false, false);
        move(topView, "x", -w / 2, true, true);
    } else {
        // Leaving a modal screen moves just the old view down. The revealed view stands still and
        // has no tween to carry the callback, so a delayed call of 0.35 + 0.01 = 0.36 s ends the
        // transition.
        move(previousView, "y", h, false, false);
        delayedEnd_ = ::ui::animation::UIAnimation::delayedCall(TRANSITION_DURATION + TRANSITION_DELAY,
                                                                 platform::tweenCallback(done));
    }
    // Without an incoming view no tween carries the callback, and the lock would stay held.
    if (!topView && !delayedEnd_) endTransition();
}

void NavManager::completeTransition() {
    if (!transitioning_) return;
    rendered_.disconnect();
    // The list is taken out first because completing the incoming view's tween calls
    // endTransition, which clears animations_ during this loop.
    auto animations = std::move(animations_);
    animations_.clear();
    for (const auto& a : animations)
        if (a) a->complete();  // the incoming view's completion ends the transition
    if (delayedEnd_) {
        delayedEnd_->kill();
        delayedEnd_ = nullptr;
    }
    // Reached when no tween ended it: the first render had not come yet, or the end hung on the
    // delayed call just killed.
    if (transitioning_) endTransition();
}

void NavManager::endTransition() {
    // Copied because disposePrevious_ is reset below, before the roots are trimmed.
    const bool coveredBySlide = disposePrevious_;
    UIEngine::sharedEngine().unlockTransition(this);
    rendered_.disconnect();
    animations_.clear();
    if (delayedEnd_) {
        delayedEnd_->kill();
        delayedEnd_ = nullptr;
    }
    // The previous root chain goes at the end of the new chain's first slide
    // push, and also at the end of a first push over nothing at all (a root
    // that made another current before it showed a screen would stay for ever).
    const bool overNothing = !previousController_;
    if (disposePrevious_) {
        disposePrevious_ = false;
        auto previous = previousController_;
        previousController_ = nullptr;
        disposeController(previous);
    }
    if ((coveredBySlide || overNothing) && pushing_ && activeProcess_ && !activeProcess_->isPresented())
        trimPreviousRoots();
    previousController_ = nullptr;
    hasTopView_ = true;
    // The transition is over before the top screen is enabled: a screen whose
    // enabling navigates at once begins a transition of its own, which then
    // ends (and enables its screen) as any other.
    const bool validate = forcedTopViewValidation_;
    forcedTopViewValidation_ = false;
    transitioning_ = false;
    // A screen whose view could not be made (its push threw) is never
    // enabled: it has no content to work on.
    if (validate && topController_ && topController_->hasView()) {
        auto top = topController_;
        top->setViewActive(true);
        bool wasEnabled = top->isEnabled();
        top->setEnabled(true);
        if (!wasEnabled) common::util::logging::Log::i("screen enabled: " + top->className(), "NavManager");
        // Enabling the screen has begun another transition, whose own end will send the signal
        // and, if it is a pop, look at the stack.
        if (transitioning_) return;
    }
    if (transitioningChanged_.created()) transitioningChanged_.get().emit();
    if (!pushing_) reexamineStack();
}

void NavManager::disposeController(const NavViewControllerPtr& controller) {
    if (!controller) return;
    controller->dispose();
    // The flow's link is cleared only if it still names this screen; after a push within one flow
    // it may already name the newer screen, which must stay.
    if (auto process = controller->navProcess(); process && process->topController() == controller)
        process->setTopController(nullptr);
}

// Removes nodes from the bottom until the current root's first node. With [old, A, new, B] and new
// as current, old and A go and [new, B] stays. Screen nodes are simply dropped; the flow's own
// node is where its top screen is disposed and the flow terminated.
void NavManager::trimPreviousRoots() {
    bool terminated = false;
    while (!stack_.empty() && stack_.front()->process != currentProcess_) {
        auto node = stack_.front();
        stack_.erase(stack_.begin());
        if (!node->isProcessNode()) continue;
        if (auto top = node->process->topController()) {
            if (top != topController_) disposeController(top);
            node->process->setTopController(nullptr);
        }
        node->process->terminate();
        terminated = true;
    }
    if (terminated && !stack_.empty()) stack_.back()->prevAspectRatio = UIEngine::sharedEngine().aspectRatio();
}

// --- pop, finish, cancel ---------------------------------------------------

void NavManager::pop(NavProcess& process, bool animate) {
    completeTransition();
    checkActive(process);
    if (openAlert_) {
        if (animate) {
            openAlert_->dismiss();
        } else {
            removeAlert(true);
            reexamineStack();
        }
        return;
    }
    if (!topController_ || topController_->navProcess().get() != &process)
        throw std::logic_error("There is no controller to pop or it belongs to a diffrent process");
    popTopScreen();
}

// Finds the screen to reveal, ends flows that do not allow a return to them, and starts the
// reverse transition. For finish and cancel the leaving screen's node must already be off the
// stack, while topController_ still holds the screen.
void NavManager::popTopScreen() {
    const bool ending = finishing_ || cancelling_;
    if (stack_.empty()) throw std::logic_error("Cannot pop the last visible controller");
    // With four nodes a plain pop starts at index 2, under the leaving screen's own node; an
    // ending flow starts at 3, since takeNodesOff has removed that node.
    long i = static_cast<long>(stack_.size()) - (ending ? 1 : 2);
    NavNodePtr revealed;
    while (i >= 0) {
        auto node = stack_[i];
        if (node->isProcessNode()) {
            --i;
            continue;
        }
        auto& p = node->process;
        // A flow that forbids return is still accepted if it is the active one, or if a presented
        // flow is being left, since its screen was merely underneath.
        if (p->allowReturn() || p == activeProcess_ || (activeProcess_ && activeProcess_->isPresented())) {
            revealed = node;
            break;
        }
        // A flow that may not be returned to goes with its screens below here.
        auto gone = p;
        // Takes off the unbroken run of this flow's nodes, its process node included. These lie
        // below the leaving screen's node, which therefore stays last for the pop_back further
        // down.
        while (i >= 0 && stack_[i]->process == gone) {
            if (auto& live = stack_[i]->controller; live && live != topController_) {
                live->setEnabled(false);
                disposeController(live);
            }
            stack_.erase(stack_.begin() + i);
            --i;
        }
        gone->terminate();
    }
    if (!revealed) throw std::logic_error("Cannot pop the last visible controller");
    if (!ending) stack_.pop_back();
    pushing_ = false;
    auto popped = topController_;
    popped->setViewActive(false);
    popped->setEnabled(false);
    previousController_ = popped;
    disposePrevious_ = true;
    auto& engine = UIEngine::sharedEngine();
    if (!popped->isPresentedController()) engine.setAspectRatio(revealed->prevAspectRatio);
    // An empty controller means the screen was slid over and disposed, so the flow rebuilds it
    // from the class name and saved state. A screen under a modal flow is still alive and is used
    // as it is.
    if (!revealed->controller) {
        revealed->controller = revealed->process->restoreTopController(revealed->controllerClass, revealed->viewState);
        revealed->viewState = nullptr;
    }
    topController_ = revealed->controller;
    kind_ = transitionKind(topController_.get(), popped.get());
    beginTransition();
    const auto& view = topController_->view();
    // A rebuilt view goes in at the index of the last content view, under the leaving one: with
    // one view present that is 0. A view still on display gives no first render to wait for, so
    // its transition runs directly.
    if (!view->parent()) {
        rendered_ = platform::ScopedConnection(view->displayRendered().connectOnce([this](::ui::view::View*) { runTransition(); }));
        unsigned count = engine.numContentViews();
        engine.addContentViewAt(view, count > 0 ? static_cast<int>(count) - 1 : 0);
    } else {
        runTransition();
    }
}

// Ends the flow that the last pop left behind. Popping B from [root, A, child, B] leaves [root, A,
// child] with A on top and child active; with no finish or cancel under way this counts as a
// cancel, child's node goes and root becomes active.
void NavManager::reexamineStack() {
    if (!topController_ || stack_.empty()) return;
    if (activeProcess_ && topController_->navProcess() == activeProcess_) return;
    auto leaving = activeProcess_;
    if (!finishing_ && !cancelling_) {
        if (stack_.back()->process == leaving) {
            cancelling_ = true;
            stack_.pop_back();
        }
        topController_->setNoTransition(false);
    }
    if (stack_.empty()) return;
    activeProcess_ = stack_.back()->process;
    if (!leaving) return;
    if (cancelling_) {
        // The flag is cleared and activeProcess_ already moved on before the hooks run, so a
        // listener can navigate from the flow now active.
        cancelling_ = false;
        unlinkPresented(*leaving);
        leaving->notifyCancelled();
        leaving->terminate();
        if (leaving == currentProcess_) currentProcess_ = activeProcess_;
    } else if (finishing_) {
        finishing_ = false;
        unlinkPresented(*leaving);
        leaving->notifyFinished();
        leaving->terminate();
    }
}

// Has to run before the flow is notified, as the cut link is what keeps the parent out of a
// presented flow's end. For a flow that is not the newest presented one it does nothing.
void NavManager::unlinkPresented(NavProcess& process) {
    if (presentedProcess_.get() != &process) return;
    process.cutParentLink();
    if (presentationStack_.empty()) {
        presentedProcess_ = nullptr;
    } else {
        presentedProcess_ = presentationStack_.back();
        presentationStack_.pop_back();
    }
}

// A root flow is only notified and stays where it is. A presented flow with its screen on top is
// notified when the closing transition ends, one without a screen at once. A pushed flow hands
// activity to its parent without a transition.
void NavManager::finish(NavProcess& process) {
    completeTransition();
    checkActive(process);
    removeAlert(true);
    auto self = process.shared_from_this();
    if (!process.parentProcess()) {
        process.notifyFinished();
        return;
    }
    if (process.isPresented()) {
        if (takeNodesOff(process)) {
            finishing_ = true;
            popTopScreen();
            return;
        }
        activeProcess_ = stack_.empty() ? nullptr : stack_.back()->process;
        unlinkPresented(process);
        process.notifyFinished();
        process.terminate();
        return;
    }
    // A flow that allows return keeps its nodes, so back can reach its screens later; a bare one
    // has only its process node on top and nothing to return to. When nodes are dropped, the top
    // screen stays visible without a node until the next slide push disposes it.
    const bool bare = !stack_.empty() && stack_.back()->isProcessNode() && stack_.back()->process.get() == &process;
    const bool drop = !process.allowReturn() || bare;
    if (drop) takeNodesOff(process);
    activeProcess_ = process.parentProcess()->shared_from_this();
    process.notifyFinished();
    if (drop) process.terminate();
}

void NavManager::cancel(NavProcess& process) {
    completeTransition();
    checkActive(process);
    removeAlert(true);
    auto self = process.shared_from_this();
    if (takeNodesOff(process)) {
        cancelling_ = true;
        popTopScreen();
        return;
    }
    activeProcess_ = stack_.empty() ? nullptr : stack_.back()->process;
    // The new current flow is the root of whichever flow is now on top, found by climbing the
    // parent links.
    if (self == currentProcess_) {
        currentProcess_ = activeProcess_;
        while (currentProcess_ && currentProcess_->parentProcess())
            currentProcess_ = currentProcess_->parentProcess()->shared_from_this();
    }
    unlinkPresented(process);
    process.notifyCancelled();
    process.terminate();
}

// Unwinds the stack down to and including the flow's own node, terminating flows stacked above it.
// The top screen is neither disposed nor disabled, because it must still animate away; true tells
// the caller to do that through popTopScreen.
bool NavManager::takeNodesOff(NavProcess& process) {
    auto own = std::find_if(stack_.begin(), stack_.end(), [&](const NavNodePtr& n) {
        return n->isProcessNode() && n->process.get() == &process;
    });
    // Without this check a flow that is not on the stack would empty it.
    if (own == stack_.end()) return false;
    bool tookTop = false;
    while (!stack_.empty()) {
        auto node = stack_.back();
        stack_.pop_back();
        if (node->isProcessNode()) {
            if (node->process.get() == &process) break;
            node->process->terminate();
            continue;
        }
        if (!node->controller) continue;
        if (node->controller == topController_) {
            tookTop = true;
            continue;
        }
        node->controller->setViewActive(false);
        node->controller->setEnabled(false);
        disposeController(node->controller);
    }
    return tookTop;
}

void NavManager::removeAlert(bool updating) {
    if (!openAlert_) return;
    auto alert = std::move(openAlert_);
    openAlert_ = nullptr;
    alert->remove();
    // The alert may have been its flow's top controller. That role returns to the screen beneath
    // if it belongs to the same flow, otherwise to none; push passes false and leaves it alone.
    if (!updating) return;
    if (auto process = alert->navProcess()) {
        bool same = topController_ && topController_->navProcess() == process;
        process->setTopController(same ? topController_ : nullptr);
    }
}

// --- top view and keys -----------------------------------------------------

void NavManager::onTopViewChanged(::ui::view::View* view) {
    if ((transitioning_ || !topController_) && !forcedTopViewValidation_) return;
    if (!topController_) return;
    auto top = topController_;
    if (top->hasView() && top->view().get() == view) {
        hasTopView_ = true;
        top->setViewActive(true);
    } else if (hasTopView_) {
        // hasTopView_ remembers that the screen has lost the top, so further views opening above
        // it do not deactivate it again.
        hasTopView_ = false;
        top->setViewActive(false);
    }
}

void NavManager::registerBackKeykHandler(const mobile::ui::dialogues::BackKeyHandler& handler) {
    if (backKey_ == 0 || !handler) return;
    // Registering a handler twice keeps its first position; it does not become the newest.
    if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) handlers_.push_back(handler);
}

void NavManager::unregisterBackKeykHandler(const mobile::ui::dialogues::BackKeyHandler& handler) {
    if (backKey_ == 0) return;
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

bool NavManager::handleKeyDown(std::uint32_t keyCode) {
    if (backKey_ == 0) return true;
    if (UIEngine::sharedEngine().isRunningTransitions()) return false;
    if (keyCode != backKey_) return true;
    // On the desktop the back key is the left arrow, which moves a text cursor.
    if (backKey_ == DESKTOP_BACK_KEY && platform::StageTextManager::focused()) return true;
    if (handlers_.empty()) return true;
    // A copy is called, since the handler may change handlers_ while it runs.
    auto handler = handlers_.back();
    (*handler)();
    return false;
}

void NavManager::onKeyDown(platform::Event& event) {
    auto* key = dynamic_cast<platform::KeyboardEvent*>(&event);
    if (!key || handleKeyDown(key->keyCode())) return;
    event.preventDefault();
    event.stopPropagation();
}

// --- disposal --------------------------------------------------------------

void NavManager::dispose() {
    if (disposed_) return;
    disposed_ = true;
    keyListener_ = {};
    handlers_.clear();
    rendered_.disconnect();
    // Killed rather than completed, so that no completion ends the transition and enables a screen
    // during the teardown.
    for (const auto& a : animations_)
        if (a) a->kill();
    animations_.clear();
    if (delayedEnd_) delayedEnd_->kill();
    delayedEnd_ = nullptr;
    transitioning_ = false;
    UIEngine::sharedEngine().unlockTransition(this);
    if (openAlert_) std::exchange(openAlert_, nullptr)->remove();
    // The stack is emptied before the hooks run and then walked from the top down, so they cannot
    // alter the list being walked.
    auto stack = std::move(stack_);
    stack_.clear();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        auto& node = **it;
        if (node.controller) {
            node.controller->setViewActive(false);
            node.controller->setEnabled(false);
            node.controller->dispose();
        } else if (node.isProcessNode()) {
            if (auto top = node.process->topController()) top->dispose();
            node.process->setTopController(nullptr);
            node.process->terminate();
        }
    }
    // These two can hold a screen that no node names: one being slid over, or the last screen of a
    // finished flow whose nodes were dropped.
    for (auto* c : {&topController_, &previousController_})
        if (*c) std::exchange(*c, nullptr)->dispose();
    activeProcess_ = currentProcess_ = presentedProcess_ = nullptr;
    presentationStack_.clear();
}

}  // namespace mobile::module::navigation
