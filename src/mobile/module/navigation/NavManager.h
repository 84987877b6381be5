#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "mobile/module/navigation/INavProcessDelegate.h"
#include "mobile/module/navigation/NavClass.h"
#include "mobile/module/navigation/NavNode.h"
#include "mobile/ui/dialogues/IBackKeyController.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "ui/view/ViewFwd.h"

namespace platform {
class Event;
class Injector;
class Tween;
}  // namespace platform
namespace ui::animation {
class UIAnimation;
}

namespace mobile::module::navigation {

class NavProcess;
class NavViewController;
class AlertWrapperController;
using NavProcessPtr = std::shared_ptr<NavProcess>;
using NavViewControllerPtr = std::shared_ptr<NavViewController>;

// The one owner of navigation: a stack of process nodes and the screens
// their flows pushed (bottom first), the active process, the slide and
// cover transitions, the disposal of screens another slid over (their view
// state kept in their node, re-created on back), top-view tracking and the
// hardware back key. Made by DoNavMappingCommand and injected as a value.
//
//   navManager->setCurrentProcess("HomeProcess", false);  // a new root flow
//   navManager->presentProcess("SettingProcess", this);   // modal, with a delegate
//   navManager->presentController("TermsController");     // one screen, modal
//
// Rules:
// - A push or pop holds the engine's transition lock (owner: the manager)
//   from its start until its end, at the first render of the incoming view
//   plus 0.35 s after 0.01 s; the end makes the top screen active and
//   enabled, disposes the screen slid over, and after a pop re-examines the
//   stack (which ends a flow left by back).
// - Navigation that code starts while a transition runs (a timer, a service
//   reply, a hook) first completes the running transition at once, end
//   steps included, then goes on, so no covered screen stays alive off the
//   stack and no lock stays held.
// - The previous root chain stays on the stack and on display until the new
//   root flow's first slide push ends; then it is terminated silently,
//   bottom first.
// - Keys: while any transition lock is held every key-down is swallowed;
//   the back key goes to the newest registered handler, and is left to the
//   platform without one. The desktop's back key is the left arrow, which
//   is left to a text entry that has the stage's focus.
// - Errors (std::logic_error) are programming faults of flows: "Navigation
//   not allowed. Active process is [a], invalid [b]", "There is no
//   controller to pop or it belongs to a diffrent process", "Cannot pop the
//   last visible controller".
// - dispose() (a software reset) disposes every screen and terminates every
//   flow without notice, releases the lock and the back key.
class NavManager : public mobile::ui::dialogues::IBackKeyController, public std::enable_shared_from_this<NavManager> {
public:
    static constexpr double TRANSITION_DURATION = 0.35;
    static constexpr double TRANSITION_DELAY = 0.01;
    static constexpr std::uint32_t ANDROID_BACK_KEY = 16777238;
    static constexpr std::uint32_t DESKTOP_BACK_KEY = 37;

    NavManager(platform::Injector& injector, std::uint32_t backKey);
    ~NavManager() override;
    NavManager(const NavManager&) = delete;
    NavManager& operator=(const NavManager&) = delete;

    void setCurrentProcess(const ProcessClass& processClass, bool animate = true, bool force = false);
    NavProcessPtr presentProcess(const ProcessClass& processClass, INavProcessDelegatePtr delegate = nullptr);
    void presentController(const ControllerClass& controllerClass);

    bool canNavigateBack() const;
    const NavProcessPtr& currentProcess() const { return currentProcess_; }
    const NavProcessPtr& activeProcess() const { return activeProcess_; }
    const NavViewControllerPtr& topController() const { return topController_; }
    bool isTransitioning() const { return transitioning_; }
    platform::Signal<>& transitioningChanged() { return transitioningChanged_.get(); }
    std::uint32_t backKey() const { return backKey_; }

    void registerBackKeykHandler(const mobile::ui::dialogues::BackKeyHandler& handler) override;
    void unregisterBackKeykHandler(const mobile::ui::dialogues::BackKeyHandler& handler) override;
    // What a key-down does (the stage's listener calls it); false when consumed.
    bool handleKeyDown(std::uint32_t keyCode);

    void dispose();
    bool isDisposed() const { return disposed_; }
    // Completes a running transition at once (tests, and code navigating mid-transition).
    void completeTransition();
    std::size_t stackSize() const { return stack_.size(); }
    const std::vector<NavNodePtr>& stack() const { return stack_; }

    // --- reserved to the navigation component --------------------------------
    NavProcessPtr addProcess(const NavProcessPtr& parent, const ProcessClass& processClass, bool presenting);
    void push(const NavViewControllerPtr& controller, const ControllerClass& controllerClass, bool animate);
    void pop(NavProcess& process, bool animate);
    void finish(NavProcess& process);
    void cancel(NavProcess& process);
    void leaveResult(bool allowed);
    void checkActive(const NavProcess& process) const;

private:
    enum class Kind { None = 0, Navigation = 1, Presentation = 2 };

    void startRoot(const ProcessClass& processClass);
    NavProcessPtr createProcess(const ProcessClass& processClass);
    Kind transitionKind(NavViewController* from, NavViewController* to) const;
    void saveCoveredScreen();
    void beginTransition();
    void runTransition();
    void endTransition();
    void popTopScreen();
    void reexamineStack();
    bool takeNodesOff(NavProcess& process);
    void removeAlert(bool updating);
    void unlinkPresented(NavProcess& process);
    void disposeController(const NavViewControllerPtr& controller);
    void terminateSilently(NavProcess& process);
    void trimPreviousRoots();
    void onTopViewChanged(::ui::view::View* view);
    void onKeyDown(platform::Event& event);
    void listenToKeys();
    NavNodePtr nodeOf(const NavViewController* controller) const;
    void addViewOnTop(const NavViewControllerPtr& controller);

    platform::Injector& injector_;
    std::vector<NavNodePtr> stack_;
    std::vector<NavProcessPtr> presentationStack_;
    NavProcessPtr currentProcess_;
    NavProcessPtr activeProcess_;
    NavProcessPtr presentedProcess_;
    NavViewControllerPtr topController_;
    NavViewControllerPtr previousController_;
    std::shared_ptr<AlertWrapperController> openAlert_;
    std::optional<ProcessClass> pendingProcess_;
    Kind kind_ = Kind::None;
    bool pushing_ = false;
    bool finishing_ = false;
    bool cancelling_ = false;
    bool disposePrevious_ = false;
    bool hasTopView_ = false;
    bool forcedTopViewValidation_ = false;
    bool transitioning_ = false;
    bool disposed_ = false;
    bool pendingRoot_ = false;
    std::uint32_t backKey_;
    std::vector<mobile::ui::dialogues::BackKeyHandler> handlers_;
    platform::LazySignal<> transitioningChanged_;
    platform::Subscription keyListener_;
    platform::ScopedConnection topViewChanged_;
    platform::ScopedConnection rendered_;
    std::vector<std::shared_ptr<::ui::animation::UIAnimation>> animations_;
    std::shared_ptr<platform::Tween> delayedEnd_;
    platform::Lifetime life_;
};

}  // namespace mobile::module::navigation
