/*
 * Stores received products and paper types in two different ways. For products the code supplies a
 * conversion and the ENTITY description, and the base command does the sorting, deleting and
 * queueing. Paper types are converted at once, merged into the current list when only some were
 * requested, and written directly in a single transaction, with byIds_ deciding on merging,
 * version and failure type.
 */
#include "mobile/controller/stock/ProductStoreCommands.h"

#include <algorithm>
#include <set>

#include "common/util/logging/Log.h"
#include "mobile/controller/stock/StoreFailure.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/Product.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock {

namespace d = model::domain;
using common::util::logging::Log;
using platform::Value;
using service::events::UpdateServiceFailureEvent;
using service::events::UpdateServiceResponseEvent;
using service::local::LocalPersistence;
using service::local::LocalPersistenceEvent;

namespace {

// Serves both as the sort key of the products and as the matching key of mergeByIds. The cast is
// unchecked, so the record must be a DomainObjectBase.
int remoteIdOf(const platform::orm::RecordPtr& r) { return std::static_pointer_cast<d::DomainObjectBase>(r)->getRemoteId(); }

// The categories whose products a category's answer replaces: the photo
// books' list holds their extra-page products too.
std::vector<std::string> productCodes(const std::optional<std::string>& code) {
    // "F" gives "F" and "EP", while "EP" alone gives just "EP". An absent code compares unequal
    // and gives one empty string.
    if (code == "F") return {"F", "EP"};
    return {code.value_or("")};
}

}  // namespace

// The first null stands for the conversion, which this class overrides, and the second for the
// comparison, which is not needed because remoteIdOf is given as the sort key.
const QueuedStoreEntity ProductsCreateCommand::ENTITY{
    "Product", UpdateServiceFailureEvent::GET_PRODUCTS_FAILURE, LocalPersistenceEvent::LOCAL_PRODUCTS_UPDATED,
    nullptr, nullptr,
    [](LocalPersistence& db, const Code& code) {
        for (const auto& c : productCodes(code)) db.destroyProductsOfMaincat(c);
    },
    // A category of 20,000 products took 40 ms to delete in one statement.
    [](LocalPersistence& db, const Code& code, std::int64_t limit, std::function<void(std::optional<std::int64_t>)> deleted) {
        // Both codes go into one call under a single limit, so "F" and "EP" share each chunk.
        db.destroyProductsOfMaincats(productCodes(code), limit, std::move(deleted));
    },
    remoteIdOf};

ProductsCreateCommand::ProductsCreateCommand(platform::Injector& injector)
    : QueuedStoreCommand(injector, ENTITY),
      translator_(injector.get<service::stock::translator::ObjectTranslator>()) {}

void ProductsCreateCommand::convert(const Value& data, const Code&, service::local::RecordsHandler done) {
    const Value all = data[0];
    // done must be called on this path too, since the base command continues from it. An empty
    // list still replaces the category, so its stored products are deleted.
    if (all["products"].empty()) {
        done({});
        return;
    }
    using service::stock::translator::ProductAndObjects;
    translator_->convertProductAndObjectsToDomainObjects(
        ProductAndObjects::fromReceived(all),
        [done = std::move(done)](service::stock::translator::ProductList products) {
            done(Records(products.begin(), products.end()));
        });
}

PaperTypesCreateCommand::PaperTypesCreateCommand(platform::Injector& injector)
    : TransactionalCommand(injector),
      persistence_(injector.get<LocalPersistence>()),
      versions_(injector.get<service::stock::StockDataVersions>()) {}

// Walks both lists once, so both must be in ascending order of remote id. With current 1, 2, 4,
// requested 2, 3, 4 and refreshed 2, 3, 4, type 1 is kept, 2 is replaced, the refreshed 3 is
// skipped on the way to 4, and the result is 1, 2, 4.
Records PaperTypesCreateCommand::mergeByIds(const Records& current, const Records& refreshed, const Value& requestedIds) {
    std::set<std::int64_t> requested;
    // Without an array nothing counts as requested, and the current list comes back unchanged.
    if (requestedIds.isArray())
        for (const Value& id : requestedIds.asArray()) requested.insert(id.toInt64());
    Records merged;
    std::size_t next = 0;
    for (const auto& type : current) {
        if (!requested.count(remoteIdOf(type))) {
            merged.push_back(type);
            continue;
        }
        // Refreshed types the list never had are passed over, so they cannot
        // hide the refreshed copy of a later type.
        while (next < refreshed.size() && remoteIdOf(refreshed[next]) < remoteIdOf(type)) ++next;
        if (next < refreshed.size() && remoteIdOf(refreshed[next]) == remoteIdOf(type)) merged.push_back(refreshed[next++]);
    }
    return merged;
}

// Depends on byIds_, so execute has to set that before anything can fail.
const char* PaperTypesCreateCommand::failureType() const {
    return byIds_ ? UpdateServiceFailureEvent::GET_PAPER_TYPES_BY_IDS_FAILURE
                  : UpdateServiceFailureEvent::GET_PAPER_TYPES_FAILURE;
}

void PaperTypesCreateCommand::execute() {
    const auto& response = eventAs<UpdateServiceResponseEvent>();
    byIds_ = response.type() == UpdateServiceResponseEvent::GET_PAPER_TYPES_BY_IDS_RESPONSE;
    Records converted = injector().get<service::stock::translator::ObjectTranslator>()->convertPaperTypeVOsToDomainObjects(
        response.loadedData);
    if (byIds_) {
        auto stock = injector().tryGet<model::Stock>();
        // A missing stock and a stock without a list are treated alike, and the return below comes
        // before any table is touched.
        auto current = stock ? stock->productPaperTypes() : nullptr;
        if (!current) {
            Log::w("No paper types are loaded to refresh; nothing stored", "PaperTypesCreateCommand");
            dispatch(storeFailure(failureType()));
            return;
        }
        converted = mergeByIds(Records(current->begin(), current->end()), converted, response.argumentIds);
    }
    records_ = std::move(converted);
    const int version = response.versionNumber;
    callWrappedInTransaction([this, version] {
        // Emptying both tables also suits a refresh by ids, because records_ then holds the
        // complete merged list and not just the refreshed types.
        persistence_->exterminate(d::PaperTypeProdLk::table());
        persistence_->exterminate(d::PaperType::table());
        persistence_->createRecords(records_);
        // A partial refresh leaves the version row alone and takes no snapshot, so
        // transactionComplete must not restore one in that case.
        if (byIds_) return;
        snapshot_ = versions_->snapshot("PaperType");
        versions_->setVersionNumber("PaperType", version);
    });
}

void PaperTypesCreateCommand::transactionComplete(bool success) {
    if (success) {
        dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PAPER_TYPES_UPDATED, records_);
        return;
    }
    Log::e("The local database could not store the paper types; they stay as they were", "StockStore");
    if (!byIds_) versions_->restore(snapshot_);
    dispatch(storeFailure(failureType()));
}

void mapProductStoreCommands(platform::CommandMap& m) {
    using R = UpdateServiceResponseEvent;
    m.mapEvent<ProductsCreateCommand, R>(R::GET_PRODUCTS_RESPONSE);
    // One class handles both answers; execute tells them apart by the event type.
    m.mapEvent<PaperTypesCreateCommand, R>(R::GET_PAPER_TYPES_RESPONSE);
    m.mapEvent<PaperTypesCreateCommand, R>(R::GET_PAPER_TYPES_BY_IDS_RESPONSE);
}

}  // namespace mobile::controller::stock
