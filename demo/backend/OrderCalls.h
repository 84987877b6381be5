#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <initializer_list>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "demo/backend/AlbumPhotos.h"
#include "demo/backend/AmfGateway.h"
#include "demo/backend/CustomerAccounts.h"
#include "demo/backend/OrderPrices.h"
#include "demo/backend/RetailerConfig.h"

namespace demo::backend {

// The orders that arrived, as files in one folder so that a test can read
// them: an order whole in "{order_id}.json" ({"method", "session",
// "sessionId" (the session answered), "customer", "order", and
// "previousOrderId" for a re-created one}), its
// payment in "{order_id}.payment.json" ({"method", "session", "status", and
// the gateway's amounts, with "taxInclusive" and, for a tax-inclusive order,
// "taxIncluded", the tax its total holds}). Order ids go on from the highest already in the
// folder, so a restart never reuses one. Safe from any server thread.
class OrderBook {
public:
    explicit OrderBook(std::filesystem::path folder);

    // Stores a new order; `answeredSession`, given the new id, names the
    // session the order is answered with ("sessionId").
    long long store(nlohmann::json record, const std::function<std::string(long long)>& answeredSession = {});
    // The session order `id` was answered with; "" for none.
    std::string sessionOf(long long id) const;
    // "UNKNOWN_ORDER" for an order that never arrived.
    void storePayment(long long id, const nlohmann::json& record);
    // The payment record; none before one was registered.
    std::optional<nlohmann::json> payment(long long id) const;
    // The order as the client sent it (the record's "order"); none for an
    // order that never arrived.
    std::optional<nlohmann::json> order(long long id) const;
    // Sets the payment's status ("Success", "Cancelled") and the `details`'
    // fields; false for an order without a registered payment.
    bool settle(long long id, const std::string& status, const nlohmann::json& details = nlohmann::json::object());
    // The customer's order history, oldest first: order_id, order_number
    // ("{id}/{jobs}"), order_date, order_status ("Received" until paid, then
    // the payment's), order_total, description, job_id, last_updated (the
    // dates as database timestamps, "YYYY-MM-DD hh:mm:ss") and method.
    platform::Value ordersOf(long long customerId) const;
    bool exists(long long id) const;
    // Changes the stored record of order `id` ({"method", ..., "order"}) in
    // place; false for an order that never arrived.
    bool amend(long long id, const std::function<void(nlohmann::json& record)>& change);
    // The latest order stored with this retailer token ("retailerToken");
    // 0 for none.
    long long latestWithToken(const std::string& token) const;
    // Throws unless `session` may pay order `id`: the session the order was
    // answered with, or a customer's session (`customer`, -1 for none) when
    // the order is that customer's. "UNKNOWN_ORDER" for an order that never
    // arrived or is another customer's; "SESSION_TIMEOUT" for a session that
    // is neither, so that the client restores its session.
    void checkPayer(long long id, const std::string& session, long long customer) const;

private:
    std::filesystem::path file(long long id, const char* suffix = ".json") const;

    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    long long lastId_ = 5000;
};

// The order calls of the remoting destination:
//   setOrder(session, order)                                -> {order_id, session_id}
//   reCreateOrder(previousOrderId, kioskOrderNo, session, order) -> the same
//   getOrders(session, userGroup)                           the customer's order summaries
// A guest (empty session) gets a session of its own order,
// "guest-{order_id}-{random}", which its payment calls then carry; any other
// session must be a customer's ("SESSION_TIMEOUT" otherwise). An order that
// is not an object, or a session that is not a text, gets
// "AMFPHP_RUNTIME_ERROR". An order's customer is the session's, -1 for none.
// An order whose project XMLs name a picture with an id the accounts gave
// that never arrived (not uploaded, or forgotten) is refused with the code
// "SO010"; one whose prices or promotion codes `prices` (as they stand when
// it arrives) refuses with that refusal. A refused order is not stored: the answer is the refusal
// ({"code", "error", and any fresh data}), without "order_id". "{origin}" in
// the fresh data stands for `origin`.
// The photos of `photos`' set in `removedAtOrder` are taken off the server
// as the first order whose projects name one of them arrives (as though the
// customer deleted them meanwhile); an order naming a photo taken off is
// refused with "SO010" and the promotions, before its prices are checked.
void addOrderCalls(AmfGateway& gateway, const RetailerConfig& config, std::shared_ptr<OrderBook> orders,
                   std::shared_ptr<const CustomerAccounts> accounts, std::shared_ptr<const LiveOrderPrices> prices,
                   const std::string& origin, std::shared_ptr<AlbumPhotos> photos = nullptr,
                   std::set<long long> removedAtOrder = {});

// The server pictures an order's projects name: the ids above 0 of the
// elements `names` (by default the holders' "remote_image_id").
std::set<long long> picturesOf(const nlohmann::json& order,
                               std::initializer_list<const char*> names = {"remote_image_id"});

// The Talgrove edition's order call:
//   setOrderTGIntegration(session, order, token)           -> {order_id, session_id}
// The session must be a customer's or a guest's (the edition's guests have
// sessions of their own; "SESSION_TIMEOUT" otherwise) and the order an
// object ("AMFPHP_RUNTIME_ERROR"). A token `refusalOfToken` refuses (one the
// retailer never gave out, another customer's), or one that is not a text,
// gets a result {"code": "TG_TOKEN", "error"} and nothing is stored; so does
// an order with a picture never received or whose prices `prices` refuses
// (its refusal, as above). An accepted order is
// stored with the others ({"method", "session", "customer", "order",
// "retailerToken", "sentOrderTotal"}), its order priced by the retailer
// first: the retailer's automatic promotions added to it
// (`OrderPrices::withAutomaticPromotions`), as the application's cart showed
// them; the web shop adds the delivery.
using TokenRefusal = std::function<std::optional<std::string>(const std::string& token, long long customer)>;
void addTalgroveOrderCall(AmfGateway& gateway, std::shared_ptr<OrderBook> orders,
                          std::shared_ptr<const CustomerAccounts> accounts, std::shared_ptr<const LiveOrderPrices> prices,
                          TokenRefusal refusalOfToken, const std::string& origin);

}  // namespace demo::backend
