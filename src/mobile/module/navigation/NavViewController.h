#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/module/navigation/NavClass.h"
#include "mobile/ui/controller/ViewController.h"
#include "mobile/ui/dialogues/IBackKeyController.h"
#include "platform/core/Signal.h"
#include "platform/core/Value.h"
#include "ui/view/AdapterItem.h"

namespace mobile::service::local {
class ApplicationProperties;
}
namespace mobile::model {
class ShoppingCart;
class Stock;
}  // namespace mobile::model


namespace mobile::ui::dialogues {
class CommunicationProxy;
}

namespace mobile::module::navigation {

class NavManager;
class NavProcess;
class ControllerWrapperProcess;

// The base of every screen under navigation. A flow creates it through the
// injector (under its class name), the manager builds its view, and at the
// end of its incoming transition makes it active and then enabled; it is
// made inactive while a dialogue or a cover is the topmost view, and at its
// end inactive, disabled and disposed (after its view state was saved in its
// stack entry when another screen slid over it).
//
// For subclasses:
// - enableController(): the screen becomes usable (map listeners with
//   eventMap(), start timers and loading); disableController(): it stops.
//   Disabling removes every listener of the event map after
//   disableController(), so listeners a screen needs while enabled are
//   mapped in enableController().
// - encodeViewState()/restoreViewState(): small plain values (scroll
//   positions, a search text) kept while the screen is disposed; a screen
//   re-created by back navigation gets them after its view was built.
// - preventNavReturn(): dropped from the history when the next screen slides over.
// - A screen talks to its flow through navProcess()->continueWithData(data)
//   and navigateBack(); it never navigates itself.
// - Nested children made with addController<C>() follow this screen's
//   states (enabling and activation reach them first) and reach a flow only
//   through childRequestedContinueWithData / childRequestedNavigateBack.
class NavViewController : public mobile::ui::controller::ViewController {
public:
    explicit NavViewController(platform::Injector& injector);
    ~NavViewController() override;

    static constexpr const char* CLASS_NAME = "NavViewController";
    virtual bool isKindOf(std::string_view className) const;
    const std::string& className() const { return className_; }
    void setClassName(std::string name) { className_ = std::move(name); }

    // The process that created the screen (a nested child's wrapper process); none once it is gone.
    std::shared_ptr<NavProcess> navProcess() const { return navProcess_.lock(); }
    bool isPresentedController() const { return presented_; }
    bool isEnabled() const { return enabled_; }
    bool isViewActive() const { return active_; }

    virtual platform::Value encodeViewState() { return nullptr; }
    virtual void restoreViewState(const platform::Value& encodedState) { (void)encodedState; }
    void preventNavReturn() { skipOnBack_ = true; }

    // Title key and close key when shown inside an alert.
    virtual std::optional<std::string> alertTitleLocale() const { return std::nullopt; }
    virtual std::optional<std::string> alertCloseLocale() const { return std::nullopt; }

    virtual void childRequestedContinueWithData(NavViewController& child, const ::ui::view::AdapterItem& data);
    virtual void childRequestedNavigateBack(NavViewController& child);
    // Brings a nested child to this screen's state (now, or at its first render).
    void updateController(const std::shared_ptr<NavViewController>& child);
    void removeController(const mobile::ui::controller::ViewControllerPtr& controller) override;

    // --- reserved to the navigation component --------------------------------
    void setNavProcess(const std::shared_ptr<NavProcess>& process, bool isPresented);
    void setViewActive(bool isActive);
    void setEnabled(bool isEnabled);
    bool isSkipOnBack() const { return skipOnBack_; }
    void markSkipOnBack() { skipOnBack_ = true; }
    bool isNoTransition() const { return noTransition_; }
    platform::Injector& controllerInjector() { return injector(); }
    void setNoTransition(bool value) { noTransition_ = value; }

protected:
    virtual void enableController() {}
    virtual void disableController() {}
    virtual void viewBecameActive() {}
    virtual void viewBecameInactive() {}
    virtual void onBackKeyPressed() {}
    void adoptController(const mobile::ui::controller::ViewControllerPtr& child) override;

    std::shared_ptr<NavManager> navManager;
    std::shared_ptr<service::local::ApplicationProperties> appProperties;
    std::shared_ptr<model::Stock> stock;
    std::shared_ptr<model::ShoppingCart> cart;
    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> commProxy;

private:
    std::weak_ptr<NavProcess> navProcess_;
    std::string className_ = CLASS_NAME;
    bool presented_ = false;
    bool enabled_ = false;
    bool active_ = false;
    bool skipOnBack_ = false;
    bool noTransition_ = false;
    std::vector<std::shared_ptr<ControllerWrapperProcess>> wrappedChildren_;
    mobile::ui::dialogues::BackKeyHandler backKeyHandler_;
    std::vector<platform::ScopedConnection> childRenders_;
};

}  // namespace mobile::module::navigation
