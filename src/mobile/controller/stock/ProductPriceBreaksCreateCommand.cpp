/*
 * Replaces the stored price breaks of one main category by those of an answer. execute takes the
 * code and version from the event and starts the conversion, whose callback enters store; store
 * deletes and queues in one transaction, and transactionComplete announces the rows or undoes the
 * preparations through fail. The same code_ selects the queued rows, the stored rows and the
 * version, so it must not change between the steps.
 */
#include "mobile/controller/stock/ProductPriceBreaksCreateCommand.h"

#include "mobile/controller/stock/StoreFailure.h"

#include <algorithm>

#include "common/util/logging/Log.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/local/StockPersistenceQueue.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock {

using model::domain::ProductPriceBreak;
using service::events::UpdateServiceFailureEvent;
using service::events::UpdateServiceResponseEvent;
using service::local::LocalPersistenceEvent;
using service::local::Records;

namespace {
constexpr const char* ENTITY = "ProductPriceBreak";

// The cast is unchecked: each record handed in must be a ProductPriceBreak.
int32_t productOf(const platform::orm::RecordPtr& record) {
    return static_cast<const ProductPriceBreak&>(*record).productRemoteId;
}
}  // namespace

ProductPriceBreaksCreateCommand::ProductPriceBreaksCreateCommand(platform::Injector& injector)
    : TransactionalCommand(injector),
      localPersistence_(injector.get<service::local::LocalPersistence>()),
      queue_(injector.get<service::local::StockPersistenceQueue>()),
      translator_(injector.get<service::stock::translator::ObjectTranslator>()),
      versions_(injector.get<service::stock::StockDataVersions>()) {}

void ProductPriceBreaksCreateCommand::execute() {
    const auto& response = eventAs<UpdateServiceResponseEvent>();
    code_ = response.value;
    versionNumber_ = response.versionNumber;
    // Here and for the versions an absent code stays absent, while the converter and the deletion
    // receive an empty string instead.
    queue_->cancelCreation(ProductPriceBreak::table(), code_);
    // Held until the commit answers; the transaction's release ends it.
    detain();
    translator_->convertToPriceBreaksOfMaincat(response.loadedData, code_.value_or(""),
                                               [this](Records converted) { store(std::move(converted)); });
}

void ProductPriceBreaksCreateCommand::store(Records records) {
    // Rows of products 7, 3, 7 become 3, 7, 7, with the two rows of product 7 still in the order
    // received.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return productOf(a) < productOf(b); });
    records_ = std::move(records);
    callWrappedInTransaction([this] {
        localPersistence_->destroyPricesOfMaincat(code_.value_or(""));
        // Taken before the version is replaced, because fail needs the earlier state to restore.
        snapshot_ = versions_->snapshot(ENTITY, code_);
        auto version = versions_->replaceThroughQueue(ENTITY, versionNumber_, code_);
        std::weak_ptr<service::stock::StockDataVersions> versions = versions_;
        // The context's bus outlives its queue, which holds this callback.
        platform::EventDispatcher* events = &eventDispatcher();
        auto code = code_;
        // The callback copies the code and holds the versions weakly, so it needs neither this
        // command nor a living version store. By the time it runs the old rows may be gone, which
        // is why it forgets the version and does not restore it.
        queue_->scheduleCreation(records_, version, code_, [versions, events, code] {
            common::util::logging::Log::e("Price breaks of " + code.value_or("") + " could not be stored",
                                          "StockStore");
            if (auto held = versions.lock()) held->forget(ENTITY, code);
            events->dispatchEvent(storeFailure(UpdateServiceFailureEvent::GET_PRODUCTS_PRICES_FAILURE));
        });
    });
}

void ProductPriceBreaksCreateCommand::transactionComplete(bool success) {
    if (success) {
        dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PRODUCTS_PRICE_BREAKS_UPDATED, records_, code_);
        return;
    }
    fail("the deletion failed");
}

// For a failed transaction only: the old rows are then still stored, so their version is put back
// and the queued new rows are withdrawn before the failure goes out.
void ProductPriceBreaksCreateCommand::fail(const std::string& why) {
    common::util::logging::Log::e("Price breaks of " + code_.value_or("") + " were not stored: " + why,
                                  "StockStore");
    versions_->restore(snapshot_);
    queue_->cancelCreation(ProductPriceBreak::table(), code_);
    dispatch(storeFailure(UpdateServiceFailureEvent::GET_PRODUCTS_PRICES_FAILURE));
}

}  // namespace mobile::controller::stock
