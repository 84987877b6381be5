/*
 * Takes orders over AMF, keeps each as a numbered JSON file and reads them back for payments and
 * the order history. An order call resolves the session, builds a record, has it checked for
 * refusal and only then stores it, so a refused order uses up no number. Refusals by content are
 * logged and returned as ordinary values with a "code", while session and format errors are thrown
 * as RemoteFault. OrderBook's files are its state: the order in one file and its payment in a
 * second beside it, both guarded by `mutex_`.
 */
#include "demo/backend/OrderCalls.h"

#include <cstdlib>
#include <ctime>
#include <fstream>

#include <pugixml.hpp>

#include "demo/backend/Log.h"
#include "demo/backend/RemoteFault.h"
#include "demo/backend/StockRows.h"
#include "platform/crypto/SecureRandom.h"

namespace demo::backend {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::Value;

namespace {

// Writes beside the target and renames over it, so a reader finds either the old or the new
// content. The inner scope closes the stream first, which flushes it before the rename. The
// temporary name ends in ".tmp", so isOrderFile() passes over one left behind.
void writeJson(const fs::path& file, const json& record) {
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << record.dump(2) << "\n";
        if (!out) throw std::runtime_error("cannot write " + file.string());
    }
    fs::rename(tmp, file);
}

// Does not throw on bad JSON: a missing or malformed file gives a discarded value, for which
// is_object() is false. Callers use that test to tell a usable record.
json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// Accepts "57.json" but not "57.payment.json", whose stem "57.payment" is not all digits. The
// callers pass the stem to std::stoll, which relies on this check.
bool isOrderFile(const fs::path& path) {
    std::string stem = path.stem().string();
    return path.extension() == ".json" && !stem.empty() && stem.find_first_not_of("0123456789") == std::string::npos;
}

const std::string& sessionText(const Value& session) {
    if (!session.isText()) throw RemoteFault(kRuntimeErrorCode, "The session is not a text");
    return session.asText();
}

// Goes through JSON text to turn the AMF value into the library's type. As only objects pass,
// later code may use find() and value() on the order directly.
json orderJson(const Value& order) {
    if (!order.isObject()) throw RemoteFault(kRuntimeErrorCode, "The order is not an object");
    return json::parse(order.toJsonText());
}

// The customer placing an order: -1 for a guest (empty session); a session
// that is not a customer's has run out.
long long customerPlacing(const CustomerAccounts& accounts, const Value& session) {
    // Empty means a guest, but a session that is not text at all is a fault, thrown by
    // sessionText().
    if (sessionText(session).empty()) return -1;
    long long customer = accounts.customerOfSession(session);
    if (customer < 0) throw RemoteFault("SESSION_TIMEOUT", "The session is not known");
    return customer;
}

Value placeOrder(OrderBook& orders, json record, const std::string& session) {
    // A guest's session must not be guessable from the order number: it is
    // what lets the payment calls pay this order.
    std::string guestToken = session.empty() ? platform::generateUuid() : std::string();
    // The guest's session contains the order number, which exists only once store() has drawn it,
    // hence the callback. Order 57 gets "guest-57-" followed by the UUID; a customer keeps the
    // session sent.
    long long id = orders.store(record, [&](long long newId) {
        return session.empty() ? "guest-" + std::to_string(newId) + "-" + guestToken : session;
    });
    logLine("order " + std::to_string(id) + " arrived through " + record["method"].get<std::string>());
    return Value::object({{"order_id", id}, {"session_id", orders.sessionOf(id)}});
}

// Takes the photos of `removedAtOrder` that the order names off the server,
// then refuses the order if it names any photo taken off.
std::optional<Value> pictureRefusalOf(AlbumPhotos* photos, const std::set<long long>& removedAtOrder,
                                      const OrderPrices& prices, const json& record, const std::string& origin) {
    if (!photos) return std::nullopt;
    // `removedAtOrder` lists photos that disappear only when an order names them. They are removed
    // before the check below, so the very order that triggers the removal is already refused for
    // them, along with any photo removed earlier.
    const std::set<long long> named = picturesOf(record["order"]);
    std::set<long long> now, gone;
    for (long long id : named)
        if (removedAtOrder.count(id)) now.insert(id);
    photos->remove(now);
    std::string ids;
    for (long long id : named)
        if (photos->removed(id)) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    if (ids.empty()) return std::nullopt;
    logLine("an order through " + record["method"].get<std::string>() + " refused: pictures " + ids + " are gone");
    return Value::object({{"code", OrderPrices::kMissingImages},
                          {"error", "Pictures of the order are no longer on the server (" + ids + ")"},
                          {"promotions", prices.promotions(origin)}});
}

// A picture of the order's project XMLs ("image_id", "imageId" or
// "remote_image_id") that has an id of the accounts' but never arrived.
std::optional<long long> missingPicture(const CustomerAccounts& accounts, const json& order) {
    // Ids below FIRST_ID are not the accounts' own and are passed over, so they never cause this
    // refusal.
    for (long long id : picturesOf(order, {"image_id", "imageId", "remote_image_id"}))
        if (id >= CustomerAccounts::FIRST_ID && !accounts.imageReceived(id)) return id;
    return std::nullopt;
}

std::optional<Value> refusalOf(const OrderPrices& prices, const json& record, const std::string& origin,
                               const CustomerAccounts* accounts = nullptr) {
    std::optional<Value> refused;
    // A picture that never arrived decides the answer alone; the prices are checked only when none
    // is missing. Without `accounts` the picture check is skipped.
    if (const auto missing = accounts ? missingPicture(*accounts, record["order"]) : std::nullopt)
        refused = Value::object({{"code", OrderPrices::kMissingImages},
                                 {"error", "The picture " + std::to_string(*missing) + " never arrived"}});
    else
        refused = prices.refusal(record["order"], origin);
    if (refused) logLine("an order through " + record["method"].get<std::string>() + " refused: " + (*refused)["code"].toString());
    return refused;
}

// Now as the backend's database writes a timestamp: "2026-12-28 14:05:09".
std::string timestampNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// What a job holds, as a shop's history names it: each product line with
// its count ("3 × Print 4x6, 1 × Classic photo book"); "" when its
// lines name no product.
std::string jobProducts(const json& job) {
    std::string text;
    if (!job.is_object() || !job.contains("job_details") || !job["job_details"].is_array()) return text;
    for (const json& line : job["job_details"]) {
        // A line without a "type" counts as a product; lines of another type are left out of the
        // description.
        if (!line.is_object() || line.value("type", std::string("MASTER_PRODUCT")) != "MASTER_PRODUCT") continue;
        const std::string name = line.value("description1", std::string());
        if (name.empty()) continue;
        const json quantity = line.value("quantity", json(1));
        // A missing or non-numeric quantity counts as 1, and a fraction is cut off, so 2.7 is
        // shown as 2.
        const long long count = quantity.is_number() ? quantity.get<long long>() : 1;
        text += (text.empty() ? "" : ", ") + std::to_string(count) + " \u00d7 " + name;
    }
    return text;
}

// What an order holds: the products of all its jobs; the count of jobs when
// the lines name no product.
std::string orderDescription(const json& jobs, std::size_t jobCount) {
    std::string text;
    if (jobs.is_array())
        for (const json& job : jobs) {
            const std::string products = jobProducts(job);
            if (!products.empty()) text += (text.empty() ? "" : ", ") + products;
        }
    if (!text.empty()) return text;
    return std::to_string(jobCount) + (jobCount == 1 ? " job" : " jobs");
}

// A job's number: the one it was sent with, else the order's id followed by
// the job's place in the order (1 for the first).
long long jobNumber(const json& job, long long orderId, std::size_t index) {
    const json sent = job.is_object() ? job.value("job_id", json(0)) : json(0);
    const long long number = sent.is_number_integer() ? sent.get<long long>() : 0;
    // For order 57 without sent numbers, the first job (index 0) gets 570 + 0 + 1 = 571 and the
    // second 572. Zero, negative and non-integer numbers count as not sent.
    return number > 0 ? number : orderId * 10 + static_cast<long long>(index) + 1;
}

// The jobs of one history row: each with its number, its products and its
// price as the order gave it.
Value historyJobs(long long id, const json& jobs) {
    Value listed = Value::array();
    if (!jobs.is_array()) return listed;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const json& job = jobs[i];
        // A malformed job is skipped but `i` still advances, so the jobs after it keep the numbers
        // of their places in the order.
        if (!job.is_object()) continue;
        Value row = Value::object({{"job_id", jobNumber(job, id, i)}, {"description", jobProducts(job)}});
        if (job.contains("job_total") && job["job_total"].is_number())
            row.set("job_total", job["job_total"].get<double>());
        listed.push(std::move(row));
    }
    return listed;
}

