#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "mobile/module/navigation/INavProcessDelegate.h"
#include "mobile/module/navigation/NavClass.h"
#include "platform/framework/Actor.h"
#include "platform/framework/EventMap.h"
#include "platform/core/Value.h"
#include "ui/view/AdapterItem.h"

namespace platform {
class Injector;
}
namespace mobile::service::local {
class ApplicationProperties;
}
namespace mobile::ui::dialogues {
class AlertDialogue;
}

namespace mobile::module::navigation {

class NavManager;
class NavViewController;
class AlertWrapperController;
using NavViewControllerPtr = std::shared_ptr<NavViewController>;

// What a screen hands its flow: a record, a locale-key token, a form, none.
using NavData = ::ui::view::AdapterItem;

// A user flow: a long-lived object that decides which screen comes next.
// Screens report only continueWithData(data) and navigateBack(); the flow
// answers with push, presentAlert, pop, pushProcess, presentProcess, finish
// and cancel. Flows are made by the NavManager through the injector, under
// their class names (mapProcess in NavRegistry.h), never constructed by hand.
//
// Rules a flow relies on:
// - Only the active process may navigate; any other call throws
//   std::logic_error "Navigation not allowed. Active process is [a],
//   invalid [b]". continueWithData and navigateBack are not checked: a flow
//   tests topController() for the screen it expects and ignores the rest.
// - Hooks (onNavControllerCreated, onChildProcess..., onProcessTerminated)
//   run synchronously inside the manager's operations and may navigate at
//   once: the process they run in is already the active one.
// - The screens belong to the manager's stack; topController() is only a
//   reference, cleared when the manager disposes that screen.
// - Endings: finish of a root process changes nothing; a pushed child that
//   finishes while allowing return keeps its screens for back navigation; a
//   presented child reports after its cover slid down; a flow left by back
//   out of its first screen is cancelled. A child reports to its parent's
//   hooks; a flow presented by the manager reports to its delegate only.
class NavProcess : public platform::Actor, public std::enable_shared_from_this<NavProcess> {
public:
    explicit NavProcess(platform::Injector& injector);
    ~NavProcess() override;
    NavProcess(const NavProcess&) = delete;
    NavProcess& operator=(const NavProcess&) = delete;

    static constexpr const char* CLASS_NAME = "NavProcess";
    // True for the class it was made under and the classes it declares.
    virtual bool isKindOf(std::string_view className) const;
    const std::string& className() const { return className_; }
    // "[class]", the text form used in errors.
    std::string toString() const;

    // Called once by the manager, after creation, linking and activation.
    virtual void start() {}
    // A screen's request to go on; empty in the base.
    virtual void continueWithData(const NavData& data = {}) { (void)data; }
    // A screen's request to go back; a flow that does nothing here has no back.
    virtual void navigateBack() {}
    // Ends the flow as cancelled.
    void cancel();

    // Whether this flow's screens may be returned to once it is no longer active.
    virtual bool allowReturn() const { return true; }
    bool isPresented() const { return presented_; }
    const NavViewControllerPtr& topController() const { return topController_; }
    NavProcess* parentProcess() const { return parent_.lock().get(); }

    // --- reserved to the navigation component --------------------------------
    void setTopController(NavViewControllerPtr controller) { topController_ = std::move(controller); }
    void setPresented(bool presented) { presented_ = presented; }
    void setParent(const std::shared_ptr<NavProcess>& parent) { parent_ = parent; }
    void cutParentLink() { parent_.reset(); }
    void setDelegate(INavProcessDelegatePtr delegate) { delegate_ = std::move(delegate); }
    const INavProcessDelegatePtr& delegate() const { return delegate_; }
    void setClassName(std::string name) { className_ = std::move(name); }
    // Leave negotiation: true, false, or unanswered when the hook waits.
    void leave();
    void notifyFinished();
    void notifyCancelled();
    // onProcessTerminated, then every listener of the event map goes.
    void terminate();
    bool isTerminated() const { return terminated_; }
    void alertWrapperDismissed();
    NavViewControllerPtr restoreTopController(const ControllerClass& controllerClass, const platform::Value& viewState);
    NavManager& navManager() const { return *navManager_; }

protected:
    // Creates a screen (its mapping under the class name) and pushes it.
    // skipOnBack: dropped from the history when a later screen slides over it.
    virtual NavViewControllerPtr push(const ControllerClass& controllerClass, bool animate = true,
                                      bool skipOnBack = false);
    // Creates a screen and shows it inside an alert (nested, presented).
    virtual std::shared_ptr<mobile::ui::dialogues::AlertDialogue> presentAlert(const ControllerClass& controllerClass);
    // Takes this flow's top screen away, or closes its open alert.
    void pop(bool animate = true);
    void finish();
    std::shared_ptr<NavProcess> pushProcess(const ProcessClass& processClass);
    std::shared_ptr<NavProcess> presentProcess(const ProcessClass& processClass);
    // The answer to a leave request (onLeaveProcessRequested).
    void notifyLeaveRequestResult(bool isAllowed);

    // --- hooks -------------------------------------------------------------
    virtual void onNavControllerCreated(NavViewController& controller, bool isNavBack) {
        (void)controller;
        (void)isNavBack;
    }
    virtual void onLeaveProcessRequested() { notifyLeaveRequestResult(true); }
    virtual void onChildProcessCreated(NavProcess& process) { (void)process; }
    virtual void onChildProcessFinished(NavProcess& process) { (void)process; }
    virtual void onChildProcessCancelled(NavProcess& process) { (void)process; }
    virtual void onProcessTerminated() {}

    platform::EventMap& eventMap() { return eventMap_; }
    platform::Injector& injector() const { return *injector_; }
    std::shared_ptr<service::local::ApplicationProperties> appProperties;

private:
    friend class ControllerWrapperProcess;
    // The wrapper's own constructor: the parent controller's process gives
    // the injector, manager and properties.
    struct WrapperTag {};
    NavProcess(WrapperTag, NavProcess& from);

    NavViewControllerPtr createController(const ControllerClass& controllerClass);
    std::shared_ptr<NavProcess> addChild(const ProcessClass& processClass, bool presenting);
    void checkActive() const;

    platform::Injector* injector_;
    std::shared_ptr<NavManager> navManager_;
    std::string className_ = CLASS_NAME;
    bool presented_ = false;
    bool leaveBlocked_ = false;
    std::optional<bool> leaveAnswer_;
    bool terminated_ = false;
    NavViewControllerPtr topController_;
    std::weak_ptr<NavProcess> parent_;
    INavProcessDelegatePtr delegate_;
    platform::EventMap eventMap_;
};

using NavProcessPtr = std::shared_ptr<NavProcess>;

}  // namespace mobile::module::navigation
