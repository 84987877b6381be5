#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/module/navigation/INavProcessDelegate.h"
#include "mobile/service/local/transfer/OrderTransferService.h"
#include "mobile/module/ui/NavScreenController.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"

namespace mobile::module::kiosk {

// The in-store order's last step, once its photos reached the kiosk and the
// payment step ended: a loading view ("pleaseWaitProcessingYourOrder")
// without navigation bar or back button. When enabled it registers the
// order with the backend first where needed ("setOrderRequested": an
// unregistered order with single-use promotions, or a registered one whose
// payment method changed), then tells the kiosk the order is complete.
// - Registration errors: changed promotions or prices say so and open the
//   order-changed flow (its result 0 goes on, 1 and 2 go back), missing
//   images say so and go back, others ask "paymentFailed" ("P1001"; Retry,
//   Cancel goes back).
// - A kiosk failure of an order paid online is tried once more at once and
//   then goes to the confirmation all the same (the customer has paid; an
//   error line names the order); pay at store and zero payment ask with the
//   service's error (Retry, Cancel goes back).
// To the flow: continueWithData() for the confirmation, navigateBack() to
// abandon the checkout.
class BYODOrderFinalizerController : public module::ui::NavScreenController, public navigation::INavProcessDelegate {
public:
    BRISOLA_NAV_CLASS(BYODOrderFinalizerController, NavScreenController)
    static constexpr const char* TAG = "BYODOrderFinalizerController";
    explicit BYODOrderFinalizerController(platform::Injector& injector) : NavScreenController(injector) {}

    void processCreated(navigation::NavProcess&) override {}
    void processFinished(navigation::NavProcess& process) override { orderChangedEnded(process); }
    void processCancelled(navigation::NavProcess& process) override { orderChangedEnded(process); }

    // Finalisation answers since the screen was enabled.
    int answers() const { return answers_; }

protected:
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    ::ui::view::ViewPtr createContentView() override;
    std::optional<std::string> titleLocale() const override { return std::string("orderFinaliseScreen"); }
    void enableController() override;

private:
    void start();
    void registerOrder();
    void registered(platform::Event& event);
    void finalise();
    void finalised(bool success, const service::local::transfer::TransferError& error);
    void orderChangedEnded(navigation::NavProcess& process);
    bool isPaidInStore();
    void toConfirmation();
    void abandon();

    int answers_ = 0;
    bool started_ = false;
    platform::Subscription registration_;
    platform::Lifetime work_;
};

}  // namespace mobile::module::kiosk
