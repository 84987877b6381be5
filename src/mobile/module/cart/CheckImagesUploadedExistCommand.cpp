/*
 * Collects the server ids of one source's photos in the cart's valid items, asks the account
 * service about them and reports the ids that turn out to be missing. Ids are sorted into status_
 * and availability_; a status round runs first because its finished uploads move on to the
 * availability round. Each reply handler takes the answered ids out of the list it asked about, so
 * whatever stays behind got no answer and joins missing_. The command stays detained from the
 * first request until finish() or fail() releases it.
 */
#include "mobile/module/cart/CheckImagesUploadedExistCommand.h"

#include <algorithm>
#include <cstdlib>

#include "common/util/logging/Log.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/events/CheckImagesEvent.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/remote/AccountService.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Injector.h"

namespace mobile::module::cart {

using common::util::logging::Log;
using model::events::CheckImagesEvent;
using service::events::AccountServiceResponseEvent;

namespace {

constexpr const char* VERIFIED = "verified";

bool contains(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Removes the id and tells whether it was there. The reply handlers rely on this to ignore ids
// they did not ask about and a second entry for the same id.
bool take(std::vector<int32_t>& ids, int32_t id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return false;
    ids.erase(it);
    return true;
}

std::string joined(const std::vector<int32_t>& ids) {
    std::string text;
    for (auto id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

std::vector<long long> wide(const std::vector<int32_t>& ids) { return {ids.begin(), ids.end()}; }

// Reads a flag that may come as a boolean, a number or a text. Anything outside the accepted forms
// counts as not available, for instance the number 2, the text "True" or a null.
bool isAvailable(const platform::Value& flag) {
    if (flag.isBoolean()) return flag.toBoolean();
    if (flag.isNumber()) return flag.toNumber() == 1;
    if (flag.isText()) {
        const auto text = flag.toString();
        return text == "1" || text == "true" || text == "TRUE";
    }
    return false;
}

}  // namespace

void CheckImagesUploadedExistCommand::execute() {
    source_ = eventAs<CheckImagesEvent>().source;
    for (const auto& item : injector().get<model::ShoppingCart>()->validCartItems())
        for (const auto& photo : item->getUsedImagesBySource(source_)) {
            const int32_t id = photo->getRemoteId();
            // Photos without a positive server id have nothing to ask about. Looking in both lists
            // keeps an id from being asked twice when several items use the photo.
            if (id <= 0 || contains(availability_, id) || contains(status_, id)) continue;
            // An empty upload status does not count as unverified, so such a device photo goes
            // straight to the availability check.
            const bool unverified = photo->uploadStatus != "" && photo->uploadStatus != VERIFIED;
            (source_ == "device" && unverified ? status_ : availability_).push_back(id);
        }
    // With nothing to ask, the answer goes out at once with an empty list and no request is made.
    if (availability_.empty() && status_.empty()) return finish();
    detain();
    if (auto alerts = injector().tryGet<ui::dialogues::CommunicationProxy>()) alerts->wait("checkingImages");
    if (!status_.empty())
        askStatus();
    else
        askAvailability();
}

void CheckImagesUploadedExistCommand::askStatus() {
    // Subscribed before the request is sent, so a reply that arrives during the call is still
    // heard.
    listening_ = eventDispatcher().subscribe(AccountServiceResponseEvent::CHECK_IMAGES_UPLOAD_STATUS_RESPONSE,
                                             [this](platform::Event& e) {
                                                 auto* reply = dynamic_cast<AccountServiceResponseEvent*>(&e);
                                                 if (!reply) return;
                                                 // Cancelled before the reply is handled, because
                                                 // onStatus() may go straight to askAvailability(),
                                                 // which stores a new subscription in listening_;
                                                 // cancelling afterwards would end that one.
                                                 listening_.cancel();
                                                 onStatus(*reply);
                                             });
    injector().get<service::remote::AccountService>()->checkImagesUploadStatus(wide(status_));
}

// Sorts the asked ids by their reported status. With 11, 12 and 13 asked and a reply of 11
// "COMPLETE" and 12 "PROCESSING", 11 goes to availability_, 12 is asked again later and 13, having
// no entry, counts as missing.
void CheckImagesUploadedExistCommand::onStatus(const AccountServiceResponseEvent& reply) {
    ++statusReplies_;
    const auto& result = reply.isErrorResponse() ? platform::Value() : reply.result();
    if (!result.isArray() || result.empty()) return fail();
    Ids asked = status_, complete, processing;
    bool answered = false;
    for (const auto& entry : result.asArray()) {
        const int32_t id = entry["albumImageId"].toInt();
        if (!take(status_, id)) continue;
        answered = true;
        const std::string status = entry["status"].toString();
        if (status == "COMPLETE") {
            complete.push_back(id);
            availability_.push_back(id);
        } else if (status == "PROCESSING") {
            processing.push_back(id);
        } else {
            missing_.push_back(id);
            Log::d("Image (" + std::to_string(id) + ") is missing with status: " + status, TAG);
        }
    }
    if (!answered) {
        status_ = asked;
        return fail();
    }
    if (!complete.empty()) markVerified(complete);
    if (!status_.empty()) {
        Log::d("Images (" + joined(status_) + ") with no status", TAG);
        missing_.insert(missing_.end(), status_.begin(), status_.end());
    }
    // Only the ids still processing are asked again; finished and missing ones have already moved
    // to their own lists.
    status_ = processing;
    // The first reply leads to a wait of 5000 ms, the second to one of 10000 ms. After the third,
    // ids still processing are given up as missing.
    if (!status_.empty() && statusReplies_ < 3) {
        const double delay = statusReplies_ == 1 ? SECOND_STATUS_DELAY_MS : THIRD_STATUS_DELAY_MS;
        platform::FrameLoop::main().setTimeout(delay, lifetime_.tracker(), [this] { askStatus(); });
        return;
    }
    if (!status_.empty()) {
        Log::d("Images stuck processing (" + joined(status_) + ")", TAG);
        missing_.insert(missing_.end(), status_.begin(), status_.end());
        status_.clear();
    }
    if (!availability_.empty()) return askAvailability();
    finish();
}

void CheckImagesUploadedExistCommand::askAvailability() {
    listening_ = eventDispatcher().subscribe(AccountServiceResponseEvent::CHECK_IMAGES_AVAILABILITY_RESPONSE,
                                             [this](platform::Event& e) {
                                                 auto* reply = dynamic_cast<AccountServiceResponseEvent*>(&e);
                                                 if (!reply) return;
                                                 listening_.cancel();
                                                 onAvailability(*reply);
                                             });
    injector().get<service::remote::AccountService>()->checkImagesAvailability(wide(availability_));
}

// The reply is an object keyed by photo id with an availability flag as the value. An id is
// missing when its flag is not accepted by isAvailable() or when its key is absent.
void CheckImagesUploadedExistCommand::onAvailability(const AccountServiceResponseEvent& reply) {
    const auto& result = reply.isErrorResponse() ? platform::Value() : reply.result();
    if (!result.isObject()) return fail();
    bool answered = false;
    Ids asked = availability_;
    for (const auto& key : result.keys()) {
        // A key that is not a number becomes 0, which take() never finds because execute() lets in
        // positive ids only.
        const int32_t id = static_cast<int32_t>(std::strtol(key.c_str(), nullptr, 10));
        if (!take(availability_, id)) continue;
        answered = true;
        if (!isAvailable(result[key])) missing_.push_back(id);
    }
    if (!answered) {
        availability_ = asked;
        return fail();
    }
    if (!availability_.empty()) {
        Log::d("Images (" + joined(availability_) + ") with no avaiability response", TAG);
        missing_.insert(missing_.end(), availability_.begin(), availability_.end());
    }
    finish();
}

// Records the finished uploads both in the database and on the cart's own photo objects. Both have
// to agree: the cart copy is what execute() reads to decide whether a photo still needs the status
// round.
void CheckImagesUploadedExistCommand::markVerified(const Ids& ids) {
    injector().get<service::local::LocalPersistence>()->updateUploadStatusOfImagesWithRemoteIds(
        std::vector<std::int64_t>(ids.begin(), ids.end()), VERIFIED);
    for (const auto& item : injector().get<model::ShoppingCart>()->validCartItems())
        for (const auto& photo : item->getUsedImagesBySource(source_))
            if (contains(ids, photo->getRemoteId())) photo->uploadStatus = VERIFIED;
}

void CheckImagesUploadedExistCommand::finish() {
    // Both the cart and the database forget the missing ids before the uploads are queued, so that
    // the queueing meets photos already reset. For other sources the missing ids are only
    // reported.
    if (source_ == "device" && !missing_.empty()) {
        injector().get<model::ShoppingCart>()->resetUploadedImagesWithRemoteIds(missing_);
        injector().get<service::local::LocalPersistence>()->resetUploadedImagesWithRemoteIds(
            std::vector<std::int64_t>(missing_.begin(), missing_.end()));
        dispatch<model::events::CartRequestEvent>(model::events::CartRequestEvent::QUEUE_CART_UPLOADS_REQUEST);
    }
    if (auto alerts = injector().tryGet<ui::dialogues::CommunicationProxy>()) alerts->clearWait();
    dispatch<CheckImagesEvent>(CheckImagesEvent::CHECK_IMAGE_UPLOADED_FINISH, source_, missing_);
    release();
}

// An error reply: what was found missing so far is the answer; with nothing
// found the check reaches no verdict and says so.
void CheckImagesUploadedExistCommand::fail() {
    // Ids whose check was cut short are not reported. If 13 was found missing in the first status
    // reply and the second is an error while 12 is still processing, the answer holds 13 alone.
    if (!missing_.empty()) return finish();
    if (auto alerts = injector().tryGet<ui::dialogues::CommunicationProxy>())
        alerts->show("unableToConnectToServer", std::string("information"), std::string("ok"));
    release();
}

}  // namespace mobile::module::cart