// One row of the order history: the number is the order's and, after a
// "/", its count of jobs; the status and its time are the payment's once
// there is one. Beside the first job's number, "jobs" lists every job.
Value historyRow(long long id, const json& record, const std::optional<json>& payment) {
    json order = record.value("order", json::object());
    json jobs = order.value("jobs", json::array());
    // An order without a usable list of jobs counts as one job, so its number still reads "57/1"
    // and its first job number is 571.
    const std::size_t jobCount = jobs.is_array() && !jobs.empty() ? jobs.size() : 1;
    json firstJob = jobs.is_array() && !jobs.empty() && jobs[0].is_object() ? jobs[0] : json::object();
    const std::string placed = record.value("placedAt", std::string());
    std::string status = "Received", updated = placed;
    // Until a payment with a status is stored, the row says "Received" with the time of placing. A
    // payment not yet settled has no "settledAt" and also shows the time of placing.
    if (payment && payment->is_object() && payment->contains("status")) {
        status = payment->value("status", status);
        updated = payment->value("settledAt", placed);
    }
    return Value::object({{"order_id", id},
                          {"order_number", std::to_string(id) + "/" + std::to_string(jobCount)},
                          {"order_date", placed},
                          {"order_status", status},
                          {"order_total", Value::fromJson(order.value("order_total", order.value("total", json(0))))},
                          {"description", orderDescription(jobs, jobCount)},
                          {"job_id", jobNumber(firstJob, id, 0)},
                          {"jobs", historyJobs(id, jobs)},
                          {"last_updated", updated},
                          {"method", record.value("method", std::string())}});
}

}  // namespace

