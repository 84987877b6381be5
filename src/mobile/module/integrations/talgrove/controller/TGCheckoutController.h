#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/module/ui/NativeWebViewScreenController.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Signal.h"
#include "platform/framework/EventMap.h"

namespace mobile::model {
class GuestAccount;
}

namespace mobile::module::integrations::talgrove {

class TGCloseButton;

// The web-shop checkout screen. Each time it becomes enabled it sends the
// cart's order (none when the cart holds no valid item) with the retailer
// token, then hands the checkout over to the retailer's web shop: the valid
// items leave the cart and the database, and the shop's hand-over page opens
// in the native web view with the retailer token in the "tg-auth-token"
// header. The token travels in that header only, and only on the pages the
// screen loads itself (hand-over, delivery step), never in an address. The
// web view opens only https pages (a redirect to http fails as a load).
//
// The screen watches the addresses the page visits (letter case ignored):
// - the shop's cart after a hand-over: the nav-bar button "Checkout" loads
//   the delivery step;
// - a confirmation page, or the shop's call back to the application (the
//   call-back address as a whole): "Close" completes the flow, and the back
//   button ("Cancel") goes for good;
// - any other page: no button of its own.
// A failed load reloads the hand-over page 0.2 s later, three times in a
// visit; then the flow gets {action "error"}. So does a failed order, and a
// missing "retailer_web_domain": without the shop's host nothing is loaded.
//
// The web shop's addresses, with "[scheme]", "[hostname]" and "[os]" (the
// device platform's name in lower case) filled in:
class TGCheckoutController : public module::ui::NativeWebViewScreenController {
public:
    BRISOLA_NAV_CLASS(TGCheckoutController, NativeWebViewScreenController)
    static constexpr const char* PLACEHOLDER_SCHEME = "[scheme]";
    static constexpr const char* PLACEHOLDER_HOSTNAME = "[hostname]";
    static constexpr const char* PLACEHOLDER_PLATFORM = "[os]";
    // The hand-over page, loaded first.
    static constexpr const char* CHECKOUT_URL =
        "[scheme]://[hostname]/webapp/wcs/stores/servlet/talgrove/CheckoutHandOverForApp"
        "?storeId=10151&catalogId=10551&langId=-1&nativeAppDevice=[os]";
    // The start of the shop's cart pages.
    static constexpr const char* CHECK_URL = "[scheme]://[hostname]/webapp/wcs/stores/servlet/AjaxOrderItemDisplayView";
    // The delivery step, loaded by "Checkout".
    static constexpr const char* DELIVERY_URL =
        "[scheme]://[hostname]/webapp/wcs/stores/servlet/AjaxOrderItemDisplayView"
        "?catalogId=10551&langId=-1&step=ED&storeId=10151";
    // The shop's call back to the application.
    static constexpr const char* APPCALLBACK_URL = "[scheme]://app.[hostname]/nativeAppCallback";
    // The start of the order confirmation pages.
    static constexpr const char* CONFIRMATION_URL =
        "[scheme]://[hostname]/webapp/wcs/stores/servlet/OrderShippingBillingConfirmationView";

    static constexpr const char* TOKEN_HEADER = "tg-auth-token";
    static constexpr const char* CHECKOUT_LABEL = "Checkout";
    static constexpr const char* CLOSE_LABEL = "Close";
    static constexpr const char* CANCEL_LABEL = "Cancel";
    static constexpr int MAX_RETRIES = 3;
    static constexpr double RELOAD_DELAY_MS = 200;
    static constexpr double ORDER_RETRY_DELAY_MS = 1000;

    explicit TGCheckoutController(platform::Injector& injector);
    ~TGCheckoutController() override;

    // A template with the placeholders filled in.
    static std::string fillIn(const std::string& pattern, const std::string& scheme, const std::string& hostname,
                              const std::string& platformName);

    const std::string& scheme() const { return scheme_; }
    const std::string& hostname() const { return hostname_; }
    bool isAwaitingCheckout() const { return _isAwaitingCheckout; }
    int retryCount() const { return _retryCount; }
    // The nav-bar button of the screen's own ("Checkout" or "Close"), while it shows.
    std::shared_ptr<TGCloseButton> customButton() const;
    mobile::ui::controls::ButtonPtr backButton() const;

    bool isCallback(const std::string& url) const;
    bool isConfirmation(const std::string& url) const;
    bool isWebCart(const std::string& url) const;

protected:
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    void setupNavButton(const mobile::ui::controls::ButtonPtr& button, const navigation::ProcessClass& process) override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;
    bool onNavBackRequested() override;

    bool handleRedirection(const std::string& redirectionUrl) override;
    void handleLoadComplete() override;
    void handleLoadError(int code, const std::string& message) override;

private:
    void runOrderStep(bool retryAllowed);
    void onSetOrderResponse(platform::Event& event);
    void stopListeningForOrder();
    void handOver();
    void loadShopPage(const std::string& pattern);
    std::string address(const std::string& pattern) const;
    std::string token() const;
    void showCustomButton(const std::string& label);
    void removeCustomButton();
    void hideBackButton();
    void fail(const std::string& error);
    void later(double ms, std::function<void()> fn);
    void cancelLater();

    std::shared_ptr<model::GuestAccount> guests_;
    std::string scheme_ = "https";
    std::string hostname_;
    bool _isAwaitingCheckout = false;
    int _retryCount = 0;
    bool itemsHandedOver_ = false;
    bool finished_ = false;
    bool backHiddenForGood_ = false;
    // The shop has called back: its call back is the application's own
    // address, which no page answers.
    bool calledBack_ = false;
    std::shared_ptr<TGCloseButton> customButton_;
    platform::ScopedConnection customClick_;
    platform::TimerId timer_ = 0;
    platform::ListenerId orderListener_ = 0;
};

}  // namespace mobile::module::integrations::talgrove
