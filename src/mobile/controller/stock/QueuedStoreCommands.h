#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mobile/controller/stock/RecordOrder.h"
#include "mobile/controller/stock/TransactionalCommand.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/stock/StockDataVersions.h"

namespace platform {
class CommandMap;
}
namespace mobile::service::local {
class StockPersistenceQueue;
}
namespace mobile::service::stock::translator {
class ObjectTranslator;
}

namespace mobile::controller::stock {

using Code = std::optional<std::string>;

// What one entity stored through the persistence queue needs.
struct QueuedStoreEntity {
    const char* recordType;       // table, queue and data-version key (with the code)
    const char* failureType;      // the entity's failure event
    const char* localUpdateType;  // announces the stored records
    // Time-sliced conversion of the response's objects.
    std::function<void(service::stock::translator::ObjectTranslator&, const platform::Value& data, const Code& code,
                       service::local::RecordsHandler done)>
        convert;
    // The stored order the stock model relies on; empty where `key` gives it.
    std::function<bool(const platform::orm::RecordPtr&, const platform::orm::RecordPtr&)> before;
    // Deletes the rows the response replaces.
    std::function<void(service::local::LocalPersistence&, const Code& code)> destroy;
    // Deletes at most `limit` of those rows and tells how many went (none:
    // the statement did not run); empty where one transaction deletes all.
    std::function<void(service::local::LocalPersistence&, const Code& code, std::int64_t limit,
                       std::function<void(std::optional<std::int64_t>)> deleted)>
        destroyChunk = {};
    // The stored order as an integer key (ascending, stable; sortByKey), for
    // the long lists; replaces `before`.
    RecordKey key = {};
};

// Stores one response of an entity inserted through the persistence queue
// (group levels, group-level product links, price breaks of a category):
// - cancels what an earlier response (of that category) left queued;
// - converts time-sliced and sorts in the entity's order (stable);
// - deletes the replaced rows and the entity's version row, then queues the
//   records; the version is written with the last chunk, so a stop in
//   between leaves the entity missing, fetched again. An entity with a
//   chunked delete deletes at most deletionChunk() rows per transaction (the
//   first also deletes the version row), the next once the last committed,
//   until one deletes fewer, and queues the records only then; others (and
//   the data-build run) delete and queue in one transaction.
// A response whose conversion ends after a later response of the same
// entity (and category) began is older and dropped unstored; the later one
// announces; one still deleting chunks when a later one begins stops
// after its current chunk (the later one deletes the rest). A committed
// deletion announces the records (and the code); after the last of many
// chunks, at the loop's next turn. A failed first deletion
// restores the held version; a failed later chunk, or rows the queue fails
// to store, leave the entity without a version. Either failure is logged and dispatches the
// entity's failure event.
class QueuedStoreCommand : public TransactionalCommand {
public:
    QueuedStoreCommand(platform::Injector& injector, const QueuedStoreEntity& entity);
    void execute() override;

    // Rows one chunk deletes at most; setDeletionChunk returns the previous
    // value and throws std::logic_error below 1.
    static std::int64_t deletionChunk();
    static std::int64_t setDeletionChunk(std::int64_t rows);
    static constexpr std::int64_t DEFAULT_DELETION_CHUNK = 5000;

protected:
    // The time-sliced conversion (the entity's own by default).
    virtual void convert(const platform::Value& data, const Code& code, service::local::RecordsHandler done);
    void transactionComplete(bool success) override;

private:
    void store(service::local::Records records);
    void deleteChunk();
    bool isOlder() const;  // logs the drop when true
    void queue(service::stock::StockDataVersions::Completion version);
    void announce();  // the stored records, to the load commands

    const QueuedStoreEntity& entity_;
    std::shared_ptr<service::local::LocalPersistence> localPersistence_;
    std::shared_ptr<service::local::StockPersistenceQueue> queue_;
    std::shared_ptr<service::stock::translator::ObjectTranslator> translator_;
    std::shared_ptr<service::stock::StockDataVersions> versions_;
    Code code_;
    std::uint64_t begun_ = 0;
    int versionNumber_ = 0;
    service::local::Records records_;
    service::stock::StockDataVersions::Snapshot snapshot_;
    service::stock::StockDataVersions::Completion version_;
    bool chunked_ = false;
    int transactions_ = 0;  // answered so far
    std::shared_ptr<std::optional<std::int64_t>> deleted_;  // by the current chunk
};

#define BRISOLA_QUEUED_STORE_COMMAND(Name)                                        \
    class Name : public QueuedStoreCommand {                                      \
    public:                                                                       \
        static const QueuedStoreEntity ENTITY;                                    \
        explicit Name(platform::Injector& in) : QueuedStoreCommand(in, ENTITY) {} \
    };

BRISOLA_QUEUED_STORE_COMMAND(ProductPriceBreaksCreateCommand)
BRISOLA_QUEUED_STORE_COMMAND(GroupLevelsCreateCommand)
BRISOLA_QUEUED_STORE_COMMAND(GroupLevelProductsCreateCommand)
#undef BRISOLA_QUEUED_STORE_COMMAND

// Maps each command to its response event (persistent).
void mapQueuedStoreCommands(platform::CommandMap& commands);

}  // namespace mobile::controller::stock
