/*
 * Records which server and core version the application talks to, and invalidates stored data
 * versions when that core version changes. The first command writes both values to the property
 * store, and the store's answer decides whether SERVER_CORE_VERSION_UPDATED is dispatched; the
 * second command does the invalidation that follows from it.
 */
#include "mobile/controller/software/ServerInfoCommands.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/controller/startup/facts/StartupFacts.h"
#include "mobile/service/local/AppModeSettingsHelper.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/service/remote/ConnectionMonitorImpl.h"
#include "mobile/service/remote/ServerImpl.h"
#include "mobile/service/remote/SoftwareInfoResolver.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::software {

using common::util::logging::Log;

void SaveServerInfoToMutablePropertyStoreCommand::execute() {
    auto chain = injector().get<startup::facts::StartupFacts>();
    auto resolver = injector().get<service::remote::SoftwareInfoResolver>();
    // Nothing is stored, and the connection monitor is not started, when one of these holds. Data
    // mode alone does not stop the command; it must coincide with isBYOD().
    if ((chain->isDataMode() && injector().get<service::local::ApplicationProperties>()->isBYOD()) ||
        !resolver->isSoftwareValid() || chain->doesAppNeedRetailer())
        return;
    auto server = injector().get<service::remote::ServerImpl>();
    auto store = injector().get<service::local::MutablePropertyStore>();
    store->setProperty(ENTITY, "host", server->host());
    auto core = resolver->coreVersion();
    // setProperty() tells whether the value changed, so resolving the same version again leaves
    // the data versions alone. A missing core version is stored as an empty string.
    if (store->setProperty(ENTITY, "serverVersion", core ? core->toString() : ""))
        dispatch<events::SoftwareEvent>(events::SoftwareEvent::SERVER_CORE_VERSION_UPDATED);
    else
        Log::v("No need to save server version, value was the same", TAG);
    injector().get<service::remote::ConnectionMonitorImpl>()->start(server->connectionMonitorUrl());
}

void ResetDataVersionsCommand::execute() {
    Log::d("execute()", TAG);
    // A database created in this run holds no versions from an earlier server.
    if (!injector().get<service::local::LocalPersistence>()->didDatabaseExist()) {
        Log::v("DB was just created, no need to reset data versions", TAG);
        return;
    }
    injector().get<service::local::AppModeSettingsHelper>()->resetVersion();
    injector().get<service::stock::StockDataVersions>()->reset();
}

}  // namespace mobile::controller::software
