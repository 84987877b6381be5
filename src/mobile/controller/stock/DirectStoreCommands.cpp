/*
 * Turns a downloaded list into the rows of one table and then tells the rest of the program about
 * it. The conversion runs either within execute or in slices, and both ways pass through keep()
 * and store(), which opens the transaction. What the commit's outcome needs is kept in members,
 * since transactionComplete runs apart from store: the records to announce and the version
 * snapshot to put back. The commands differ in their ENTITY constant, and the main categories also
 * in their own keep().
 */
#include "mobile/controller/stock/DirectStoreCommands.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/stock/StockTable.h"
#include "mobile/controller/stock/StoreFailure.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "mobile/util/MaincatUtil.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock {

using service::events::UpdateServiceFailureEvent;
using service::events::UpdateServiceResponseEvent;
using service::local::LocalPersistenceEvent;
using service::local::Records;
using common::util::logging::Log;

// The base class holds a reference to this constant, not a copy, so it must outlive every command;
// static storage ensures that.
const DirectStoreEntity CountriesCreateCommand::ENTITY{"Country", UpdateServiceFailureEvent::GET_COUNTRIES_FAILURE,
                                                       LocalPersistenceEvent::LOCAL_COUNTRIES_UPDATED};
const DirectStoreEntity StatesCreateCommand::ENTITY{"State", UpdateServiceFailureEvent::GET_STATES_FAILURE,
                                                    LocalPersistenceEvent::LOCAL_STATES_UPDATED};
const DirectStoreEntity LogisticsCreateCommand::ENTITY{"Logistic", UpdateServiceFailureEvent::GET_LOGISTICS_FAILURE,
                                                       LocalPersistenceEvent::LOCAL_LOGISTICS_UPDATED};
const DirectStoreEntity PromotionsCreateCommand::ENTITY{"Promotion", UpdateServiceFailureEvent::GET_PROMOTIONS_FAILURE,
                                                        LocalPersistenceEvent::LOCAL_PROMOTIONS_UPDATED};
// The last value makes execute convert within its own call. The four entities above leave it at
// the default false and are converted in slices.
const DirectStoreEntity MaincatsCreateCommand::ENTITY{"Maincat", UpdateServiceFailureEvent::GET_MAINCATS_FAILURE,
                                                      LocalPersistenceEvent::LOCAL_MAINCATS_UPDATED, true};

DirectStoreCommand::DirectStoreCommand(platform::Injector& injector, const DirectStoreEntity& entity)
    : TransactionalCommand(injector),
      entity_(entity),
      localPersistence_(injector.get<service::local::LocalPersistence>()),
      translator_(injector.get<service::stock::translator::ObjectTranslator>()),
      versions_(injector.get<service::stock::StockDataVersions>()) {}

void DirectStoreCommand::execute() {
    const auto& response = eventAs<UpdateServiceResponseEvent>();
    // Copied out of the event because store() may run from the conversion's callback, after
    // execute has returned.
    versionNumber_ = response.versionNumber;
    if (entity_.synchronous) {
        store(keep(translator_->convertObjects(response.loadedData, entity_.recordType)));
        return;
    }
    // Held until the commit answers (one detain: the transaction's release ends it).
    detain();
    translator_->convertObjects(response.loadedData, entity_.recordType,
                                whileHere([this](Records converted) { store(keep(std::move(converted))); }));
}

// An empty list is stored like any other: the old rows go, nothing is inserted and the version is
// still set.
void DirectStoreCommand::store(Records records) {
    records_ = std::move(records);
    callWrappedInTransaction([this] {
        // The delete must come first, or it would take the new rows with it.
        localPersistence_->exterminate(tableNamed(entity_.recordType));
        localPersistence_->createRecords(records_);
        // Taken before the new version is set; the other way round, a restore after a failed
        // commit would bring back the new number.
        snapshot_ = versions_->snapshot(entity_.recordType);
        versions_->setVersionNumber(entity_.recordType, versionNumber_);
    });
}

void DirectStoreCommand::transactionComplete(bool success) {
    if (success) {
        dispatch<LocalPersistenceEvent>(entity_.localUpdateType, records_);
        return;
    }
    Log::e(std::string("The local database could not store ") + entity_.recordType + "; it stays as it was",
           "StockStore");
    // Put back before the failure is announced, so that a listener asking for the version finds
    // the one that matches the stored rows.
    versions_->restore(snapshot_);
    dispatch(storeFailure(entity_.failureType));
}

Records MaincatsCreateCommand::keep(Records converted) {
    Records supported;
    for (auto& record : converted) {
        // A null record or one of another type gives null here and is dropped without a warning.
        // Of three records, one supported, one unsupported and one null, one is stored and one
        // warning is logged.
        auto maincat = std::dynamic_pointer_cast<model::domain::Maincat>(record);
        if (maincat && mobile::util::MaincatUtil::isSupported(maincat->code)) {
            supported.push_back(std::move(record));
        } else if (maincat) {
            Log::w("Ignoring unsupported maincat: " + maincat->code + " " + maincat->description);
        }
    }
    return supported;
}

// LanguagesCreateCommand is a DirectStoreCommand too, but mapLanguageCommands maps it.
void mapDirectStoreCommands(platform::CommandMap& commands) {
    commands.mapEvent<CountriesCreateCommand, UpdateServiceResponseEvent>(
        UpdateServiceResponseEvent::GET_COUNTRIES_RESPONSE);
    commands.mapEvent<StatesCreateCommand, UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_STATES_RESPONSE);
    commands.mapEvent<LogisticsCreateCommand, UpdateServiceResponseEvent>(
        UpdateServiceResponseEvent::GET_LOGISTICS_RESPONSE);
    commands.mapEvent<PromotionsCreateCommand, UpdateServiceResponseEvent>(
        UpdateServiceResponseEvent::GET_PROMOTIONS_RESPONSE);
    commands.mapEvent<MaincatsCreateCommand, UpdateServiceResponseEvent>(
        UpdateServiceResponseEvent::GET_MAINCATS_RESPONSE);
}

}  // namespace mobile::controller::stock
