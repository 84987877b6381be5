/*
 * Registers the payment calls on the AMF gateway and the payment status route on the REST router,
 * with each payment kept as a JSON record under its order's id in the shared OrderBook. The calls
 * that write a record first check that the session may pay the order. The card gateways' calls
 * leave a "Pending" record, which the payment pages later settle, while the pay-at-store and
 * zero-order calls write "Success" at once. PayPal takes three calls tied together by a token,
 * with the customer's approval on its page in between. The status route reads what these steps
 * left.
 */
#include "demo/backend/PaymentCalls.h"

#include <charconv>
#include <cstdlib>

#include "demo/backend/Log.h"
#include "demo/backend/RemoteFault.h"
#include "demo/backend/StockRows.h"
#include "platform/core/NumberFormat.h"
#include "platform/crypto/SecureRandom.h"

namespace demo::backend {

using nlohmann::json;
using platform::Value;

namespace {

// What the payment calls check and record against.
struct Payments {
    // The handlers capture copies of this struct, so the shared pointers keep the order book and
    // the accounts alive as long as a handler exists.
    std::shared_ptr<OrderBook> orders;
    std::shared_ptr<const CustomerAccounts> accounts;
};

// A session of another type ends the call with a fault. The payer check goes through here before a
// record is written, so such a call leaves nothing behind.
const std::string& paymentSessionText(const Value& session) {
    if (!session.isText()) throw RemoteFault(kRuntimeErrorCode, "The session is not a text");
    return session.asText();
}

// An amount sent as text stays text, so "12.50" keeps its final zero; the payment page takes its
// number of decimals from it.
json amount(const Value& v) { return v.isNumber() ? json(v.toNumber()) : json(v.toString()); }

// Reads a JSON value of unknown type as a number. Null, lists and objects count as 0, and "false"
// also gives 0, since atof finds no digits in it.
double numberOf(const json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (!value.is_string()) return 0;
    const std::string& text = value.get_ref<const std::string&>();
    return text == "true" ? 1 : std::atof(text.c_str());  // the order sends its tax mode as "true" or "false"
}

// The retailer's tax mode as the order gave it. A tax-inclusive order's
// payment request carries a tax total of 0 (its prices hold the tax), so
// the record says that its total includes the order's tax, and how much.
json taxOf(const std::optional<json>& order) {
    // An order that is not found, or that has no tax mode, counts as not tax-inclusive.
    const bool inclusive = order && order->contains("tax_inclusive") && numberOf((*order)["tax_inclusive"]) != 0;
    // `taxIncluded` is present only for a tax-inclusive order, as text with two decimals, so a
    // reader must allow for its absence.
    json facts{{"taxInclusive", inclusive}};
    if (inclusive)
        facts["taxIncluded"] = platform::formatFixed(numberOf(order->value("order_tax_total", json(0))), 2);
    return facts;
}

// Throws unless the call's session may pay the order.
void checkPayer(const OrderBook& orders, const CustomerAccounts& accounts, const Value& session, long long id) {
    orders.checkPayer(id, paymentSessionText(session), accounts.customerOfSession(session));
}

// One handler serves all the card gateways, which differ only in the name stored as "method". The
// arguments are taken by position: session, order id, payment total, currency, shipping total, tax
// total.
RemoteMethod recordInsertion(Payments p, std::string name) {
    return remoteMethod(6, [p, name](const Value::Array& own) {
        checkPayer(*p.orders, *p.accounts, own[0], own[1].toInt64());
        json record{{"method", name},
                    {"session", paymentSessionText(own[0])},
                    {"status", "Pending"},
                    {"paymentTotal", amount(own[2])},
                    {"currencyCode", own[3].toString()},
                    {"shippingTotal", amount(own[4])},
                    {"taxTotal", amount(own[5])}};
        // The tax facts come from the stored order, not from the call's arguments, and are merged
        // in before the record is stored in one write.
        record.update(taxOf(p.orders->order(own[1].toInt64())));
        p.orders->storePayment(own[1].toInt64(), record);
        return Value(true);
    });
}

// The payment goes straight to "Success" without a gateway page. The record holds no amounts, only
// the method, the session and the status.
RemoteMethod completion(Payments p, std::string name) {
    return remoteMethod(2, [p, name](const Value::Array& own) {
        checkPayer(*p.orders, *p.accounts, own[0], own[1].toInt64());
        p.orders->storePayment(own[1].toInt64(),
                             {{"method", name}, {"session", paymentSessionText(own[0])}, {"status", "Success"}});
        return Value(true);
    });
}

// An ordinary answer instead of a thrown fault: the caller tells success from failure by ACK. Both
// message fields carry the same text.
Value refusal(const std::string& message) {
    return Value::object({{"ACK", "Failure"}, {"L_SHORTMESSAGE0", message}, {"L_LONGMESSAGE0", message}});
}

// Anything but a text token gives "", which paypalPayment turns into no payment because the "EC-"
// prefix is missing.
std::string tokenOf(const Value& object) {
    Value token = object.isObject() ? object["TOKEN"] : Value();
    return token.isText() ? token.asText() : std::string();
}

// The PayPal payment whose token this is; none for a token never handed out.
std::optional<std::pair<long long, json>> paypalPayment(OrderBook& orders, const std::string& token) {
    if (token.rfind("EC-", 0) != 0) return std::nullopt;
    long long id = 0;
    // The search starts after "EC-", so it finds the dash that ends the order id: in "EC-17-..."
    // it is at index 5, and the characters from 3 up to it give 17.
    auto dash = token.find('-', 3);
    if (dash == std::string::npos) return std::nullopt;
    std::from_chars(token.data() + 3, token.data() + dash, id);
    auto payment = orders.payment(id);
    // The id only finds the record; the whole token must equal the stored one. Once a new checkout
    // request has stored another token for the order, the earlier one no longer matches.
    if (!payment || payment->value("token", std::string()) != token) return std::nullopt;
    return std::make_pair(id, *payment);
}

// The three calls run in order: the first stores a "Pending" record with a new token, the second
// reports on it, and the third settles it once the page has made it "Approved". The position of
// the session and the user group differs from call to call.
void addPayPalCalls(AmfGateway& gateway, const RetailerConfig& config, const Payments& p) {
    const std::shared_ptr<OrderBook>& orders = p.orders;
    gateway.add("requestSetExpressCheckout", remoteMethod(3, [p, orders, config](const Value::Array& own) {
                    checkUserGroup(own[1], config);
                    long long id = own[2].isObject() ? own[2]["PAYMENTREQUEST_0_INVNUM"].toInt64() : 0;
                    // Checked before the payer, so that an unknown order is answered in PayPal's
                    // form with ACK "Failure". A request that is not an object has id 0 here.
                    if (!orders->exists(id)) return refusal("Unknown order");
                    checkPayer(*orders, *p.accounts, own[0], id);
                    std::string token = "EC-" + std::to_string(id) + "-" + platform::generateUuid();
                    // The request is kept whole because the payment page takes the amount and the
                    // currency from its PAYMENTREQUEST_0 fields. Going through JSON text turns the
                    // Value into the type the record holds.
                    orders->storePayment(id, {{"method", "paypal"},
                                              {"session", paymentSessionText(own[0])},
                                              {"status", "Pending"},
                                              {"token", token},
                                              {"order", json::parse(own[2].toJsonText())}});
                    return Value::object({{"ACK", "Success"}, {"TOKEN", token}});
                }));
    gateway.add("requestGetExpressCheckoutDetails", remoteMethod(2, [orders, config](const Value::Array& own) {
                    checkUserGroup(own[0], config);
                    auto payment = paypalPayment(*orders, tokenOf(own[1]));
                    if (!payment) return refusal("Invalid token");
                    Value details = Value::object({{"TOKEN", tokenOf(own[1])},
                                                   {"ACK", "Success"},
                                                   {"TIMESTAMP", "2026-01-01T00:00:00Z"},
                                                   {"VERSION", "204"},
                                                   {"BUILD", "1"},
                                                   {"INVNUM", payment->first}});
                    // PAYERID appears only while the status is "Approved": not before the customer
                    // agrees on the page, and not after the payment is settled as "Success".
                    if (payment->second.value("status", "") == "Approved") details.set("PAYERID", "DEMOPAYER");
                    return details;
                }));
    gateway.add("requestDoExpressCheckoutPayment", remoteMethod(3, [p, orders, config](const Value::Array& own) {
                    checkUserGroup(own[0], config);
                    auto payment = paypalPayment(*orders, tokenOf(own[2]));
                    if (!payment) return refusal("Invalid token");
                    checkPayer(*orders, *p.accounts, own[1], payment->first);
                    // Settling changes the status from "Approved", so a repeated call with the
                    // same token is refused here and does not settle the payment again.
                    if (payment->second.value("status", "") != "Approved") return refusal("Payer has not approved");
                    orders->settle(payment->first, "Success");
                    return Value::object({{"ACK", "Success"}});
                }));
}

}  // namespace

void addPaymentCalls(AmfGateway& gateway, RestRouter& router, const RetailerConfig& config,
                     std::shared_ptr<OrderBook> orders, std::shared_ptr<const CustomerAccounts> accounts) {
    // `orders` is copied because the status route below captures it too; `accounts` has no later
    // use here and is moved.
    const Payments p{orders, std::move(accounts)};
    const std::pair<const char*, const char*> insertions[] = {
        {"insertVCSRecord", "vcs"},   {"insertQuickpayRecord", "quickpay"},   {"insertQuickpay10Record", "quickpay10"},
        {"insertDIBSRecord", "dibs"}, {"insertWindcaveRecord", "windcave"}};
    for (auto [method, name] : insertions) gateway.add(method, recordInsertion(p, name));
    gateway.add("processPayAtStoreOrder", completion(p, "processPayAtStoreOrder"));
    // Only an order that costs nothing is completed without a payment.
    gateway.add("processZeroOrder", remoteMethod(2, [p](const Value::Array& own) {
                    const long long id = own[1].toInt64();
                    checkPayer(*p.orders, *p.accounts, own[0], id);
                    const auto order = p.orders->order(id);
                    // Without an order this is an empty iterator that must not be compared. The
                    // test of `order` on the next line comes first and stops that.
                    const auto total = order ? order->find("order_total") : json::const_iterator();
                    // The total may be a number or text, so both 0 and "0.00" are free. An absent
                    // total is not free, and one of another type counts as 1, so neither completes
                    // the order.
                    const bool free = order && total != order->end() &&
                                      (total->is_number() ? total->get<double>()
                                       : total->is_string() ? std::atof(total->get<std::string>().c_str())
                                                            : 1.0) == 0.0;
                    if (!free) throw RemoteFault("NOT_A_ZERO_ORDER", "The order is not free of charge");
                    p.orders->storePayment(id, {{"method", "processZeroOrder"}, {"session", paymentSessionText(own[0])},
                                                {"status", "Success"}});
                    return Value(true);
                }));
    addPayPalCalls(gateway, config, p);
    router.add("GET", "/{platform}/{userGroupId}/brisola_frontend/order/{orderId}/payment_status",
               [orders, config](const RestCall& call) {
                   checkUserGroup(Value(call.values[1]), config);
                   long long id = 0;
                   // The route's values are numbered by its placeholders, so 1 is the user group
                   // and 2 the order id. Text without leading digits leaves the id at 0.
                   std::from_chars(call.values[2].data(), call.values[2].data() + call.values[2].size(), id);
                   if (!orders->exists(id)) throw RemoteFault("UNKNOWN_ORDER", "No such order", 404);
                   auto payment = orders->payment(id);
                   // Each check uses up one pending answer: a record with 2 is stored with 1 and
                   // then with 0, both answered "Pending", and the third check gives the real
                   // status. This read therefore writes to the order book.
                   if (payment && payment->value("pendingChecks", 0) > 0) {
                       // A paid PayU order still reads as pending for a few checks.
                       json record = *payment;
                       record["pendingChecks"] = record.value("pendingChecks", 0) - 1;
                       orders->storePayment(id, record);
                       return json("Pending");
                   }
                   // An order with no payment yet, or a payment without a status, reads as
                   // "Pending", so a caller may poll before the payment is registered.
                   return json(payment ? payment->value("status", "Pending") : "Pending");
               });
}

}  // namespace demo::backend