// Continues the numbering after a restart by taking the highest number among the order files, so
// store() does not overwrite an order already there. With 3.json, 12.json and 12.payment.json in
// the folder, the highest found is 12.
OrderBook::OrderBook(fs::path folder) : folder_(std::move(folder)) {
    fs::create_directories(folder_);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
        if (isOrderFile(entry.path())) lastId_ = std::max(lastId_, std::stoll(entry.path().stem().string()));
    }
}

fs::path OrderBook::file(long long id, const char* suffix) const { return folder_ / (std::to_string(id) + suffix); }

// Drawing the number and writing the file happen under one lock, so two orders cannot share a
// number. `answeredSession` runs with that lock held and should only compute its text. If the
// write throws, the number stays used and the next order gets the one after it.
long long OrderBook::store(json record, const std::function<std::string(long long)>& answeredSession) {
    std::lock_guard lock(mutex_);
    long long id = ++lastId_;
    if (answeredSession) record["sessionId"] = answeredSession(id);
    record["placedAt"] = timestampNow();
    writeJson(file(id), record);
    return id;
}

// Gives "" for an unknown order, an unreadable file or a record without a session, so callers
// cannot tell these apart.
std::string OrderBook::sessionOf(long long id) const {
    std::lock_guard lock(mutex_);
    json record = id > 0 && fs::exists(file(id)) ? readJson(file(id)) : json();
    return record.is_object() ? record.value("sessionId", std::string()) : std::string();
}

// Lets the payer through on either of two grounds: the session stored with the order, which is how
// a guest pays, or the customer who placed it, who may have a newer session. Returning normally
// means allowed.
void OrderBook::checkPayer(long long id, const std::string& session, long long customer) const {
    std::lock_guard lock(mutex_);
    json record = id > 0 && fs::exists(file(id)) ? readJson(file(id)) : json();
    if (!record.is_object()) throw RemoteFault("UNKNOWN_ORDER", "No such order");
    // The empty session is excluded because a record without "sessionId" reads as "" and would
    // match it.
    if (!session.empty() && record.value("sessionId", std::string()) == session) return;
    if (customer < 0) throw RemoteFault("SESSION_TIMEOUT", "The session is not known");
    // Another customer's order gets the same answer as a missing one, so the reply does not reveal
    // that it exists.
    if (record.value("customer", -1LL) != customer) throw RemoteFault("UNKNOWN_ORDER", "No such order");
}

// Reads, changes and writes under one lock, so no other change through this book is lost in
// between. `change` runs with the lock held; if it throws, the file stays as it was.
bool OrderBook::amend(long long id, const std::function<void(json&)>& change) {
    std::lock_guard lock(mutex_);
    if (id <= 0 || !fs::exists(file(id))) return false;
    json record = readJson(file(id));
    if (!record.is_object()) return false;
    change(record);
    writeJson(file(id), record);
    return true;
}

