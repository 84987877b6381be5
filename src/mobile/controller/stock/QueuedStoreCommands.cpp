/*
 * Replaces the stored rows of one entity and code by those of an answer: old rows are deleted in a
 * transaction, new ones go through a queue. The entity descriptions supply conversion, order and
 * deletion, and QueuedStoreCommand runs them from execute through convert and store to
 * transactionComplete. Where an entity can delete in chunks, transactionComplete opens one
 * transaction after another and queues the new rows only after the last. A counter shared by all
 * commands of an entity and code lets an older answer notice a later one and stop.
 */
#include "mobile/controller/stock/QueuedStoreCommands.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "common/util/logging/Log.h"
#include "mobile/controller/stock/StockTable.h"
#include "mobile/controller/stock/StoreFailure.h"
#include "mobile/model/domain/GroupLevel.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/local/StockPersistenceQueue.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "platform/core/BackgroundWork.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock {

namespace d = model::domain;
using common::util::logging::Log;
using platform::orm::RecordPtr;
using service::events::UpdateServiceFailureEvent;
using service::events::UpdateServiceResponseEvent;
using service::local::LocalPersistence;
using service::local::LocalPersistenceEvent;
using service::local::Records;
using service::stock::translator::ListUse;
using service::stock::translator::ObjectTranslator;

namespace {

// The cast is unchecked, so R must be the record type that the entity's conversion produces.
template <class R>
const R& as(const RecordPtr& record) {
    return static_cast<const R&>(*record);
}


// The answer's rows go as they become records: the command releases the
// answer once they are stored.
auto convertAs(const char* type) {
    // The function keeps only the pointer, so the type name must outlive it, as a string literal
    // does.
    return [type](ObjectTranslator& t, const platform::Value& data, const Code&, service::local::RecordsHandler done) {
        t.convertObjects(data, type, std::move(done), ListUse::Released);
    };
}

}  // namespace

// No comparison is given, because the product id in the last entry is the sort key that store
// prefers.
const QueuedStoreEntity ProductPriceBreaksCreateCommand::ENTITY{
    "ProductPriceBreak", UpdateServiceFailureEvent::GET_PRODUCTS_PRICES_FAILURE,
    LocalPersistenceEvent::LOCAL_PRODUCTS_PRICE_BREAKS_UPDATED,
    [](ObjectTranslator& t, const platform::Value& data, const Code& code, service::local::RecordsHandler done) {
        t.convertToPriceBreaksOfMaincat(data, code.value_or(""), std::move(done), ListUse::Released);
    },
    nullptr,
    [](LocalPersistence& db, const Code& code) { db.destroyPricesOfMaincat(code.value_or("")); },
    [](LocalPersistence& db, const Code& code, std::int64_t limit, std::function<void(std::optional<std::int64_t>)> deleted) {
        db.destroyPricesOfMaincat(code.value_or(""), limit, std::move(deleted));
    },
    [](const RecordPtr& r) { return as<d::ProductPriceBreak>(r).productRemoteId; }};

// Gives neither a chunked deletion nor a key, so store deletes all group levels in one go and
// sorts by the comparison. Within one category the ids 9 and 2 are stored as 2, 9.
const QueuedStoreEntity GroupLevelsCreateCommand::ENTITY{
    "GroupLevel", UpdateServiceFailureEvent::GET_GROUP_LEVELS_FAILURE,
    LocalPersistenceEvent::LOCAL_GROUP_LEVELS_UPDATED, convertAs("GroupLevel"),
    [](const RecordPtr& a, const RecordPtr& b) {
        const auto& x = as<d::GroupLevel>(a);
        const auto& y = as<d::GroupLevel>(b);
        if (x.maincatCode != y.maincatCode) return x.maincatCode < y.maincatCode;
        return x.getRemoteId() < y.getRemoteId();
    },
    [](LocalPersistence& db, const Code&) { db.exterminate(d::GroupLevel::table()); }};

const QueuedStoreEntity GroupLevelProductsCreateCommand::ENTITY{
    "GroupLevelProductLk", UpdateServiceFailureEvent::GET_GROUP_LEVEL_PRODUCTS_FAILURE,
    LocalPersistenceEvent::LOCAL_GROUP_LEVEL_PRODUCTS_UPDATED, convertAs("GroupLevelProductLk"),
    [](const RecordPtr& a, const RecordPtr& b) {
        const auto& x = as<d::GroupLevelProductLk>(a);
        const auto& y = as<d::GroupLevelProductLk>(b);
        // Links are grouped by level and follow their sequence within it: (level 5, sequence 1),
        // (4, 2), (4, 1) become (4, 1), (4, 2), (5, 1).
        if (x.groupLevelRemoteId != y.groupLevelRemoteId) return x.groupLevelRemoteId < y.groupLevelRemoteId;
        return x.sequence < y.sequence;
    },
    // A response naming no category replaces the links of all.
    [](LocalPersistence& db, const Code& code) {
        if (code) db.destroyProductGroupLevelsOfMaincat(*code);
        else db.exterminate(d::GroupLevelProductLk::table());
    }};

