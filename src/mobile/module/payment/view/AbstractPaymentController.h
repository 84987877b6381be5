#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/module/navigation/INavProcessDelegate.h"
#include "mobile/module/payment/PaymentMethod.h"
#include "mobile/module/payment/PaymentOrderCreator.h"
#include "mobile/module/ui/NativeWebViewScreenController.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Value.h"

namespace mobile::service::remote {
class Server;
}

namespace mobile::module::payment {

// The payment of the cart's order with the method the payment flow chose:
// sets the order with the backend, registers the payment where the method
// needs it, opens the gateway's page in the web view and watches every
// address it goes to, polls the payment status where the method asks for
// it, and decides what leaving means while a payment may be under way.
//
// - Each time it is enabled it sets up the payment: the wait panel
//   "pleaseWaitProcessingYourOrder", then "setOrderRequested" (or, with the
//   order set already while this screen is open, the registration).
// - Set-order refusals for promotions or prices show their key and present
//   the order-changed flow; missing images lead to the cart; any other fault
//   is "P1001". A failed registration is "P1003", the gateway's failure
//   address "P1004"; each asks "paymentFailed" with Cancel and Retry.
// - The gateway's return, cancel and failure parts are sought (in that
//   order) in the address without its query and fragment; the REST kind's
//   parts, routes of the backend, only on the backend's host. Return (or a
//   status already "Success") continues the flow, cancel goes back.
// - Polling (PayU): a status check 5000 ms after the last address change or
//   page load, 20000 ms after a pending answer; a leave asked meanwhile waits
//   for the answer ("checkingOrderPayment"), and after "Success" every leave
//   and address change goes on to the confirmation. "Success" also clears
//   the saved cart ("cartPersistedOnlyResetRequest").
// - Gateway parameters are percent-encoded. Addresses reach the log without
//   their query (they may carry a payment token).
// - The gateway's page opens only over https, whatever the configuration or
//   the backend's address say: another address (and any redirect of the
//   page to one, which the web view refuses) is the page that failed to
//   load, offered again with "problemRedirectingToPaymentSite".
class AbstractPaymentController : public ui::NativeWebViewScreenController,
                                  public controller::navDef::IPaymentScreen,
                                  public navigation::INavProcessDelegate {
public:
    BRISOLA_NAV_CLASS(AbstractPaymentController, NativeWebViewScreenController)
    static constexpr const char* ERROR_SET_ORDER_FAILED = "P1001";
    static constexpr const char* ERROR_SET_PAYMENT_INVALID_RESULT = "P1002";
    static constexpr const char* ERROR_SET_PAYMENT_FAILED = "P1003";
    static constexpr const char* ERROR_PAYMENT_GATEWAY = "P1004";
    static constexpr double CHECK_DELAY_MS = 5000;
    static constexpr double PENDING_CHECK_DELAY_MS = 20000;
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    AbstractPaymentController(platform::Injector& injector, PaymentMethod method, std::string loadingMessageLocale,
                              bool needsWebView = true);
    ~AbstractPaymentController() override;

    void navigateAwayRequested(std::function<void(bool allowed)> onRequestProcessed) override;
    void processCreated(navigation::NavProcess&) override {}
    void processFinished(navigation::NavProcess& process) override;
    void processCancelled(navigation::NavProcess& process) override { processFinished(process); }

    // For tests and the pictures: what the screen knows now.
    const std::string& paymentStatus() const { return paymentStatus_; }
    const std::optional<std::string>& gatewayAddress() const { return gatewayAddress_; }
    bool isOrderSet() const { return orderSet_; }
    bool isChecking() const { return checking_; }
    bool isLeavePending() const { return static_cast<bool>(pendingLeave_); }
    const platform::Timer* checkTimer() const { return checkTimer_.get(); }

    // The address the gateway's page is opened at: `url` with the
    // parameters appended after "?" (or "&" when it has one), each value
    // percent-encoded.
    static std::string withParameters(const std::string& url, const Parameters& parameters);
    // The address without its query and fragment.
    static std::string withoutQuery(const std::string& url);

protected:
    std::optional<std::string> titleLocale() const override { return std::string("paymentScreen"); }
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    bool onNavBackRequested() override;
    bool handleRedirection(const std::string& redirectionUrl) override;
    void handleLoadError(int code, const std::string& message) override;
    void handleLoadComplete() override;

    // The registration's successful result; nothing unless overridden.
    virtual void processSetPaymentResult(const platform::Value& result) { (void)result; }
    // The order data sent with "setCheckoutPayment".
    virtual platform::Value generateOrderForPayment();
    // Opens the gateway's page with the parameters (none for REST routes).
    void redirectToPaymentSite(const Parameters& params = {});
    void showError(const std::string& errorCode, bool forceSetOrder = false,
                   const std::string& messageLocale = "paymentFailed");
    void continueFlow();

    PaymentMethod method() const { return method_; }
    PaymentConfigPtr config() const;
    std::shared_ptr<PaymentChoices> paymentChoices;
    std::shared_ptr<service::remote::Server> server;

private:
    void setupPayment();
    void onSetOrderComplete(platform::Event& event);
    void registerPayment();
    void onSetPaymentResponse(platform::Event& event);
    void onStatusResponse(platform::Event& event);
    void checkStatus();
    void scheduleCheck(double delayMs);
    void stopTimer();
    void decideLeave(std::function<void(bool)> answer);
    void reportError(const std::string& description);
    std::string errorDescription(const std::string& errorCode, const std::string& messageLocale) const;
    bool matches(const std::string& address, const std::string& part) const;
    void toCart();
    void coverPage(bool covered);
    // Loads the gateway's address, or fails as a page that did not load
    // when it is not https.
    void openGateway();

    PaymentMethod method_;
    bool needsWebView_;
    bool orderSet_ = false;
    std::optional<std::string> gatewayAddress_;
    std::string returnPart_, cancelPart_, failurePart_;
    bool restParts_ = false;
    std::string paymentStatus_ = "Pending";
    bool checking_ = false;
    bool checkDue_ = false;
    std::function<void(bool)> pendingLeave_;
    std::unique_ptr<platform::Timer> checkTimer_;
    platform::ScopedConnection timerTick_;
    std::string lastErrorDescription_;
};

}  // namespace mobile::module::payment
