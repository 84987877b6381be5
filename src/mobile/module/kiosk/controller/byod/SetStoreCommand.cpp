/*
 * Swaps the application's current store in two stages. execute() changes the shared properties
 * first and then rewrites the Store table in a transaction; transactionComplete() either carries
 * on with the new store or undoes the change in the properties. The stages share previous_, the
 * sole record of what to go back to.
 */
#include "mobile/module/kiosk/controller/byod/SetStoreCommand.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/model/dataSources/BYODStoreStockSource.h"
#include "mobile/model/domain/Store.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/ApplicationValues.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/service/stock/sync/AppModeEvent.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/framework/Injector.h"

namespace mobile::module::kiosk {

using common::util::logging::Log;
using controller::navDef::events::BYODDataEvent;
using service::local::ApplicationValues;

void SetStoreCommand::execute() {
    Log::d("execute", TAG);
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    if (alerts) alerts->wait("processing");
    auto properties = injector().get<service::local::ApplicationProperties>();
    // Read before the assignment below, because afterwards store() gives the new store. Null means
    // no store was set, and a failure then clears the properties instead of restoring them.
    previous_ = properties->store();
    properties->assignExtendedProperties(eventAs<BYODDataEvent>().store);
    callWrappedInTransaction([this, properties] {
        auto persistence = injector().get<service::local::LocalPersistence>();
        // Deleting first leaves the new store as the one row. That row is read back from the
        // properties, so they must already hold the new store when the transaction body runs.
        persistence->exterminate(model::domain::Store::table());
        persistence->createRecord(properties->store());
    });
}

void SetStoreCommand::transactionComplete(bool success) {
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    if (alerts) alerts->clearWait();
    auto properties = injector().get<service::local::ApplicationProperties>();
    if (!success) {
        // The stores table kept the old store: the properties follow it, or
        // the next start would pair it with the new store's catalogue.
        Log::e("The new store could not be saved; the previous store stays", TAG);
        if (previous_) properties->assignExtendedProperties(previous_);
        else properties->clearExtendedProperties();
        if (auto source = injector().tryGet<model::dataSources::BYODStoreStockSource>()) source->clear();
        if (alerts) alerts->show("unableToProcess", std::string("storeChangeTitle"));
        return;
    }
    // One event or the other is dispatched, not both: a kiosk not yet in BYOD mode asks for the
    // mode change, one already in it asks for the stock.
    if (!properties->isBYOD()) {
        Log::d("Changing to BYOD mode", TAG);
        dispatch<service::stock::sync::AppModeEvent>(service::stock::sync::AppModeEvent::APP_MODE_CHANGE_REQUESTED,
                                                     ApplicationValues::MODE_BYOD_KIOSK, true);
    } else {
        dispatch<service::stock::RemoteDataEvent>(service::stock::RemoteDataEvent::UPDATE_ALL_STOCK_REQUESTED);
    }
}

}  // namespace mobile::module::kiosk
