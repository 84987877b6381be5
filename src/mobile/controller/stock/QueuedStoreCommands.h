#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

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
    // The stored order the stock model relies on.
    std::function<bool(const platform::orm::RecordPtr&, const platform::orm::RecordPtr&)> before;
    // Deletes the rows the response replaces.
    std::function<void(service::local::LocalPersistence&, const Code& code)> destroy;
};

// Stores one response of an entity inserted through the persistence queue
// (group levels, group-level product links, price breaks of a category):
// - cancels what an earlier response (of that category) left queued;
// - converts time-sliced and sorts in the entity's order (stable);
// - in one transaction deletes the replaced rows and the entity's version
//   row and queues the records; the version is written with the last chunk,
//   so a stop in between leaves the entity missing, fetched again.
// A response whose conversion ends after a later response of the same
// entity (and category) began is older and dropped unstored; the later one
// announces. A committed deletion announces the records (and the code). A failed
// deletion restores the held version; rows the queue fails to store leave
// the entity without a version. Either failure is logged and dispatches the
// entity's failure event.
class QueuedStoreCommand : public TransactionalCommand {
public:
    QueuedStoreCommand(platform::Injector& injector, const QueuedStoreEntity& entity);
    void execute() override;

protected:
    // The time-sliced conversion (the entity's own by default).
    virtual void convert(const platform::Value& data, const Code& code, service::local::RecordsHandler done);
    void transactionComplete(bool success) override;

private:
    void store(service::local::Records records);
    void queue();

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
