// The gateways' pages a web view opens: real HTML forms, so that a browser
// engine pays and cancels the way a customer's does.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "demo/backend/CssColour.h"
#include "demo/backend/Log.h"
#include "demo/backend/PaymentCalls.h"
#include "platform/text/HtmlText.h"

namespace demo::backend {

using nlohmann::json;
using platform::escapeHtml;

namespace {

// Both page functions turn away a gateway that is not listed here, before its name reaches a page
// or an order is looked up. A new gateway needs an entry.
const char* const kGateways[] = {"vcs", "quickpay", "quickpay10", "dibs", "windcave", "paypal", "payu", "adyen"};

// The gateways of the backend's REST payment route, whose page opens without
// a registration call: the page itself records the pending payment.
bool isRestGateway(const std::string& gateway) { return gateway == "payu" || gateway == "adyen"; }

// PayU reports a paid order as pending for this many status checks.
constexpr int kPayUPendingChecks = 2;

// The button rules go by element id, so the ids in paymentForm and the selectors here have to
// change together.
std::string style() {
    return "body{font-family:sans-serif;margin:0;padding:16px;color:#222;background:#fff}"
           "h1{font-size:22px;margin:0 0 12px}p.amount{font-size:18px;margin:0 0 16px}"
           "label{display:block;margin:0 0 4px}"
           "input{display:block;box-sizing:border-box;width:100%;font-size:18px;padding:10px;margin:0 0 16px;"
           "border:1px solid #888;background:" + cssColour(kFieldColour) + "}"
           "input:focus{background:" + cssColour(kFocusedFieldColour) + "}"
           "button{display:block;box-sizing:border-box;width:100%;font-size:20px;padding:14px;margin:0 0 12px;"
           "border:0;border-radius:6px;color:#fff}"
           "#pay{background:" + cssColour(kPayColour) + "}#cancel{background:" + cssColour(kCancelColour) + "}"
           "#terms{font-size:14px;color:#555}";
}

// The title is escaped here but the body goes in as it stands, so a caller must escape the data it
// puts into the body.
std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" + escapeHtml(title) +
           "</title><style>" + style() + "</style></head><body><h1>" + escapeHtml(title) + "</h1>" + body +
           "</body></html>";
}

// What the customer pays. A registered payment names the order's amount
// without shipping, the shipping and the tax added on top (0 where prices
// include it) apart, as the gateways take them: the page shows their sum,
// with as many decimals as the amounts were given with.
std::string amountOf(const json& payment) {
    // Amounts may be stored as numbers or as text. Text is taken as it is, a number in its JSON
    // form, and null as "", which the loop below skips.
    auto text = [](const json& v) { return v.is_string() ? v.get<std::string>() : v.is_null() ? "" : v.dump(); };
    // This field marks a record made by one of the card gateways' insertion calls. PayPal's record
    // has its amount inside the stored request and is handled further down.
    if (payment.contains("paymentTotal")) {
        double sum = 0;
        int decimals = 0;
        // With "12.50", "3.5" and "0" the sum is 16 and the longest fraction has two digits, so
        // the page shows "16.00" and the currency.
        for (const char* part : {"paymentTotal", "shippingTotal", "taxTotal"}) {
            const std::string amount = text(payment.value(part, json()));
            if (amount.empty()) continue;
            sum += std::atof(amount.c_str());
            if (const auto point = amount.find('.'); point != std::string::npos)
                decimals = std::max(decimals, static_cast<int>(amount.size() - point - 1));
        }
        // At most four decimals are printed, so a number with a long fraction in its JSON form
        // does not fill the page. snprintf cuts off what the buffer cannot hold.
        char total[64];
        std::snprintf(total, sizeof total, "%.*f", std::min(decimals, 4), sum);
        return total + (" " + text(payment.value("currencyCode", json(""))));
    }
    // A PayPal payment shows the amount of the stored checkout request, with no parts to add up.
    const json order = payment.value("order", json::object());
    if (order.contains("PAYMENTREQUEST_0_AMT"))
        return text(order["PAYMENTREQUEST_0_AMT"]) + " " + text(order.value("PAYMENTREQUEST_0_CURRENCYCODE", json("")));
    // A payment recorded by a REST gateway's page has only a method and a status. The empty text
    // makes paymentForm leave out the amount line.
    return "";
}

// The gateway's terms: long enough that a phone scrolls to read them.
std::string terms() {
    std::string items;
    for (int i = 1; i <= 60; ++i) {
        items += "<li>Clause " + std::to_string(i) +
                 ": this demo gateway takes no money. Pressing Pay marks the order as paid in the demo "
                 "backend's order folder, and Cancel marks it as cancelled; nothing leaves this machine.</li>";
    }
    return "<section id=\"terms\"><h2>Terms of the demo gateway</h2><ol>" + items + "</ol></section>";
}

// The page's forms post "/pay", "/cancel" and "/decline" (the card refused)
// after `path`, followed by `query`.
std::string paymentForm(const std::string& gateway, long long id, const json& payment, const std::string& path,
                        const std::string& query = "") {
    std::string amount = amountOf(payment);
    std::string body = amount.empty() ? "" : "<p class=\"amount\">Amount: " + escapeHtml(amount) + "</p>";
    // The query must come after the action: path "/demo/gateway/vcs" and query "?orderId=17" give
    // "/demo/gateway/vcs/pay?orderId=17". paymentPage passes no query, as its path already ends
    // with the order id. Escaping keeps the address inside its attribute.
    body += "<form method=\"post\" action=\"" + escapeHtml(path + "/pay" + query) + "\">"
            "<label for=\"cardholder\">Name on card</label>"
            "<input id=\"cardholder\" name=\"cardholder\" autocomplete=\"cc-name\">"
            "<button id=\"pay\" type=\"submit\">Pay</button></form>"
            "<form method=\"post\" action=\"" + escapeHtml(path + "/cancel" + query) + "\">"
            "<button id=\"cancel\" type=\"submit\">Cancel</button></form>"
            "<form method=\"post\" action=\"" + escapeHtml(path + "/decline" + query) + "\">"
            "<button id=\"decline\" type=\"submit\">Pay with a card that is refused</button></form>";
    return page("Demo " + gateway + " payment for order " + std::to_string(id), body + terms());
}

}  // namespace

