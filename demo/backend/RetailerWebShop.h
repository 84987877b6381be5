#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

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
//        otherwise); sets the shop's session cookie and redirects to the cart
//   GET  /webapp/wcs/stores/servlet/AjaxOrderItemDisplayView?...   the cart
//   GET  /webapp/wcs/stores/servlet/AjaxOrderItemDisplayView?...&step=ED
//        the delivery step, with the "Place order" form
//   POST /webapp/wcs/stores/servlet/TGPlaceOrder   places it; redirects to
//   GET  /webapp/wcs/stores/servlet/OrderShippingBillingConfirmationView?orderId=N
//        the confirmation, with a "Back to the app" link to
//   GET  /webapp/wcs/stores/servlet/TGReturnToApp   which redirects to the
//        call back https://app.HOST/nativeAppCallback
// Every page after the hand-over needs the session cookie (401 page
// otherwise); a "tg-auth-token" header sent with them must be the
// session's. Tokens appear in no page, address or log line.
//   GET  /admin/webshop/sessions   the sessions as JSON, without tokens:
//        [{"device", "customer": "guest"|"registered", "step", "orderId"}],
//        behind the REST credential as every admin route
// Safe from any server thread.
class RetailerWebShop {
public:
    static constexpr const char* SESSION_COOKIE = "TGSHOPSESSION";
    static constexpr const char* SERVLET = "/webapp/wcs/stores/servlet";

    // `origin` is the backend's own, read when a request is served.
    RetailerWebShop(std::shared_ptr<RetailerCustomerApi> api, const std::string& origin);

    void addRoutes(httplib::SSLServer& server);

private:
    struct Session {
        std::string token;
        std::string device;
        bool guest = false;
        std::string step = "cart";
        long long orderId = 0;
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
    Answer placeOrder(const std::string& sessionId, const std::string& delivery);
    Answer confirmation(const std::string& sessionId, const std::string& orderId);
    Answer returnToApp(const std::string& sessionId);
    std::string sessionsJson();
    // The session of the cookie, if any (under the lock).
    Session* sessionOf(const std::string& sessionId);
    std::string host() const;

    std::shared_ptr<RetailerCustomerApi> api_;
    const std::string& origin_;
    std::mutex mutex_;
    std::map<std::string, Session> sessions_;
    long long nextOrder_ = 70001;
};

}  // namespace demo::backend
