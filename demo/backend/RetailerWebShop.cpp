// The retailer's web shop: the pages the edition's checkout screen opens
// and watches, real HTML so that a browser engine walks them as a
// customer's does.
#include "demo/backend/RetailerWebShop.h"

#include <cstdio>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "demo/backend/CssColour.h"
#include "demo/backend/Log.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/text/HtmlText.h"

namespace demo::backend {

using nlohmann::json;
using platform::escapeHtml;

namespace {

const std::string kServlet = RetailerWebShop::SERVLET;
const std::string kHandOverPath = kServlet + "/talgrove/CheckoutHandOverForApp";
const std::string kCartPath = kServlet + "/AjaxOrderItemDisplayView";
const std::string kCartQuery = "?catalogId=10551&langId=-1&storeId=10151";
const std::string kPlacePath = kServlet + "/TGPlaceOrder";
const std::string kConfirmationPath = kServlet + "/OrderShippingBillingConfirmationView";
const std::string kReturnPath = kServlet + "/TGReturnToApp";

std::string page(const std::string& title, const std::string& body) {
    const std::string style =
        "body{font-family:sans-serif;margin:0;padding:16px;color:#222;background:#fff}"
        "header{font-size:14px;color:#2E7D32;font-weight:bold;margin:0 0 12px}"
        "h1{font-size:22px;margin:0 0 12px}p{font-size:16px;margin:0 0 12px}"
        "label{display:block;font-size:18px;margin:0 0 10px}"
        ".button{display:block;box-sizing:border-box;width:100%;font-size:20px;padding:14px;margin:12px 0;"
        "border:0;border-radius:6px;color:#fff;text-align:center;text-decoration:none}"
        "#placeOrder{background:" + cssColour(kPlaceOrderColour) + "}"
        "#backToApp{background:" + cssColour(kBackToAppColour) + "}";
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" + escapeHtml(title) +
           "</title><style>" + style + "</style></head><body><header>Talgrove</header><h1>" + escapeHtml(title) +
           "</h1>" + body + "</body></html>";
}

std::string cookieOf(const httplib::Request& req) {
    const std::string cookies = req.get_header_value("Cookie");
    const std::string name = std::string(RetailerWebShop::SESSION_COOKIE) + "=";
    for (std::size_t at = 0; at < cookies.size();) {
        while (at < cookies.size() && (cookies[at] == ' ' || cookies[at] == ';')) ++at;
        const auto end = cookies.find(';', at);
        const std::string pair = cookies.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (pair.rfind(name, 0) == 0) return pair.substr(name.size());
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return {};
}

}  // namespace

RetailerWebShop::Answer RetailerWebShop::html(int status, std::string body) {
    Answer a;
    a.status = status;
    a.body = std::move(body);
    return a;
}

RetailerWebShop::RetailerWebShop(std::shared_ptr<RetailerCustomerApi> api, const std::string& origin)
    : api_(std::move(api)), origin_(origin) {}

std::string RetailerWebShop::host() const {
    const auto scheme = origin_.find("://");
    return scheme == std::string::npos ? origin_ : origin_.substr(scheme + 3);
}

RetailerWebShop::Session* RetailerWebShop::sessionOf(const std::string& sessionId) {
    auto it = sessionId.empty() ? sessions_.end() : sessions_.find(sessionId);
    return it == sessions_.end() ? nullptr : &it->second;
}

RetailerWebShop::Answer RetailerWebShop::handOver(const std::string& token, const std::string& device) {
    const auto guest = token.empty() ? std::nullopt : api_->liveTokenIsGuest(token);
    if (!guest)
        return html(401, page("Please sign in", "<p>The hand-over from the app needs a valid sign-in. "
                                            "Please go back to the app and try again.</p>"));
    Session session;
    session.token = token;
    session.device = device;
    session.guest = *guest;
    const std::string id = platform::generateUuid();
    {
        std::lock_guard lock(mutex_);
        sessions_[id] = session;
    }
    Answer a;
    a.status = 302;
    a.location = origin_ + kCartPath + kCartQuery;
    a.cookie = std::string(SESSION_COOKIE) + "=" + id + "; Path=/; Secure; HttpOnly; SameSite=Lax";
    return a;
}

RetailerWebShop::Answer RetailerWebShop::cart(const std::string& sessionId, const std::string& token, bool delivery) {
    std::lock_guard lock(mutex_);
    Session* session = sessionOf(sessionId);
    if (!session || (!token.empty() && token != session->token))
        return html(401, page("Your session has ended", "<p>Please go back to the app and check out again.</p>"));
    const std::string who = session->guest ? "guest" : "customer";
    if (!delivery) {
        session->step = "cart";
        return html(200, page("Your cart", "<p>Your photo order from the app is in your cart, as a " + who +
                                           ".</p><p>Choose Checkout to pick the delivery.</p>"
                                           "<a class=\"button\" id=\"toDelivery\" style=\"background:#444\" href=\"" +
                                           kCartPath + kCartQuery + "&amp;step=ED\">Checkout</a>"));
    }
    session->step = "delivery";
    return html(200, page("Delivery", "<form method=\"post\" action=\"" + kPlacePath + "\">"
                                  "<label><input type=\"radio\" name=\"delivery\" value=\"collect\" checked> "
                                  "Collect in store (free)</label>"
                                  "<label><input type=\"radio\" name=\"delivery\" value=\"courier\"> "
                                  "Courier to your door</label>"
                                  "<button class=\"button\" id=\"placeOrder\" type=\"submit\">Place order</button>"
                                  "</form>"));
}

RetailerWebShop::Answer RetailerWebShop::placeOrder(const std::string& sessionId, const std::string& delivery) {
    std::lock_guard lock(mutex_);
    Session* session = sessionOf(sessionId);
    if (!session) return html(401, page("Your session has ended", "<p>Please go back to the app and check out again.</p>"));
    if (session->orderId == 0) session->orderId = nextOrder_++;
    session->step = delivery == "courier" ? "placed courier" : "placed collect";
    Answer a;
    a.status = 303;
    a.location = origin_ + kConfirmationPath + "?orderId=" + std::to_string(session->orderId) + "&storeId=10151";
    return a;
}

RetailerWebShop::Answer RetailerWebShop::confirmation(const std::string& sessionId, const std::string& orderId) {
    std::lock_guard lock(mutex_);
    Session* session = sessionOf(sessionId);
    if (!session || session->orderId == 0 || orderId != std::to_string(session->orderId))
        return html(404, page("Order not found", "<p>There is no such order in this session.</p>"));
    session->step = "confirmed";
    return html(200, page("Thank you for your order",
                      "<p>Your order number is " + std::to_string(session->orderId) +
                          ".</p><p>We will let you know when it is ready.</p>"
                          "<a class=\"button\" id=\"backToApp\" href=\"" + kReturnPath + "\">Back to the app</a>"));
}

RetailerWebShop::Answer RetailerWebShop::returnToApp(const std::string& sessionId) {
    {
        std::lock_guard lock(mutex_);
        if (Session* session = sessionOf(sessionId)) session->step = "returned";
    }
    Answer a;
    a.status = 302;
    a.location = "https://app." + host() + "/nativeAppCallback";
    return a;
}

std::string RetailerWebShop::sessionsJson() {
    std::lock_guard lock(mutex_);
    json out = json::array();
    for (const auto& [id, s] : sessions_)
        out.push_back({{"device", s.device},
                       {"customer", s.guest ? "guest" : "registered"},
                       {"step", s.step},
                       {"orderId", s.orderId}});
    return out.dump();
}

void RetailerWebShop::addRoutes(httplib::SSLServer& server) {
    auto send = [](httplib::Response& res, const Answer& a) {
        res.status = a.status;
        if (!a.location.empty()) res.set_header("Location", a.location);
        if (!a.cookie.empty()) res.set_header("Set-Cookie", a.cookie);
        res.set_header("Cache-Control", "no-store");
        if (!a.body.empty()) res.set_content(a.body, "text/html; charset=utf-8");
    };
    server.Get(kHandOverPath, [this, send](const httplib::Request& req, httplib::Response& res) {
        send(res, handOver(req.get_header_value("tg-auth-token"), req.get_param_value("nativeAppDevice")));
    });
    server.Get(kCartPath, [this, send](const httplib::Request& req, httplib::Response& res) {
        send(res, cart(cookieOf(req), req.get_header_value("tg-auth-token"), req.get_param_value("step") == "ED"));
    });
    server.Post(kPlacePath, [this, send](const httplib::Request& req, httplib::Response& res) {
        send(res, placeOrder(cookieOf(req), req.get_param_value("delivery")));
    });
    server.Get(kConfirmationPath, [this, send](const httplib::Request& req, httplib::Response& res) {
        send(res, confirmation(cookieOf(req), req.get_param_value("orderId")));
    });
    server.Get(kReturnPath, [this, send](const httplib::Request& req, httplib::Response& res) {
        send(res, returnToApp(cookieOf(req)));
    });
    server.Get("/admin/webshop/sessions", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(sessionsJson(), "application/json");
    });
}

}  // namespace demo::backend