// The checks run from general to specific: unknown gateway, closing pages, waiting payment, form,
// and then the posted action. What passes them all without a match is answered 405, such as a POST
// to the page itself.
PageReply paymentPage(OrderBook& orders, const std::string& method, const std::string& gateway,
                      const std::string& orderId, const std::string& action, const std::string& pagePath,
                      const PagePost& post) {
    if (std::find(std::begin(kGateways), std::end(kGateways), gateway) == std::end(kGateways)) {
        return {404, page("Unknown payment method", ""), ""};
    }
    long long id = 0;
    std::from_chars(orderId.data(), orderId.data() + orderId.size(), id);
    // The closing pages come before the payment lookup, so they open whatever state the payment is
    // in, and even without one.
    if (action == "/response/success") return {200, page("Payment complete", "<p>Thank you.</p>"), ""};
    if (action == "/response/cancel") return {200, page("Payment cancelled", ""), ""};
    if (action == "/response/fail") return {200, page("Payment failed", ""), ""};
    std::optional<json> payment = orders.payment(id);
    // The record is made only when the plain page is opened for an order that exists and has no
    // payment yet. Reloading the page therefore does not reset a payment, and a POST before the
    // first opening gets the 404 below.
    if (!payment && isRestGateway(gateway) && method == "GET" && action.empty() && orders.exists(id)) {
        orders.storePayment(id, {{"method", gateway}, {"status", "Pending"}});
        payment = orders.payment(id);
    }
    if (!payment) return {404, page("No payment is waiting for this order", ""), ""};
    if (method == "GET" && action.empty()) return {200, paymentForm(gateway, id, *payment, pagePath), ""};
    if (method == "POST" && (action == "/pay" || action == "/cancel" || action == "/decline")) {
        const bool pay = action == "/pay";
        const bool declined = action == "/decline";
        json details = json::object();
        // The name is kept only when the customer pays; a cancelled or declined payment drops what
        // was typed.
        if (pay && !post.cardholder.empty()) details["cardholder"] = post.cardholder;
        // The payment status route counts this down. The stored status is already "Success", and
        // only the answers lag behind.
        if (pay && gateway == "payu") details["pendingChecks"] = kPayUPendingChecks;
        // PayPal stops at "Approved" because the application still has to call
        // requestDoExpressCheckoutPayment, which accepts only that status and makes it "Success".
        // Elsewhere Pay settles the payment at once.
        orders.settle(id, pay ? (gateway == "paypal" ? "Approved" : "Success") : declined ? "Declined" : "Cancelled",
                      details);
        logLine("payment page of order " + std::to_string(id) + (pay ? ": paid" : declined ? ": declined" : ": cancelled"));
        // Back to the gateway's return, cancel or failure route, which names
        // no order (the application watches for those routes as they stand).
        const std::string route = pagePath.substr(0, pagePath.size() - orderId.size() - 1);
        // `route` is the page's path without its last part: ".../vcs/17" with order "17" loses
        // three characters and becomes ".../vcs". This relies on `pagePath` ending in a slash and
        // exactly this `orderId`.
        const char* to = pay ? "/response/success" : declined ? "/response/fail" : "/response/cancel";
        // A 303 makes the browser fetch the closing page with GET, so reloading that page does not
        // post the form again.
        return {303, "", route + to + "?orderId=" + orderId};
    }
    return {405, page("Not allowed", ""), ""};
}

