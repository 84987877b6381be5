/*
 * Takes an order to the store's kiosk in stages: connect, obtain the kiosk's numbers, upload the
 * order as JSON, upload a closing file. The stages share one callback slot, so a stage started
 * before the last one has answered takes over its callback. The numbers from the session are kept
 * apart from the order, because the order is rebuilt before upload and must be numbered again. The
 * prepared order text stays until an upload succeeds, and its presence also tells which of the two
 * uploads has failed.
 */
#include "mobile/service/local/transfer/OrderTransferServiceImpl.h"

#include <pugixml.hpp>

#include <charconv>
#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/model/transient/Order.h"
#include "mobile/service/events/PromotionEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/transfer/LocalNetworkClients.h"
#include "mobile/service/stock/translator/OrderValidationError.h"
#include "mobile/util/PasswordUtil.h"
#include "platform/core/FrameLoop.h"
#include "platform/native/KeepAwake.h"

namespace mobile::service::local::transfer {

using common::util::logging::Log;
using controller::localisation::LocalizableAsset;

namespace {

constexpr const char* STORE_INFO = "STOREINFO=";

// Accepts digits with an optional leading minus and nothing else: "12a" stops before the end of
// the text, " 12" and "+12" do not start as a number, and a value beyond 64 bits sets the error
// code. All of these give none.
std::optional<int64_t> wholeNumber(const std::string& text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// An id the kiosk gave: a whole number above 0 (it names the order's folder).
std::optional<int32_t> kioskId(const std::string& text) {
    auto value = wholeNumber(text);
    // The range is tested on the 64-bit value, so "3000000000" is refused here instead of being
    // changed by the narrowing cast below.
    if (!value || *value <= 0 || *value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(*value);
}

}  // namespace

OrderTransferServiceImpl::OrderTransferServiceImpl(Collaborators collaborators) : c_(std::move(collaborators)) {}

OrderTransferServiceImpl::~OrderTransferServiceImpl() {
    // Request callbacks hold a bare this beside a tracker of life_; once it has expired they
    // return without touching the object.
    life_.expire();
    platform::KeepAwake::release(this);
}

TransferError OrderTransferServiceImpl::failure(const std::string& key, ::ui::localization::LocaleParams params) const {
    return std::make_shared<LocalizableAsset>(key, std::move(params));
}

// The slot is emptied before the call because the callback may start the next stage, as
// createSession() from the connect callback. Clearing it afterwards would wipe the callback that
// stage has just stored. A report with no callback waiting does nothing.
void OrderTransferServiceImpl::report(bool success, TransferError error) {
    auto callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(success, std::move(error));
}

void OrderTransferServiceImpl::connect(TransferCallback onConnected) {
    // An existing connection answers at once through the argument and leaves callback_ alone, so a
    // stage still waiting for the kiosk keeps its callback.
    if (connected_) {
        if (onConnected) onConnected(true, nullptr);
        return;
    }
    callback_ = std::move(onConnected);
    userGroupId_ = 0;
    // On a phone the outcome comes later, through locatorFoundFTPServer() or
    // locatorSearchFailed().
    if (c_.appProperties->platform().isMobile()) {
        locator_ = std::make_shared<LocalFTPLocator>(static_cast<LocalFTPLocatorDelegate*>(this), c_.monitor);
        locator_->search();
        return;
    }
    connected_ = true;
    // No reply names a group on this path, so the application's own is taken. The callback runs
    // before connect() returns.
    userGroupId_ = c_.appProperties->userGroupId();
    c_.link->connect(std::make_shared<LocalDebugClient>(c_.resolver));
    report(true, nullptr);
}

// --- discovery, in this mode's words

std::string OrderTransferServiceImpl::locatorRequestedBroadcastMessage(const std::string& publicKey) {
    return "GETSTOREINFO=" + publicKey;
}

std::optional<std::string> OrderTransferServiceImpl::locatorReceivedBroadcastResponse(const std::string& response) {
    // The prefix counts only at the very start: "STOREINFO=a|b" yields "a|b", while "
    // STOREINFO=a|b" yields none and is not taken for a kiosk's answer.
    if (response.rfind(STORE_INFO, 0) != 0) return std::nullopt;
    return response.substr(std::string(STORE_INFO).size());
}

std::optional<LocalFTPSettings> OrderTransferServiceImpl::readSettings(const std::string& text, int32_t userGroupId,
                                                                      std::optional<int32_t>* namedGroup) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str()) || !doc.document_element()) return std::nullopt;
    const auto root = doc.document_element();
    // Each element must be present, though it may be empty; the values are judged one by one
    // below.
    for (const char* name : {"user_group_id", "ftp_host_ip", "host_ftp_port", "ftp_mobile_user", "ftp_mobile_pass",
                             "ftp_mobile_pasv"})
        if (!root.child(name)) return std::nullopt;
    auto field = [&](const char* name) { return std::string(root.child(name).text().get()); };
    const auto group = wholeNumber(field("user_group_id"));
    // Written before the group is compared, so the caller learns the group even of a reply that is
    // turned down: with 5 expected and 7 named, namedGroup becomes 7 and the result is none.
    if (namedGroup && group && *group >= INT32_MIN && *group <= INT32_MAX) *namedGroup = static_cast<int32_t>(*group);
    if (!group || *group != userGroupId) return std::nullopt;
    std::string password;
    try {
        password = util::PasswordUtil::decodePassword(field("ftp_mobile_pass"));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // A bad port does not reject the reply: "70000" or "abc" is passed on as 0. Of the passive
    // field, only the exact text "1" counts as true.
    const auto port = wholeNumber(field("host_ftp_port"));
    return LocalFTPSettings(field("ftp_host_ip"),
                            port && *port >= 1 && *port <= 65535 ? static_cast<int>(*port) : 0,
                            field("ftp_mobile_user"), password, "/", false, field("ftp_mobile_pasv") == "1");
}

std::optional<LocalFTPSettings> OrderTransferServiceImpl::locatorRequestedSettings(const std::string& decrypted) {
    std::optional<int32_t> named;
    auto settings = readSettings(decrypted, c_.appProperties->userGroupId(), &named);
    // Kept even when no settings result, so userGroupId() can tell which group a kiosk of another
    // group named.
    if (named) userGroupId_ = *named;
    return settings;
}

void OrderTransferServiceImpl::locatorFoundFTPServer(std::shared_ptr<ane::net::FTPClient> ftpClient,
                                                     LocalFTPSettings ftpSettings, const std::string&) {
    c_.link->connect(std::make_shared<LocalFTPConnection>(c_.resolver, std::move(ftpClient), std::move(ftpSettings)));
    // Set before report(), since createSession() throws while it is false and the callback may
    // call it directly.
    connected_ = true;
    // The locator is inside its own callback: it goes on a later turn.
    platform::FrameLoop::main().post([locator = std::move(locator_)] {});
    locator_.reset();
    // Held from here until disconnect() or the destructor releases it under the same this.
    platform::KeepAwake::hold(this);
    report(true, nullptr);
}

// A server that was found but could not be connected to ends the attempt with the same error as a
// search without result.
void OrderTransferServiceImpl::locatorFailedToConnectToFTPServer(const std::string& error) {
    if (locator_) locator_->ignoreFTPServer();
    locatorSearchFailed(error);
}

void OrderTransferServiceImpl::locatorSearchFailed(const std::string& error) {
    Log::w("Kiosk not found: " + error, TAG);
    platform::FrameLoop::main().post([locator = std::move(locator_)] {});
    locator_.reset();
    report(false, failure("problemConnectingBYOD", {c_.storeBusiness ? c_.storeBusiness() : std::string(),
                                                    c_.storeNetwork ? c_.storeNetwork() : std::string()}));
}

// --- the order's numbers

void OrderTransferServiceImpl::createSession(TransferCallback onSession) {
    // Thrown before callback_ is replaced, so a misplaced call does not disturb a waiting stage.
    if (!connected_) throw std::logic_error("Service not connected. Call connect() first");
    callback_ = std::move(onSession);
    auto order = c_.cartOrder ? c_.cartOrder() : nullptr;
    const auto jobs = static_cast<int64_t>(order ? order->jobs().size() : 0);
    // The link is shared and may outlive this service, so both answers check the tracker before
    // they use this.
    auto alive = life_.tracker();
    c_.link->sendRequest(
        "getJobNumbers", {platform::Value(jobs)},
        [this, alive](XmlDocumentPtr reply) {
            if (!alive.expired()) sessionAnswered(reply);
        },
        [this, alive](const std::string& error) {
            if (alive.expired()) return;
            Log::w("getJobNumbers failed: " + error, TAG);
            report(false, failure("problemSetOrder"));
        },
        JOB_NUMBERS_WAIT_MS);
}

// The reply is a flat list of pairs, id then number: first the order's pair, then one for each
// job. Nothing is stored until the whole reply has passed, so a bad one leaves the earlier numbers
// in force.
void OrderTransferServiceImpl::sessionAnswered(const XmlDocumentPtr& reply) {
    const auto root = reply->document_element();
    std::vector<std::string> items;
    for (auto item : root.child("arguments").children("item")) items.emplace_back(item.text().get());
    if (std::string(root.child("functionName").text().get()) == "error") {
        std::string joined;
        for (const auto& item : items) joined += (joined.empty() ? "" : ", ") + item;
        Log::w("KLQ error: " + joined, TAG);
        return report(false, failure("problemSetOrder"));
    }
    // The cart is read again, as it may have changed since the request. With 2 jobs now, 2 * (2 +
    // 1) = 6 items are needed; surplus items are accepted.
    auto order = c_.cartOrder ? c_.cartOrder() : nullptr;
    const size_t jobs = order ? order->jobs().size() : 0;
    if (items.size() < 2 * (jobs + 1)) {
        Log::w("Job numbers generated don't match order", TAG);
        return report(false, failure("problemSetOrder"));
    }
    // Steps over the ids at even positions; the numbers between them are free text and go
    // unchecked.
    for (size_t i = 0; i < 2 * (jobs + 1); i += 2)
        if (!kioskId(items[i])) {
            Log::w("Kiosk id that is no whole number above 0: " + items[i], TAG);
            return report(false, failure("problemSetOrder"));
        }
    jobNumbers_ = items;
    // The size check demands two items even for an order without jobs, so both indexes exist. In a
    // debugger the link's key is left as it was.
    if (!c_.appProperties->isDebugger())
        c_.link->setEncryptionKey(util::PasswordUtil::aesKeyFromPassword(items[1], items[0]));
    if (order) number(*order);
    report(true, nullptr);
}

// Writes the session's numbers into an order, either the cart's or one just rebuilt. An order with
// more jobs than the list covers is left untouched and gives false.
bool OrderTransferServiceImpl::number(model::transient::Order& order) const {
    if (!jobNumbers_) return false;
    const auto& items = *jobNumbers_;
    if (items.size() < 2 * (order.jobs().size() + 1)) return false;
    order.kioskOrderId = kioskId(items[0]).value_or(0);
    order.kioskOrderNo = items[1];
    for (size_t i = 0; i < order.jobs().size(); ++i) {
        // Job 0 takes items 2 and 3, job 1 items 4 and 5. The 0 can arise only for a surplus item
        // that sessionAnswered() did not check.
        order.jobs()[i]->jobRemoteId = kioskId(items[2 * (i + 1)]).value_or(0);
        order.jobs()[i]->kioskJobNo = items[2 * (i + 1) + 1];
    }
    return true;
}

// Gives the id as the kiosk wrote it, since it names the folder: "007" stays "007" here, while the
// order's numeric field holds 7. Without a session it is "0".
std::string OrderTransferServiceImpl::kioskOrderId() const {
    return jobNumbers_ && !jobNumbers_->empty() ? jobNumbers_->front() : std::string("0");
}

// --- the order file and the closing file

TransferError OrderTransferServiceImpl::invalidateOrderTransfer() {
    // Cleared first, so that even a failed rebuild makes the next transferOrder() upload again.
    transferred_ = false;
    try {
        auto order = c_.orderCreator->createOrder(true);
        auto promotion = std::make_shared<events::PromotionEvent>(events::PromotionEvent::APPLY_PROMOTION_TO_ORDER);
        promotion->order = order;
        // Dispatched before the order is turned into text, so changes made to it by listeners
        // during the dispatch reach the file.
        if (c_.bus) c_.bus->dispatchEvent(promotion);
        // The new order starts without what the current one has gathered, so its remote id,
        // payment method and attempt count are carried over.
        if (auto current = c_.cartOrder ? c_.cartOrder() : nullptr) {
            order->orderRemoteId = current->orderRemoteId;
            order->registeredPaymentMethodId = current->registeredPaymentMethodId;
            order->attemptNum = current->attemptNum;
        }
        // Must come before toOrderVO(), or the file would lack the kiosk's numbers.
        number(*order);
        const platform::Value vo = c_.toOrderVO(*order);
        const platform::Value file = platform::Value::array(
            {order->customer, vo, c_.appProperties->platformForServer(), c_.appProperties->softwareVersion().toString()});
        orderData_ = file.toJsonText();
        // Reached only when the text is complete; a validation error leaves the cart with its
        // former order.
        if (c_.setCartOrder) c_.setCartOrder(order);
        return nullptr;
    } catch (const stock::translator::OrderValidationError& e) {
        // Drops the text of an earlier build, so a later transferOrder() tries to build again
        // instead of sending outdated data.
        orderData_.reset();
        Log::w("The order cannot be built: " + std::to_string(e.errorId()), TAG);
        return failure("problemCreatingOrderTryLater", {e.errorId()});
    }
}

void OrderTransferServiceImpl::transferOrder(TransferCallback onComplete) {
    callback_ = std::move(onComplete);
    if (transferred_) return report(true, nullptr);
    // After a failed upload the text is still there and is sent again as it was, without a
    // rebuild.
    if (!orderData_)
        if (auto error = invalidateOrderTransfer()) return report(false, error);
    // Id 12 gives "12/12.json".
    const std::string id = kioskOrderId();
    c_.link->transferText(id + "/" + id + ".json", *orderData_, this);
}

void OrderTransferServiceImpl::finaliseTransfer(TransferCallback onComplete) {
    if (!transferred_) throw std::logic_error("Order is not transferred. Cannot be finalised");
    const auto payment = c_.paymentChoices ? c_.paymentChoices->selected() : std::nullopt;
    std::string text = "done";
    // The plain "done" is for payment at the store or nothing to pay. An online payment, or none
    // chosen, sends the ids instead, with 0 for whatever is not known.
    if (!payment || payment->kind == PaymentMethod::Kind::ONLINE) {
        auto order = c_.cartOrder ? c_.cartOrder() : nullptr;
        text = platform::Value::object({{"online_order_id", order ? order->orderRemoteId : 0},
                                        {"payment_method_id", payment ? payment->remoteId : 0}})
                   .toJsonText();
    }
    callback_ = std::move(onComplete);
    c_.link->transferText(kioskOrderId() + "/done.txt", text, this);
}

// Both uploads end here. The order text is present while the order file is under way and gone once
// that has succeeded, so on failure it decides between the two errors.
void OrderTransferServiceImpl::transferComplete(bool success, const std::optional<std::string>& errorDetails) {
    if (success) {
        orderData_.reset();
        transferred_ = true;
        return report(true, nullptr);
    }
    Log::w("Kiosk transfer failed: " + errorDetails.value_or(""), TAG);
    report(false, failure(orderData_ ? "problemTransferOrderData" : "problemFinalisingOrder"));
}

void OrderTransferServiceImpl::resetConnection() { c_.link->resetConnection(); }

void OrderTransferServiceImpl::disconnect() {
    if (!connected_) return;
    platform::KeepAwake::release(this);
    transferred_ = false;
    connected_ = false;
    jobNumbers_.reset();
    orderData_.reset();
    // A waiting callback is dropped without being called, and before the link is closed, so a
    // failure reported during the closing reaches nobody.
    callback_ = nullptr;
    c_.link->disconnect();
}

}  // namespace mobile::service::local::transfer
