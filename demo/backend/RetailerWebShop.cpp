// The retailer's web shop: the pages the edition's checkout screen opens
// and watches, real HTML so that a browser engine walks them as a
// customer's does.
#include "demo/backend/RetailerWebShop.h"

#include <cstdio>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "demo/backend/CssColour.h"
#include "demo/backend/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/text/HtmlText.h"

namespace demo::backend {

using nlohmann::json;
using platform::escapeHtml;

namespace {

// The paths below are built from this string, so it must stay defined first: objects of one source
// file are initialised from top to bottom.
const std::string kServlet = RetailerWebShop::SERVLET;
const std::string kHandOverPath = kServlet + "/talgrove/CheckoutHandOverForApp";
const std::string kCartPath = kServlet + "/AjaxOrderItemDisplayView";
// Both the redirect after the hand-over and the Checkout link append this to the cart's path, and
// the link adds its step parameter behind it.
const std::string kCartQuery = "?catalogId=10551&langId=-1&storeId=10151";
const std::string kPlacePath = kServlet + "/TGPlaceOrder";
const std::string kConfirmationPath = kServlet + "/OrderShippingBillingConfirmationView";
const std::string kReturnPath = kServlet + "/TGReturnToApp";
const std::string kCallbackPath = "/nativeAppCallback";

// Wraps a body in the shop's common frame. The title is escaped here, but the body goes in as it
// is, so a caller must escape whatever text from orders or customers it puts there.
std::string page(const std::string& title, const std::string& body) {
    // The selectors depend on the ids and the element order that deliveryForm writes:
    // "#courier+span" matches only a span directly after its radio button. The focus rule needs
    // "!important" because the id rules that colour the address fields, such as "#name", would
    // otherwise outrank it.
    const std::string style =
        "body{font-family:sans-serif;margin:0;padding:16px;color:#222;background:#fff}"
        "header{font-size:14px;color:#2E7D32;font-weight:bold;margin:0 0 12px}"
        "h1{font-size:22px;margin:0 0 12px}p{font-size:16px;margin:0 0 12px}"
        "label{display:block;font-size:18px;margin:0 0 10px}"
        ".button{display:block;box-sizing:border-box;width:100%;font-size:20px;padding:14px;margin:12px 0;"
        "border:0;border-radius:6px;color:#fff;text-align:center;text-decoration:none}"
        "#placeOrder{background:" + cssColour(kPlaceOrderColour) + "}"
        "#backToApp{background:" + cssColour(kBackToAppColour) + "}"
        "#calledBack{height:12px;margin:0 0 12px;background:" + cssColour(kCalledBackColour) + "}"
        ".choice input{margin:0 8px 0 0}.choice span{display:inline-block;padding:6px 10px;border-radius:4px}"
        "#courier+span{color:#fff;background:" + cssColour(kCourierColour) + "}"
        "#courier:checked+span{background:" + cssColour(kCourierChosenColour) + "}"
        "#name{background:" + cssColour(kAddressFieldColours[0]) + "}"
        "#street{background:" + cssColour(kAddressFieldColours[1]) + "}"
        "#city{background:" + cssColour(kAddressFieldColours[2]) + "}"
        "#postcode{background:" + cssColour(kAddressFieldColours[3]) + "}"
        "input[type=text]:focus{outline:none;background:" + cssColour(kFocusedAddressFieldColour) + " !important}"
        "table{width:100%;border-collapse:collapse;font-size:16px;margin:0 0 12px}td{padding:6px 0}"
        ".price{text-align:right}.total{font-weight:bold;border-top:1px solid #ccc}"
        "input[type=text]{display:block;box-sizing:border-box;width:100%;font-size:16px;padding:8px;margin:0 0 8px}"
        ".problem{color:#B71C1C}";
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" + escapeHtml(title) +
           "</title><style>" + style + "</style></head><body><header>Talgrove</header><h1>" + escapeHtml(title) +
           "</h1>" + body + "</body></html>";
}

// Reads an amount stored either as a number or as text: 12.5 and "12.50" both give 12.5. A missing
// key, text that does not start with a number or a value of another type counts as 0, so the sums
// on the pages need no checks of their own.
double amountOf(const json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end()) return 0;
    if (it->is_number()) return it->get<double>();
    return it->is_string() ? std::atof(it->get<std::string>().c_str()) : 0;
}

// The dollar sign goes in front of whatever the formatting gives, so 3.5 becomes "$3.50". For a
// discount the caller writes the minus sign before the result.
std::string money(double amount) { return "$" + platform::formatFixed(amount, 2); }

// The order's lines as the shop's cart lists them: each product with its
// count and price, each paper with its charge, then each promotion taken off.
std::string orderLines(const json& order) {
    // Products and promotions are gathered apart, so that with several jobs the promotions of all
    // of them still follow the last product row.
    std::string rows, promotions;
    for (const json& job : order.value("jobs", json::array())) {
        for (const json& line : job.value("job_details", json::array())) {
            const std::string type = line.value("type", std::string());
            // Lines of any other type are left out of the table, although their cost may still be
            // part of the order's own total, which is read from the order and not summed here.
            if (type != "MASTER_PRODUCT" && type != "PAPER_TYPE") continue;
            // The sale price counts per piece: 4 pieces at 2.50 make a line of $10.00. A product
            // whose total is 0 is still listed, unlike a paper.
            const double total = amountOf(line, "sale_price") * amountOf(line, "quantity");
            if (type == "PAPER_TYPE" && total == 0) continue;  // a paper at no charge is no line of the bill
            std::string name = line.value("description1", std::string());
            if (name.empty()) name = type == "PAPER_TYPE" ? "Paper" : "Photo product";
            // The count is cut to a whole number before printing, since std::to_string of the
            // double 2 would give "2.000000".
            rows += "<tr><td>" + std::to_string(static_cast<long long>(amountOf(line, "quantity"))) + " \u00d7 " +
                    escapeHtml(name) +
                    "</td><td class=\"price\">" + money(total) + "</td></tr>";
        }
        // This loop stands beside the one over the lines, not in it, so each promotion is listed
        // once per job however many lines the job has.
        for (const json& promotion : job.value("promotions", json::array()))
            promotions += "<tr><td>" + escapeHtml(promotion.value("promo_description", std::string("Promotion"))) +
                          "</td><td class=\"price\">\u2212" + money(amountOf(promotion, "total_discount")) + "</td></tr>";
    }
    return "<table>" + rows + promotions + "</table>";
}

// Finds the shop's cookie among those the browser sends. For "a=1; TGSHOPSESSION=xyz" the first
// pass reads "a=1" and moves past the semicolon, the second skips the space and returns "xyz".
// Without a Cookie header or a match the result is empty, which sessionOf treats as no session.
std::string cookieOf(const httplib::Request& req) {
    const std::string cookies = req.get_header_value("Cookie");
    // The equals sign belongs to the text compared, so a cookie whose name merely begins with this
    // one does not match.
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

// Location and cookie stay empty, which tells the sender in addRoutes to set neither header.
RetailerWebShop::Answer RetailerWebShop::html(int status, std::string body) {
    Answer a;
    a.status = status;
    a.body = std::move(body);
    return a;
}

// The origin is kept as a reference, not copied: the caller's string must outlive the shop, and a
// value it receives later is the one host() sees.
RetailerWebShop::RetailerWebShop(std::shared_ptr<RetailerCustomerApi> api, const std::string& origin,
                                 std::shared_ptr<OrderBook> orders, std::shared_ptr<const LiveOrderPrices> prices)
    : api_(std::move(api)), origin_(origin), orders_(std::move(orders)), prices_(std::move(prices)) {}

// Cuts the scheme off the origin and keeps the port. With "https" in front the search gives 5, and
// adding the 3 characters of "://" makes the host start at 8. An origin without a scheme is
// returned whole.
std::string RetailerWebShop::host() const {
    const auto scheme = origin_.find("://");
    return scheme == std::string::npos ? origin_ : origin_.substr(scheme + 3);
}

// The pointer leads into the session map, so the caller must hold the mutex for as long as it
// reads or writes through it.
RetailerWebShop::Session* RetailerWebShop::sessionOf(const std::string& sessionId) {
    auto it = sessionId.empty() ? sessions_.end() : sessions_.find(sessionId);
    return it == sessions_.end() ? nullptr : &it->second;
}

RetailerWebShop::Answer RetailerWebShop::handOver(const std::string& token, const std::string& device) {
    // The result has three states: none for a token that is not live, false for a customer's and
    // true for a guest's. The test below therefore asks whether there is a value, not whether it
    // is true.
    const auto guest = token.empty() ? std::nullopt : api_->liveTokenIsGuest(token);
    if (!guest)
        return html(401, page("Please sign in", "<p>The hand-over from the app needs a valid sign-in. "
                                            "Please go back to the app and try again.</p>"));
    Session session;
    session.token = token;
    session.device = device;
    session.guest = *guest;
    // The order is chosen once, here. An order stored later with the same token reaches the shop
    // only through another hand-over, which opens a session of its own.
    session.orderId = orders_->latestWithToken(token);
    const std::string id = platform::generateUuid();
    {
        // The session is filled before the lock is taken, so the calls to the customer API and the
        // order book do not hold up other requests.
        std::lock_guard lock(mutex_);
        sessions_[id] = session;
    }
    Answer a;
    a.status = 302;
    a.location = kCartPath + kCartQuery;  // on the host the application opened
    // HttpOnly keeps the id from page scripts, and Lax still lets the browser send it when a link
    // or redirect opens a page. No Domain is given, so the cookie belongs to this host alone and
    // is not sent to the "app." host of the call back.
    a.cookie = std::string(SESSION_COOKIE) + "=" + id + "; Path=/; Secure; HttpOnly; SameSite=Lax";
    return a;
}

// Serves two steps from one address: the cart itself and, when delivery is set, the form to place
// the order. Both read the order from the book again on each request and record the step in the
// session.
RetailerWebShop::Answer RetailerWebShop::cart(const std::string& sessionId, const std::string& token, bool delivery) {
    std::lock_guard lock(mutex_);
    Session* session = sessionOf(sessionId);
    // A request without the token header passes on its cookie alone, as when the customer follows
    // a link in the page. Only a token that is present and differs ends in the 401 page.
    if (!session || (!token.empty() && token != session->token))
        return html(401, page("Your session has ended", "<p>Please go back to the app and check out again.</p>"));
    const auto order = orders_->order(session->orderId);
    if (!order) {
        session->step = "cart";
        return html(200, page("Your cart", "<p>Your cart is empty.</p>"));
    }
    if (!delivery) {
        session->step = "cart";
        const std::string who = session->guest ? "guest" : "customer";
        return html(200, page("Your cart", "<p>Your photo order from the app, as a " + who + ":</p>" + orderLines(*order) +
                                           "<table><tr class=\"total\"><td>Total without delivery</td><td class=\"price\">" +
                                           money(amountOf(*order, "order_total")) + "</td></tr></table>"
                                           "<p>Choose Checkout to pick the delivery.</p>"
                                           "<a class=\"button\" id=\"toDelivery\" style=\"background:#444\" href=\"" +
                                           kCartPath + kCartQuery + "&amp;step=ED\">Checkout</a>"));
    }
    session->step = "delivery";
    return html(200, page("Delivery", deliveryForm(*order, "")));
}

// The delivery choices with what each adds, the courier's address fields
// and the order's total before delivery.
std::string RetailerWebShop::deliveryForm(const json& order, const std::string& problem) const {
    // The prices are fetched once and held, so both delivery charges on the form come from the
    // same set.
    const auto prices = prices_->get();
    // Prices the order as if it had this delivery and reads the fee from the result; the order
    // passed in is not changed. A fee of 4.5 shows as "$4.50".
    auto charge = [&](long long method) {
        const auto delivered = prices->withDelivery(order, method);
        const double fee = delivered ? amountOf(*delivered, "shipping_fee") : 0;
        return fee > 0 ? money(fee) : std::string("free");
    };
    // The same word serves as id and name: the style sheet colours the field by its id, and the
    // route for placing the order reads it by its name. Name and label are not escaped, so they
    // must remain fixed texts.
    auto field = [](const char* name, const char* label) {
        return std::string("<input type=\"text\" id=\"") + name + "\" name=\"" + name + "\" placeholder=\"" + label +
               "\" aria-label=\"" + label + "\">";
    };
    // Collecting is checked from the start, so a customer who picks nothing still sends a valid
    // choice. The radio values are the constants placeOrder compares with.
    return (problem.empty() ? std::string() : "<p class=\"problem\">" + escapeHtml(problem) + "</p>") +
           "<p>Your order: " + money(amountOf(order, "order_total")) + " before delivery.</p>"
           "<form method=\"post\" action=\"" + kPlacePath + "\">"
           "<label class=\"choice\"><input type=\"radio\" id=\"collect\" name=\"delivery\" value=\"" + COLLECT +
           "\" checked><span>Collect in store (" + charge(COLLECT_METHOD) + ")</span></label>"
           "<label class=\"choice\"><input type=\"radio\" id=\"courier\" name=\"delivery\" value=\"" + COURIER +
           "\"><span>Courier to your door (" + charge(COURIER_METHOD) + ")</span></label>"
           "<p>For the courier, your address:</p>" +
           field("name", "Name") + field("street", "Street and number") + field("city", "Town or city") +
           field("postcode", "Postcode") +
           "<button class=\"button\" id=\"placeOrder\" type=\"submit\">Place order</button>"
           "</form>";
}

// Checks the session, order, address and delivery in turn and changes the stored order only when
// all of them hold. The lock is kept throughout, so two requests to place an order run one after
// the other.
RetailerWebShop::Answer RetailerWebShop::placeOrder(const std::string& sessionId, const std::string& delivery,
                                                    const Address& address) {
    std::lock_guard lock(mutex_);
    Session* session = sessionOf(sessionId);
    if (!session) return html(401, page("Your session has ended", "<p>Please go back to the app and check out again.</p>"));
    const auto order = orders_->order(session->orderId);
    if (!order) return html(409, page("Your cart", "<p>Your cart is empty.</p>"));
    // Any value other than "courier", an empty one included, is taken as collecting in store, and
    // the address is then ignored.
    const bool courier = delivery == COURIER;
    if (courier && !address.complete())
        return html(400, page("Delivery", deliveryForm(*order, "Please give the courier your whole address.")));
    // The charge is worked out again from the prices at this moment; nothing about the price is
    // taken from the form.
    const auto delivered = prices_->get()->withDelivery(*order, courier ? COURIER_METHOD : COLLECT_METHOD);
    if (!delivered) return html(409, page("Delivery", deliveryForm(*order, "That delivery is not offered for this order.")));
    // The priced copy replaces the order inside the record, so the address must be added after it
    // or it would be overwritten. The chosen delivery is stored beside the order, not in it.
    orders_->amend(session->orderId, [&](json& record) {
        record["order"] = *delivered;
        if (courier)
            record["order"]["delivery_address"] = {
                {"name", address.name}, {"street", address.street}, {"city", address.city}, {"postcode", address.postcode}};
        record["webShopDelivery"] = courier ? COURIER : COLLECT;
    });
    logLine("the web shop placed order " + std::to_string(session->orderId) + " for " + (courier ? COURIER : COLLECT));
    // Both texts begin with "placed", which confirmation looks for; a step renamed here must keep
    // that beginning.
    session->step = courier ? "placed courier" : "placed collect";
    Answer a;
    // A 303 makes the browser fetch the next page with GET, so reloading the confirmation does not
    // send the form again.
    a.status = 303;
    a.location = kConfirmationPath + "?orderId=" + std::to_string(session->orderId) + "&storeId=10151";
    return a;
}

RetailerWebShop::Answer RetailerWebShop::confirmation(const std::string& sessionId, const std::string& orderId) {
    std::lock_guard lock(mutex_);
    Session* session = sessionOf(sessionId);
    const auto order = session ? orders_->order(session->orderId) : std::nullopt;
    // Accepting "confirmed" as well lets the customer reload the page. A session still at "cart"
    // or "delivery", or already "returned", gets the 404 page.
    const bool placed = session && (session->step.rfind("placed", 0) == 0 || session->step == "confirmed");
    // The ids are compared as text: for order 7 only "7" matches, not "07" or an empty parameter,
    // and no parsing can fail.
    if (!order || !placed || orderId != std::to_string(session->orderId))
        return html(404, page("Order not found", "<p>There is no such order in this session.</p>"));
    session->step = "confirmed";
    // The stored order decides the wording: an address is there only if a courier was chosen.
    // Street and city were typed by the customer, so they are escaped.
    const std::string delivery = order->contains("delivery_address")
                                     ? "We will send it by courier to " +
                                           escapeHtml((*order)["delivery_address"].value("street", std::string())) + ", " +
                                           escapeHtml((*order)["delivery_address"].value("city", std::string())) + "."
                                     : "We will let you know when it is ready to collect.";
    // The total comes from the same key the cart showed, but placeOrder has since replaced the
    // order with the one that includes delivery.
    return html(200, page("Thank you for your order",
                      "<p>Your order number is " + std::to_string(session->orderId) + ".</p>" + orderLines(*order) +
                          "<table><tr><td>Delivery</td><td class=\"price\">" + money(amountOf(*order, "shipping_fee")) +
                          "</td></tr><tr class=\"total\"><td>Total</td><td class=\"price\">" +
                          money(amountOf(*order, "order_total")) + "</td></tr></table><p>" + delivery + "</p>"
                          "<a class=\"button\" id=\"backToApp\" href=\"" + kReturnPath + "\">Back to the app</a>"));
}

// The shop's host as the application named it: the backend's own address or
// "localhost" with its port (under which the call back, "app." before the
// host, is an address a browser takes); any other Host is not trusted.
std::string RetailerWebShop::shopHost(const std::string& requested) const {
    // If the own host ends in ":8443", the only other name accepted is "localhost:8443"; localhost
    // with another port or none gets the own host. The requested text is thus never copied into a
    // redirect unless it equals that one name.
    const std::string own = host();
    const auto colon = own.rfind(':');
    const std::string local = "localhost" + (colon == std::string::npos ? std::string() : own.substr(colon));
    return requested == local ? local : own;
}

RetailerWebShop::Answer RetailerWebShop::returnToApp(const std::string& sessionId, const std::string& requestedHost) {
    {
        std::lock_guard lock(mutex_);
        // A missing session does not stop the way back: the step is noted if there is one, and the
        // redirect is sent in either case.
        if (Session* session = sessionOf(sessionId)) session->step = "returned";
    }
    Answer a;
    a.status = 302;
    // The path here must stay equal to kCallbackPath, under which addRoutes serves the page that
    // this redirect leads to.
    a.location = "https://app." + shopHost(requestedHost) + "/nativeAppCallback";
    return a;
}

// The application's own address, where the shop hands the customer back:
// the application watches for it and closes the shop with its "Close".
RetailerWebShop::Answer RetailerWebShop::calledBack() {
    // This page needs no session, as the browser reaches it under another host name and brings no
    // shop cookie along. Its coloured bar has no text and is drawn by the style sheet through its
    // id.
    return html(200, page("Your order is with the shop",
                          "<div id=\"calledBack\"></div>"
                          "<p>Thank you. Talgrove has your order and will let you know how it goes.</p>"
                          "<p>Choose Close at the top to return to the app.</p>"));
}

// The session id is left out as well as the token, since the id alone opens a session. The entries
// follow the order of the random ids, not of arrival; with no sessions the answer is an empty
// array.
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

// Ties each path to its method and turns the Answer into a response. The handlers keep a pointer
// to this shop, so it must live as long as the server may call them.
void RetailerWebShop::addRoutes(httplib::SSLServer& server) {
    auto send = [](httplib::Response& res, const Answer& a) {
        res.status = a.status;
        if (!a.location.empty()) res.set_header("Location", a.location);
        if (!a.cookie.empty()) res.set_header("Set-Cookie", a.cookie);
        // The pages depend on the session's step and the stored order, so a cached copy could show
        // an outdated state.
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
        // A field missing from the form arrives as an empty string, which complete() then rejects
        // for a courier.
        send(res, placeOrder(cookieOf(req), req.get_param_value("delivery"),
                             Address{req.get_param_value("name"), req.get_param_value("street"),
                                     req.get_param_value("city"), req.get_param_value("postcode")}));
    });
    server.Get(kConfirmationPath, [this, send](const httplib::Request& req, httplib::Response& res) {
        send(res, confirmation(cookieOf(req), req.get_param_value("orderId")));
    });
    server.Get(kReturnPath, [this, send](const httplib::Request& req, httplib::Response& res) {
        send(res, returnToApp(cookieOf(req), req.get_header_value("Host")));
    });
    server.Get(kCallbackPath, [send](const httplib::Request&, httplib::Response& res) { send(res, calledBack()); });
    // This answer is JSON, so it bypasses the helper above, which sends its bodies as HTML.
    server.Get("/admin/webshop/sessions", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(sessionsJson(), "application/json");
    });
}

}  // namespace demo::backend