long long OrderBook::latestWithToken(const std::string& token) const {
    std::lock_guard lock(mutex_);
    long long latest = 0;
    // Records placed without a token read as "", so an empty token would otherwise match them. 0
    // means no order was found.
    if (token.empty()) return latest;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
        if (!isOrderFile(entry.path())) continue;
        const long long id = std::stoll(entry.path().stem().string());
        // The folder is listed in no particular order; skipping numbers not above the best match
        // so far saves reading files that cannot win.
        if (id <= latest) continue;
        json record = readJson(entry.path());
        if (record.is_object() && record.value("retailerToken", std::string()) == token) latest = id;
    }
    return latest;
}

bool OrderBook::exists(long long id) const {
    std::lock_guard lock(mutex_);
    return id > 0 && fs::exists(file(id));
}

void OrderBook::storePayment(long long id, const json& record) {
    // exists() takes `mutex_` itself, so it is called before this method locks it.
    if (!exists(id)) throw RemoteFault("UNKNOWN_ORDER", "No such order");
    std::lock_guard lock(mutex_);
    writeJson(file(id, ".payment.json"), record);
}

std::optional<json> OrderBook::payment(long long id) const {
    std::lock_guard lock(mutex_);
    if (id <= 0 || !fs::exists(file(id, ".payment.json"))) return std::nullopt;
    return readJson(file(id, ".payment.json"));
}

std::optional<json> OrderBook::order(long long id) const {
    std::lock_guard lock(mutex_);
    if (id <= 0 || !fs::exists(file(id))) return std::nullopt;
    return readJson(file(id)).value("order", json::object());
}

bool OrderBook::settle(long long id, const std::string& status, const json& details) {
    std::lock_guard lock(mutex_);
    if (id <= 0 || !fs::exists(file(id, ".payment.json"))) return false;
    json record = readJson(file(id, ".payment.json"));
    // The details are merged first, so that the status and time set below win over fields of the
    // same name in them. Other fields of the payment stay as stored.
    if (details.is_object()) record.update(details);
    record["status"] = status;
    record["settledAt"] = timestampNow();
    writeJson(file(id, ".payment.json"), record);
    return true;
}

// Reads every order file on each call and keeps those of the customer. Guest orders carry customer
// -1, so callers must rule out a negative id first, as getOrders does.
Value OrderBook::ordersOf(long long customerId) const {
    std::lock_guard lock(mutex_);
    std::vector<long long> ids;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
        if (isOrderFile(entry.path())) ids.push_back(std::stoll(entry.path().stem().string()));
    }
    // Directory order is unspecified; sorting by number lists the oldest order first and puts 9
    // before 10, which sorting by file name would not.
    std::sort(ids.begin(), ids.end());
    Value list = Value::array();
    for (long long id : ids) {
        json record = readJson(file(id));
        if (!record.is_object() || record.value("customer", -1LL) != customerId) continue;
        std::optional<json> paid;
        if (fs::exists(file(id, ".payment.json"))) paid = readJson(file(id, ".payment.json"));
        list.asArray().push_back(historyRow(id, record, paid));
    }
    return list;
}

// Collects the distinct positive ids found in elements of the given names, at any depth of the
// order's project XMLs. An order without a "project_xmls" array gives an empty set, and an entry
// that is not a string or not well-formed XML is skipped.
std::set<long long> picturesOf(const json& order, std::initializer_list<const char*> names) {
    std::set<long long> ids;
    const auto xmls = order.find("project_xmls");
    if (xmls == order.end() || !xmls->is_array()) return ids;
    for (const json& xml : *xmls) {
        pugi::xml_document doc;
        if (!xml.is_string() || !doc.load_string(xml.get_ref<const std::string&>().c_str())) continue;
        for (const char* name : names)
            for (pugi::xpath_node hit : doc.select_nodes((std::string("//") + name).c_str())) {
                // atoll gives 0 for empty or non-numeric text, which the test below drops.
                const long long id = std::atoll(hit.node().child_value());
                if (id > 0) ids.insert(id);
            }
    }
    return ids;
}

