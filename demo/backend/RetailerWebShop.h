#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "demo/backend/OrderCalls.h"
#include "demo/backend/OrderPrices.h"
#include "demo/backend/RetailerCustomerApi.h"
#include "demo/backend/WebShopColours.h"

namespace httplib {
class SSLServer;
}

namespace demo::backend {

// The Talgrove retailer's web shop as the edition's checkout reaches it, on
// the backend's own host and port (a run's retailer_web_domain names them),
// in plain HTML:
//   GET  /webapp/wcs/stores/servlet/talgrove/CheckoutHandOverForApp?...&nativeAppDevice=OS
//        the hand-over: a live "tg-auth-token" header required (401 page
//        otherwise); sets the shop's session cookie, takes the latest order
//        the application stored with that token (`OrderBook`) and
//        redirects to the cart
//   GET  /webapp/wcs/stores/servlet/AjaxOrderItemDisplayView?...   the cart:
//        the order's lines, its promotions and its total without delivery
//   GET  /webapp/wcs/stores/servlet/AjaxOrderItemDisplayView?...&step=ED
//        the delivery step, with the "Place order" form: collect in store
//        (logistic method 1) or a courier to the address typed (method 2),
//        each with its charge from the retailer's logistic rows
//   POST /webapp/wcs/stores/servlet/TGPlaceOrder   places it: the stored
//        order gets the delivery (`OrderPrices::withDelivery`) and, for the
//        courier, "delivery_address" ({name, street, city, postcode}; a
//        courier without one shows the delivery step again, 400); redirects to
//   GET  /webapp/wcs/stores/servlet/OrderShippingBillingConfirmationView?orderId=N
//        the confirmation of order N (the stored order's id) with its total,
//        and a "Back to the app" link to
//   GET  /webapp/wcs/stores/servlet/TGReturnToApp   which redirects to the
//        call back https://app.HOST/nativeAppCallback (HOST: "localhost:PORT"
//        when the application opened the shop so, a browser refusing
//        "app.127.0.0.1"; else the backend's own)
//   GET  /nativeAppCallback   the page of the call back (the backend's
//        certificate names "app.localhost"): the order is with the shop,
//        and the application's "Close" returns to it
// The shop's redirects within it name no host: its pages stay on the host
// the application opened (its "retailer_web_domain").
// Every page after the hand-over needs the session cookie (401 page
// otherwise); a "tg-auth-token" header sent with them must be the
// session's. Tokens appear in no page, address or log line.
//   GET  /admin/webshop/sessions   the sessions as JSON, without tokens:
//        [{"device", "customer": "guest"|"registered", "step", "orderId"}]
//        (orderId: the stored order's, 0 before the hand-over found one),
//        behind the REST credential as every admin route
// Safe from any server thread.
class RetailerWebShop {
public:
    static constexpr const char* SESSION_COOKIE = "TGSHOPSESSION";
    static constexpr const char* SERVLET = "/webapp/wcs/stores/servlet";

    // `origin` is the backend's own, read when a request is served.
    RetailerWebShop(std::shared_ptr<RetailerCustomerApi> api, const std::string& origin,
                    std::shared_ptr<OrderBook> orders, std::shared_ptr<const LiveOrderPrices> prices);

    // The web shop's delivery choices: the form's value and the logistic method.
    static constexpr const char* COLLECT = "collect";
    static constexpr const char* COURIER = "courier";
    static constexpr long long COLLECT_METHOD = 1;
    static constexpr long long COURIER_METHOD = 2;

    void addRoutes(httplib::SSLServer& server);

private:
    struct Session {
        std::string token;
        std::string device;
        bool guest = false;
        std::string step = "cart";
        long long orderId = 0;
    };
    struct Address {
        std::string name, street, city, postcode;
        bool complete() const { return !name.empty() && !street.empty() && !city.empty() && !postcode.empty(); }
    };
    struct Answer {
        int status = 200;
        std::string body;
        std::string location;
        std::string cookie;
    };
    static Answer html(int status, std::string body);
    Answer handOver(const std::string& token, const std::string& device);
    Answer cart(const std::string& sessionId, const std::string& token, bool delivery);
    Answer placeOrder(const std::string& sessionId, const std::string& delivery, const Address& address);
    std::string deliveryForm(const nlohmann::json& order, const std::string& problem) const;
    Answer confirmation(const std::string& sessionId, const std::string& orderId);
    Answer returnToApp(const std::string& sessionId, const std::string& requestedHost);
    static Answer calledBack();
    std::string sessionsJson();
    // The session of the cookie, if any (under the lock).
    Session* sessionOf(const std::string& sessionId);
    std::string host() const;
    std::string shopHost(const std::string& requested) const;

    std::shared_ptr<RetailerCustomerApi> api_;
    const std::string& origin_;
    std::shared_ptr<OrderBook> orders_;
    std::shared_ptr<const LiveOrderPrices> prices_;
    std::mutex mutex_;
    std::map<std::string, Session> sessions_;
};

}  // namespace demo::backend
