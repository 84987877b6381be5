#pragma once

#include <memory>

#include "mobile/module/navigation/NavProcess.h"

namespace mobile::module::navigation {

// The process of a nested child screen: it turns the child's two requests
// into childRequestedContinueWithData / childRequestedNavigateBack of the
// parent screen. Made by the parent screen with a plain constructor, never
// on the manager's stack and never active, so any other navigation through
// it fails with the active-process error.
class ControllerWrapperProcess : public NavProcess {
public:
    BRISOLA_NAV_CLASS(ControllerWrapperProcess, NavProcess)

    // Sets the child's process to this one (presented) and copies the
    // injector, manager and properties of the parent's process.
    ControllerWrapperProcess(NavViewController& parent, const std::shared_ptr<NavViewController>& child);
    static std::shared_ptr<ControllerWrapperProcess> wrap(NavViewController& parent,
                                                          const std::shared_ptr<NavViewController>& child);

    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override;
    const std::shared_ptr<NavViewController>& child() const { return child_; }

private:
    NavViewController* parentController_;
    std::shared_ptr<NavViewController> child_;
};

// The one-screen process behind NavManager::presentController: it pushes
// the screen (animated, kept on back) and pops on back.
class NavPresentationProcess : public NavProcess {
public:
    BRISOLA_NAV_CLASS(NavPresentationProcess, NavProcess)
    using NavProcess::NavProcess;

    void presentController(const ControllerClass& controllerClass) { push(controllerClass); }
    void navigateBack() override { pop(); }
};

}  // namespace mobile::module::navigation