void addOrderCalls(AmfGateway& gateway, const RetailerConfig& config, std::shared_ptr<OrderBook> orders,
                   std::shared_ptr<const CustomerAccounts> accounts, std::shared_ptr<const LiveOrderPrices> prices,
                   const std::string& origin, std::shared_ptr<AlbumPhotos> photos, std::set<long long> removedAtOrder) {
    // Both checks use the same result of prices->get(), so a change of prices between them cannot
    // mix two states in one answer. Pictures taken off the server are reported before anything
    // else. `origin` is held by reference and must outlive the gateway.
    auto refused = [prices, photos, removedAtOrder, accounts, &origin](const json& record) {
        const auto now = prices->get();
        auto gone = pictureRefusalOf(photos.get(), removedAtOrder, *now, record, origin);
        return gone ? gone : refusalOf(*now, record, origin, accounts.get());
    };
    gateway.add("setOrder", remoteMethod(2, [orders, accounts, refused](const Value::Array& own) {
                    const std::string& session = sessionText(own[0]);
                    json record{{"method", "setOrder"},
                                {"session", session},
                                {"customer", customerPlacing(*accounts, own[0])},
                                {"order", orderJson(own[1])}};
                    if (auto refusal = refused(record)) return *refusal;
                    return placeOrder(*orders, std::move(record), session);
                }));
    gateway.add("reCreateOrder", remoteMethod(4, [orders, accounts, refused](const Value::Array& own) {
                    const std::string& session = sessionText(own[2]);
                    json record{{"method", "reCreateOrder"},
                                {"previousOrderId", own[0].toInt64()},
                                {"kioskOrderNo", own[1].toString()},
                                {"session", session},
                                {"customer", customerPlacing(*accounts, own[2])},
                                {"order", orderJson(own[3])}};
                    if (auto refusal = refused(record)) return *refusal;
                    return placeOrder(*orders, std::move(record), session);
                }));
    gateway.add("getOrders", remoteMethod(2, [orders, accounts, config](const Value::Array& own) {
                    checkUserGroup(own[1], config);
                    long long customer = accounts->customerOfSession(own[0]);
                    // A guest has no history: an empty or expired session that belongs to no
                    // customer ends here.
                    if (customer < 0) throw RemoteFault("SESSION_TIMEOUT", "The session is not known");
                    return orders->ordersOf(customer);
                }));
}

void addTalgroveOrderCall(AmfGateway& gateway, std::shared_ptr<OrderBook> orders,
                          std::shared_ptr<const CustomerAccounts> accounts, std::shared_ptr<const LiveOrderPrices> prices,
                          TokenRefusal refusalOfToken, const std::string& origin) {
    gateway.add("setOrderTGIntegration",
                remoteMethod(3, [orders, accounts, prices, refusalOfToken = std::move(refusalOfToken),
                                 &origin](const Value::Array& own) {
                    const std::string& session = sessionText(own[0]);
                    // Unlike setOrder, this call takes no guests: an empty session becomes -1 and
                    // is refused below like an unknown one.
                    const long long customer = session.empty() ? -1 : accounts->customerOfSession(own[0]);
                    if (customer < 0) throw RemoteFault("SESSION_TIMEOUT", "The session is not known");
                    json record{{"method", "setOrderTGIntegration"},
                                {"session", session},
                                {"customer", customer},
                                {"order", orderJson(own[1])}};
                    // The token is checked against the customer, so the session must be resolved
                    // first. A missing token becomes a refusal text too and takes the same path as
                    // a rejected one.
                    auto refused = own[2].isText() ? refusalOfToken(own[2].asText(), customer)
                                                   : std::optional<std::string>("The retailer's token is missing");
                    if (refused) {
                        logLine("an order through setOrderTGIntegration refused: " + *refused);
                        return Value::object({{"code", "TG_TOKEN"}, {"error", *refused}});
                    }
                    const auto now = prices->get();
                    if (auto priced = refusalOf(*now, record, origin, accounts.get())) return *priced;
                    // Stored so that latestWithToken() can find the order again by its token.
                    record["retailerToken"] = own[2].asText();
                    // Keeps the total as the client sent it, 0 if absent; this must come before
                    // the next line, which replaces the order.
                    record["sentOrderTotal"] = record["order"].value("order_total", json(0));
                    // Applied only after refusalOf() has passed the order as sent, and with the
                    // same prices.
                    record["order"] = now->withAutomaticPromotions(record["order"], timestampNow());
                    return placeOrder(*orders, std::move(record), session);
                }));
}

}  // namespace demo::backend