// Follows the same steps as paymentPage, but the order comes from the query instead of the path.
// No payment is recorded here: one must have been registered by a call before the page opens.
PageReply configuredPaymentPage(OrderBook& orders, const std::string& method, const std::string& gateway,
                                const std::string& action, const ConfiguredQuery& query, const PagePost& post) {
    const std::string path = "/demo/gateway/" + gateway;
    // The REST gateways are refused although they are listed, since their page is served by
    // paymentPage.
    if (std::find(std::begin(kGateways), std::end(kGateways), gateway) == std::end(kGateways) || isRestGateway(gateway))
        return {404, page("Unknown payment method", ""), ""};
    long long id = 0;
    std::string token;
    if (gateway == "paypal") {
        // PayPal's page knows the order by its express checkout token ("EC-{order}-...").
        token = query.token;
        // Parsing stops at the first character that is no digit, so "EC-17-..." gives 17. A token
        // without the prefix leaves the id at 0.
        if (token.rfind("EC-", 0) == 0) std::from_chars(token.data() + 3, token.data() + token.size(), id);
    } else {
        std::from_chars(query.orderId.data(), query.orderId.data() + query.orderId.size(), id);
    }
    if (action == "/return") return {200, page("Payment complete", "<p>Thank you.</p>"), ""};
    if (action == "/cancelled") return {200, page("Payment cancelled", ""), ""};
    if (action == "/error") return {200, page("Payment failed", ""), ""};
    std::optional<json> payment = orders.payment(id);
    // The id read from the token is not enough for PayPal: the whole token must match the stored
    // one, so a token replaced by a newer checkout finds no payment.
    if (!payment || (gateway == "paypal" && payment->value("token", std::string()) != token))
        return {404, page("No payment is waiting for this order", ""), ""};
    // The form's posts and the closing page carry the same key the page was opened with: the token
    // for PayPal, otherwise the order id as parsed, so "017" goes on as 17.
    const std::string own = gateway == "paypal" ? "?token=" + token : "?orderId=" + std::to_string(id);
    if (method == "GET" && action.empty()) return {200, paymentForm(gateway, id, *payment, path, own), ""};
    if (method == "POST" && (action == "/pay" || action == "/cancel" || action == "/decline")) {
        const bool pay = action == "/pay";
        const bool declined = action == "/decline";
        json details = json::object();
        if (pay && !post.cardholder.empty()) details["cardholder"] = post.cardholder;
        // As in paymentPage, PayPal ends at "Approved" here. No pending checks are set, since
        // "payu" was turned away above.
        orders.settle(id, pay ? (gateway == "paypal" ? "Approved" : "Success") : declined ? "Declined" : "Cancelled",
                      details);
        logLine("payment page of order " + std::to_string(id) + (pay ? ": paid" : declined ? ": declined" : ": cancelled"));
        // The closing routes have other names here than in paymentPage: "/return", "/error" and
        // "/cancelled", matched at the top of this function when the browser follows the redirect.
        return {303, "", path + (pay ? "/return" : declined ? "/error" : "/cancelled") + own};
    }
    return {405, page("Not allowed", ""), ""};
}

}  // namespace demo::backend