namespace {

// How many responses of each queue (entity and code) have begun, so that a
// command can tell that a later response of its queue began after it.
std::uint64_t& responsesBegun(const char* recordType, const Code& code) {
    static std::map<std::string, std::uint64_t> begun;
    // The line break keeps the two parts apart: without it, "GroupLevel" with a code "ProductLk"
    // would share the counter of "GroupLevelProductLk" without a code. A new key starts at 0, and
    // an absent code counts as an empty one.
    return begun[std::string(recordType) + "\n" + code.value_or("")];
}

std::int64_t chunkRows = QueuedStoreCommand::DEFAULT_DELETION_CHUNK;

}  // namespace

std::int64_t QueuedStoreCommand::deletionChunk() { return chunkRows; }

// Returns the size used before, so that a caller can put it back. At least 1 is needed because
// transactionComplete goes on while a chunk deleted as many rows as the limit: with 0 that would
// hold for ever.
std::int64_t QueuedStoreCommand::setDeletionChunk(std::int64_t rows) {
    if (rows < 1) throw std::logic_error("A deletion chunk needs at least 1 row");
    return std::exchange(chunkRows, rows);
}

QueuedStoreCommand::QueuedStoreCommand(platform::Injector& injector, const QueuedStoreEntity& entity)
    : TransactionalCommand(injector),
      entity_(entity),
      localPersistence_(injector.get<LocalPersistence>()),
      queue_(injector.get<service::local::StockPersistenceQueue>()),
      translator_(injector.get<ObjectTranslator>()),
      versions_(injector.get<service::stock::StockDataVersions>()) {}

void QueuedStoreCommand::execute() {
    const auto& response = eventAs<UpdateServiceResponseEvent>();
    code_ = response.value;
    versionNumber_ = response.versionNumber;
    // Numbered before the conversion starts, so an answer still converting can see that it was
    // overtaken. If the first answer holds 1 and a second raises the counter to 2, the first finds
    // 2 instead of 1 and stops.
    begun_ = ++responsesBegun(entity_.recordType, code_);
    queue_->cancelCreation(tableNamed(entity_.recordType), code_);
    // Held until the commit answers; the transaction's release ends it.
    detain();
    convert(response.loadedData, code_, whileHere([this](Records converted) { store(std::move(converted)); }));
}

// The default asks the entity; a command whose entity has no conversion must override this, as
// ProductsCreateCommand does.
void QueuedStoreCommand::convert(const platform::Value& data, const Code& code, service::local::RecordsHandler done) {
    entity_.convert(*translator_, data, code, std::move(done));
}

bool QueuedStoreCommand::isOlder() const {
    if (responsesBegun(entity_.recordType, code_) == begun_) return false;
    Log::w(std::string("Dropping an older response of ") + entity_.recordType + " " + code_.value_or(""), "StockStore");
    return true;
}

void QueuedStoreCommand::store(Records records) {
    // The answer's values are records now: they go, on the background thread.
    const auto& data = eventAs<UpdateServiceResponseEvent>().loadedData;
    if (data.isArray()) {
        platform::Value::Array answer;
        // The swap leaves the event's array empty, so nothing after this may read the answer. The
        // code and the version were copied in execute.
        answer.swap(data.asArray());
        platform::releaseInBackground(platform::Value(std::move(answer)));
    }
    if (isOlder()) {
        // No transaction follows that would end the hold taken in execute, so it is ended here.
        release();
        return;
    }
    if (entity_.key) sortByKey(records, entity_.key);
    else std::stable_sort(records.begin(), records.end(), entity_.before);
    records_ = std::move(records);
    // Chunks are used only if the entity offers them and the queue does not insert at once;
    // otherwise the deletion and the queueing share one transaction.
    chunked_ = entity_.destroyChunk && !queue_->insertsAtOnce();
    callWrappedInTransaction([this] {
        if (!chunked_) entity_.destroy(*localPersistence_, code_);
        else deleteChunk();
        // Runs in the first transaction even when chunks follow, so a category that is only partly
        // deleted has no version. The snapshot has to precede the replacement.
        snapshot_ = versions_->snapshot(entity_.recordType, code_);
        auto version = versions_->replaceThroughQueue(entity_.recordType, versionNumber_, code_);
        // Kept until the last chunk is gone: rows queued now could be stored early and then
        // deleted by a later chunk of the same code.
        if (chunked_) version_ = std::move(version);
        else queue(std::move(version));
    });
}

