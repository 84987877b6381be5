/*
 * Ties a child screen to its enclosing screen through a process: wrap builds that process and
 * installs it in the child, and the requests it then receives are passed on with the child named
 * as sender.
 */
#include "mobile/module/navigation/ControllerWrapperProcess.h"

#include "mobile/module/navigation/NavViewController.h"

namespace mobile::module::navigation {

namespace {
// The reference outlives the local pointer, so the parent must go on holding its process while the
// base constructor reads from it.
NavProcess& processOf(NavViewController& parent) {
    auto process = parent.navProcess();
    if (!process) throw std::logic_error("A nested screen needs a parent screen with a process");
    return *process;
}
}  // namespace

ControllerWrapperProcess::ControllerWrapperProcess(NavViewController& parent,
                                                   const std::shared_ptr<NavViewController>& child)
    : NavProcess(WrapperTag{}, processOf(parent)), parentController_(&parent), child_(child) {
    setClassName(CLASS_NAME);
}

std::shared_ptr<ControllerWrapperProcess> ControllerWrapperProcess::wrap(NavViewController& parent,
                                                                         const std::shared_ptr<NavViewController>& child) {
    auto wrapper = std::make_shared<ControllerWrapperProcess>(parent, child);
    child->setNavProcess(wrapper, true);
    return wrapper;
}

void ControllerWrapperProcess::continueWithData(const NavData& data) {
    // The parent is held by plain pointer and must still exist whenever a request comes through.
    parentController_->childRequestedContinueWithData(*child_, data);
}

void ControllerWrapperProcess::navigateBack() { parentController_->childRequestedNavigateBack(*child_); }

}  // namespace mobile::module::navigation
