/*
 * Keeps a screen's active and enabled states and passes each change to its nested children before
 * running its own hooks. Every adopted navigation child gets a wrapper process, through which it
 * stays tied to this screen, and its requests end up at this screen's flow. A child added late is
 * brought to the current state by updateController, at once or after its first render.
 */
#include "mobile/module/navigation/NavViewController.h"

#include <algorithm>

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/module/navigation/ControllerWrapperProcess.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "platform/framework/Injector.h"

namespace mobile::module::navigation {

// The back key handler is one shared object, so the same pointer serves to register and to
// unregister it.
NavViewController::NavViewController(platform::Injector& injector)
    : ViewController(injector),
      navManager(injector.tryGet<NavManager>()),
      appProperties(injector.tryGet<service::local::ApplicationProperties>()),
      stock(injector.tryGet<model::Stock>()),
      cart(injector.tryGet<model::ShoppingCart>()),
      commProxy(injector.tryGet<mobile::ui::dialogues::CommunicationProxy>()),
      backKeyHandler_(std::make_shared<std::function<void()>>([this] { onBackKeyPressed(); })) {}

NavViewController::~NavViewController() = default;

bool NavViewController::isKindOf(std::string_view className) const {
    return className == className_ || className == CLASS_NAME;
}

void NavViewController::setNavProcess(const std::shared_ptr<NavProcess>& process, bool isPresented) {
    // Held weakly, so a screen does not keep its flow alive while the flow holds the screen as its
    // top.
    navProcess_ = process;
    presented_ = isPresented;
}

void NavViewController::setViewActive(bool isActive) {
    if (active_ == isActive) return;
    active_ = isActive;
    // Loops over a copy, because a child's hook may add or remove children and so change the
    // vector.
    for (const auto& wrapper : std::vector(wrappedChildren_)) wrapper->child()->setViewActive(isActive);
    if (isActive) viewBecameActive();
    else viewBecameInactive();
}

void NavViewController::setEnabled(bool isEnabled) {
    // A repeated call stops here, so enableController() does not map its listeners twice.
    if (enabled_ == isEnabled) return;
    enabled_ = isEnabled;
    for (const auto& wrapper : std::vector(wrappedChildren_)) wrapper->child()->setEnabled(isEnabled);
    if (isEnabled) {
        if (navManager && navManager->canNavigateBack() && !isNestedModeEnabled())
            navManager->registerBackKeykHandler(backKeyHandler_);
        enableController();
    } else {
        // canNavigateBack() is not asked here, since its answer may have changed since the screen
        // was enabled.
        if (navManager && !isNestedModeEnabled()) navManager->unregisterBackKeykHandler(backKeyHandler_);
        disableController();
        eventMap().unmapListeners();
    }
}

void NavViewController::adoptController(const mobile::ui::controller::ViewControllerPtr& child) {
    ViewController::adoptController(child);
    if (auto nav = std::dynamic_pointer_cast<NavViewController>(child))
        wrappedChildren_.push_back(ControllerWrapperProcess::wrap(*this, nav));
}

void NavViewController::removeController(const mobile::ui::controller::ViewControllerPtr& controller) {
    auto nav = std::dynamic_pointer_cast<NavViewController>(controller);
    if (!nav) return ViewController::removeController(controller);
    if (wrappedChildren_.empty()) return;
    // Searches from the newest child backwards.
    auto found = std::find_if(wrappedChildren_.rbegin(), wrappedChildren_.rend(),
                              [&](const auto& w) { return w->child() == nav; });
    if (found == wrappedChildren_.rend()) return;
    // The child goes inactive and disabled while still adopted, so its hooks run before the base
    // class removes it.
    nav->setViewActive(false);
    nav->setEnabled(false);
    // Turns the reverse iterator into a forward one on the same element: for the last of three,
    // found.base() is the end, and std::next(found).base() is index 2.
    wrappedChildren_.erase(std::next(found).base());
    ViewController::removeController(controller);
}

void NavViewController::updateController(const std::shared_ptr<NavViewController>& child) {
    if (!child) return;
    auto bring = [this](NavViewController& c) {
        // If this screen is not yet both enabled and active, nothing happens now; its own later
        // state changes reach the child through the wrapped list.
        if (!enabled_ || !active_) return;
        c.setViewActive(true);
        c.setEnabled(true);
    };
    if (child->hasView() && child->view()->renderedView()) return bring(*child);
    // The pending connection must not keep the child alive, and a child removed before it renders
    // is left alone even if something else still holds it.
    std::weak_ptr<NavViewController> weak = child;
    childRenders_.emplace_back(child->view()->displayRendered().connectOnce([this, weak, bring](::ui::view::View*) {
        auto c = weak.lock();
        if (!c) return;
        bool wrapped = std::any_of(wrappedChildren_.begin(), wrappedChildren_.end(),
                                   [&](const auto& w) { return w->child() == c; });
        if (wrapped) bring(*c);
    }));
}

void NavViewController::childRequestedContinueWithData(NavViewController&, const ::ui::view::AdapterItem& data) {
    if (auto process = navProcess()) process->continueWithData(data);
}

void NavViewController::childRequestedNavigateBack(NavViewController&) {
    if (auto process = navProcess()) process->navigateBack();
}

}  // namespace mobile::module::navigation
