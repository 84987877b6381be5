#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/stock/TransactionalCommand.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/stock/StockDataVersions.h"

namespace platform {
class CommandMap;
}
namespace mobile::service::stock::translator {
class ObjectTranslator;
}

namespace mobile::controller::stock {

// What one entity stored in the command's own transaction needs.
struct DirectStoreEntity {
    const char* recordType;       // converter, table and data-version key
    const char* failureType;      // the entity's failure event
    const char* localUpdateType;  // announces the stored records
    bool synchronous = false;     // convert at once rather than time-sliced
};

// Stores one response of an entity kept whole (countries, states,
// logistics, promotions, main categories): converts its transfer objects,
// then in one transaction deletes every stored row of the entity, inserts
// the records and records the response's data version (-9999 records none).
//
// On a successful commit the local-update event carries the records. A
// failed commit is logged, the data version held in memory is put back as it
// was (the database rolled back to the old rows and version), and the
// entity's failure event is dispatched so whoever waits for it ends; the
// stock model then keeps its old records.
class DirectStoreCommand : public TransactionalCommand {
public:
    DirectStoreCommand(platform::Injector& injector, const DirectStoreEntity& entity);
    void execute() override;

protected:
    // The records to store out of the converted ones (all by default).
    virtual service::local::Records keep(service::local::Records converted) { return converted; }
    void transactionComplete(bool success) override;

private:
    void store(service::local::Records records);

    const DirectStoreEntity& entity_;
    std::shared_ptr<service::local::LocalPersistence> localPersistence_;
    std::shared_ptr<service::stock::translator::ObjectTranslator> translator_;
    std::shared_ptr<service::stock::StockDataVersions> versions_;
    service::local::Records records_;
    int versionNumber_ = 0;
    service::stock::StockDataVersions::Snapshot snapshot_;
};

#define BRISOLA_DIRECT_STORE_COMMAND(Name)                                   \
    class Name : public DirectStoreCommand {                                 \
    public:                                                                  \
        static const DirectStoreEntity ENTITY;                               \
        explicit Name(platform::Injector& in) : DirectStoreCommand(in, ENTITY) {} \
    };

BRISOLA_DIRECT_STORE_COMMAND(CountriesCreateCommand)
BRISOLA_DIRECT_STORE_COMMAND(StatesCreateCommand)
BRISOLA_DIRECT_STORE_COMMAND(LogisticsCreateCommand)
BRISOLA_DIRECT_STORE_COMMAND(PromotionsCreateCommand)
#undef BRISOLA_DIRECT_STORE_COMMAND

// Keeps only the supported main categories, warning about each other one.
class MaincatsCreateCommand : public DirectStoreCommand {
public:
    static const DirectStoreEntity ENTITY;
    explicit MaincatsCreateCommand(platform::Injector& in) : DirectStoreCommand(in, ENTITY) {}

protected:
    service::local::Records keep(service::local::Records converted) override;
};

// Maps each command to its response event (persistent: one command per
// response).
void mapDirectStoreCommands(platform::CommandMap& commands);

}  // namespace mobile::controller::stock
