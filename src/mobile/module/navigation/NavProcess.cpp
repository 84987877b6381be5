/*
 * Carries out a flow's navigation by making screens and child flows and passing the stack work to
 * the shared manager. A push runs in a fixed order: activity check, creation through the injector,
 * linking to this flow, the creation hook, then the manager. Endings travel the other way: the
 * manager's notify calls reach the delegate first and then the parent's hook. Leave requests climb
 * from a pushed flow to its parent until one refuses or the chain ends.
 */
#include "mobile/module/navigation/NavProcess.h"

#include <stdexcept>

#include "mobile/module/navigation/AlertWrapperController.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavViewController.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "platform/framework/Injector.h"

namespace mobile::module::navigation {

NavProcess::NavProcess(platform::Injector& injector)
    : Actor(injector),
      appProperties(injector.tryGet<service::local::ApplicationProperties>()),
      injector_(&injector),
      navManager_(injector.get<NavManager>()) {}

// The Actor base is built without an injector here, so the bus has to be copied from the process
// being wrapped.
NavProcess::NavProcess(WrapperTag, NavProcess& from)
    : appProperties(from.appProperties), injector_(from.injector_), navManager_(from.navManager_) {
    bus_ = from.bus_;
}

NavProcess::~NavProcess() = default;

// A flow made under "HomeProcess" answers true to "HomeProcess" and to "NavProcess"; other names
// need an override.
bool NavProcess::isKindOf(std::string_view className) const {
    return className == className_ || className == CLASS_NAME;
}

std::string NavProcess::toString() const { return className_; }

void NavProcess::checkActive() const { navManager_->checkActive(*this); }

// --- screens ---------------------------------------------------------------

NavViewControllerPtr NavProcess::createController(const ControllerClass& controllerClass) {
    NavViewControllerPtr controller;
    try {
        controller = injector_->tryGet<NavViewController>(controllerClass);
    } catch (const std::exception& e) {
        // Both failures leave as std::logic_error naming the screen. Callers set topController_
        // only after this method returns, so a failed creation leaves the previous top in place.
        throw std::logic_error("Cannot create the screen " + controllerClass + ": " + e.what());
    }
    if (!controller) throw std::logic_error("Cannot create the screen " + controllerClass + ": nothing is mapped under it");
    controller->setClassName(controllerClass);
    return controller;
}

namespace {
// A flow pushed inside a presented one counts as presented too: if A presents B and B pushes C,
// the walk from C finds B and returns true.
bool presentedChain(const NavProcess* process) {
    for (; process; process = process->parentProcess())
        if (process->isPresented()) return true;
    return false;
}
}  // namespace

NavViewControllerPtr NavProcess::push(const ControllerClass& controllerClass, bool animate, bool skipOnBack) {
    checkActive();
    auto controller = createController(controllerClass);
    // Set before the hook runs, so onNavControllerCreated already sees the new screen as
    // topController().
    topController_ = controller;
    if (skipOnBack) controller->markSkipOnBack();
    controller->setNavProcess(shared_from_this(), presentedChain(this));
    onNavControllerCreated(*controller, false);
    navManager_->push(controller, controllerClass, animate);
    return controller;
}

std::shared_ptr<mobile::ui::dialogues::AlertDialogue> NavProcess::presentAlert(const ControllerClass& controllerClass) {
    checkActive();
    auto controller = createController(controllerClass);
    topController_ = controller;
    controller->setNavProcess(shared_from_this(), true);
    // A nested screen does not register the back key when it is enabled, see
    // NavViewController::setEnabled.
    controller->enableNestedMode();
    onNavControllerCreated(*controller, false);
    auto wrapper = std::make_shared<AlertWrapperController>(controller);
    wrapper->markSkipOnBack();
    wrapper->setNavProcess(shared_from_this(), true);
    // The manager gets the wrapper, while topController_ was set to the inner screen, the one the
    // flow asked for and tests against.
    navManager_->push(wrapper, controllerClass, true);
    return wrapper->show();
}

void NavProcess::pop(bool animate) { navManager_->pop(*this, animate); }
void NavProcess::finish() { navManager_->finish(*this); }
void NavProcess::cancel() { navManager_->cancel(*this); }
void NavProcess::alertWrapperDismissed() { navManager_->pop(*this, false); }

NavViewControllerPtr NavProcess::restoreTopController(const ControllerClass& controllerClass,
                                                      const platform::Value& viewState) {
    auto controller = createController(controllerClass);
    topController_ = controller;
    controller->setNavProcess(shared_from_this(), presentedChain(this));
    onNavControllerCreated(*controller, true);
    // The view must exist before the saved state is applied to it.
    controller->view();
    if (!viewState.isNullish()) controller->restoreViewState(viewState);
    return controller;
}

// --- child processes -------------------------------------------------------

std::shared_ptr<NavProcess> NavProcess::addChild(const ProcessClass& processClass, bool presenting) {
    auto child = navManager_->addProcess(shared_from_this(), processClass, presenting);
    onChildProcessCreated(*child);
    // start() comes after the parent's hook, so the parent can set the child up before it opens
    // its first screen.
    child->start();
    return child;
}

std::shared_ptr<NavProcess> NavProcess::pushProcess(const ProcessClass& processClass) {
    return addChild(processClass, false);
}

std::shared_ptr<NavProcess> NavProcess::presentProcess(const ProcessClass& processClass) {
    return addChild(processClass, true);
}

// --- leaving and endings ---------------------------------------------------

void NavProcess::leave() {
    // Keeps this flow alive should a callback drop the last other reference to it.
    auto self = shared_from_this();
    // While this flag is up, an answer given inside the hook is stored instead of sent, and the
    // last one counts. That lets this method ask the parent before the manager hears anything.
    leaveBlocked_ = true;
    leaveAnswer_.reset();
    onLeaveProcessRequested();
    leaveBlocked_ = false;
    if (!leaveAnswer_) return;  // answered later, straight to the manager
    bool allowed = *leaveAnswer_;
    leaveAnswer_.reset();
    if (!allowed) return navManager_->leaveResult(false);
    auto parent = parent_.lock();
    // With A pushing B and B pushing C, a yes from C asks B, then A, and only A's yes reports
    // true. A presented flow ends the climb, so its parent is not asked.
    if (parent && !presented_) parent->leave();
    else navManager_->leaveResult(true);
}

void NavProcess::notifyLeaveRequestResult(bool isAllowed) {
    if (leaveBlocked_) {
        leaveAnswer_ = isAllowed;
        return;
    }
    navManager_->leaveResult(isAllowed);
}

void NavProcess::notifyFinished() {
    auto self = shared_from_this();
    // The local copy keeps the delegate alive during its own callback, even if terminate() clears
    // the member meanwhile.
    if (auto delegate = delegate_) delegate->processFinished(*this);
    if (auto parent = parent_.lock()) parent->onChildProcessFinished(*this);
}

void NavProcess::notifyCancelled() {
    auto self = shared_from_this();
    if (auto delegate = delegate_) delegate->processCancelled(*this);
    if (auto parent = parent_.lock()) parent->onChildProcessCancelled(*this);
}

void NavProcess::terminate() {
    if (terminated_) return;
    // Raised before the hook, so a terminate() called from within it returns at once.
    terminated_ = true;
    onProcessTerminated();
    eventMap_.unmapListeners();
    delegate_ = nullptr;
}

}  // namespace mobile::module::navigation