void QueuedStoreCommand::deleteChunk() {
    // Shared, so that an answer after this command is gone writes nowhere.
    deleted_ = std::make_shared<std::optional<std::int64_t>>();
    entity_.destroyChunk(*localPersistence_, code_, chunkRows,
                         [deleted = deleted_](std::optional<std::int64_t> n) { *deleted = n; });
}

void QueuedStoreCommand::queue(service::stock::StockDataVersions::Completion version) {
    std::weak_ptr<service::stock::StockDataVersions> versions = versions_;
    // The context's bus outlives its queue, which holds this callback.
    platform::EventDispatcher* events = &eventDispatcher();
    const QueuedStoreEntity* entity = &entity_;
    Code code = code_;
    // The list is passed without a move, since announce still needs it afterwards.
    queue_->scheduleCreation(records_, std::move(version), code_, [versions, events, entity, code] {
        Log::e(std::string("The local database could not store the queued ") + entity->recordType + " " +
                   code.value_or(""),
               "StockStore");
        // The old rows are deleted by now, so there is no earlier state whose version could be
        // restored.
        if (auto held = versions.lock()) held->forget(entity->recordType, code);
        events->dispatchEvent(storeFailure(entity->failureType));
    });
}

void QueuedStoreCommand::transactionComplete(bool success) {
    const bool first = transactions_++ == 0;
    // Only a failure of the first transaction leaves all old rows in place, so only then can the
    // version be restored and the queued rows be withdrawn. Later failures come after a committed
    // chunk.
    if (!success && first) {
        Log::e(std::string("The local database could not replace ") + entity_.recordType + " " + code_.value_or(""),
               "StockStore");
        versions_->restore(snapshot_);
        queue_->cancelCreation(tableNamed(entity_.recordType), code_);
        dispatch(storeFailure(entity_.failureType));
        return;
    }
    if (!success) {
        // The version row went with the first chunk: the entity is missing.
        Log::e(std::string("The local database could not delete the replaced ") + entity_.recordType + " " +
                   code_.value_or(""),
               "StockStore");
        versions_->forget(entity_.recordType, code_);
        dispatch(storeFailure(entity_.failureType));
        return;
    }
    if (!chunked_) return announce();
    // The later answer deletes the rows of the same code itself, so the remaining chunks can be
    // left to it.
    if (isOlder()) return;
    // A full chunk means there may be more. With a limit of 1,000, 2,500 rows go as 1,000, 1,000
    // and 500, which ends the loop; exactly 2,000 rows take a third delete that finds 0. A missing
    // count is taken as 0 and ends it too.
    if (deleted_->value_or(0) >= chunkRows) return callWrappedInTransaction([this] { deleteChunk(); });
    // The last chunk's delete had this frame; the records change hands in
    // the next (together 34-39 ms for a category's 20,000 products).
    afterThisTurn([this] {
        // Checked again because a later answer may have begun during the wait. Its cancelling
        // would have found nothing yet, and the rows queued here would then be stored beside its
        // own.
        if (isOlder()) return;
        queue(std::move(version_));
        announce();
    });
}

// Has to follow queue, because records_ is given away here.
void QueuedStoreCommand::announce() {
    // The last use of the list: handed on rather than copied (a category's
    // price breaks are 100,000 reference counts in as many cache lines).
    dispatch<LocalPersistenceEvent>(entity_.localUpdateType, std::move(records_), code_);
}

// Each entity has its own command class, which is how the shared code learns which description to
// use for an event.
void mapQueuedStoreCommands(platform::CommandMap& commands) {
    commands.mapEvent<ProductPriceBreaksCreateCommand, UpdateServiceResponseEvent>(
        UpdateServiceResponseEvent::GET_PRODUCTS_PRICES_RESPONSE);
    commands.mapEvent<GroupLevelsCreateCommand, UpdateServiceResponseEvent>(
        UpdateServiceResponseEvent::GET_GROUP_LEVELS_RESPONSE);
    commands.mapEvent<GroupLevelProductsCreateCommand, UpdateServiceResponseEvent>(
        UpdateServiceResponseEvent::GET_GROUP_LEVEL_PRODUCTS_RESPONSE);
}

}  // namespace mobile::controller::stock
