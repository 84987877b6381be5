#pragma once

// The bindings of the local persistence, the backend core and the stock
// services, made by MapServicesCommand (the customer's services are
// CustomerServiceBindings.h; what both use is BindingSupport.h). Split out because most of these classes take their
// collaborators in their constructors rather than from the injector:
// each is bound as a lazily made singleton (made on its first request,
// living as long as the context's injector).
//
// Bound here: ApplicationPropertiesImpl (also as ApplicationProperties),
// BackendProperties, AssetResolver, FileCacheUtil, LocalDataStore (also as
// LocalPersistence and RawDataManipulator: one database object),
// StockPersistenceQueue, MigratorImpl (as Migrator), MutablePropertyStoreImpl
// (as MutablePropertyStore), AppModeSettingsHelper, InstallationRegistrarImpl
// (as InstallationRegistrar), StockDataVersions, ConnectionMonitorImpl (also
// as ConnectionMonitor), ServerImpl (also as Server), the class-alias
// registry with the remote transfer objects' aliases, SoftwareInfoResolverImpl
// (also as SoftwareInfoResolver) and ConnectionImpl (also as Connection) over
// the mapped SoftwareInfoResolver. The connection is disposed when the
// context's injector lets go of it: no call of a disposed context is
// answered, and none is sent after.

#include <functional>

#include "platform/framework/Injector.h"

namespace mobile::controller::startup {

void mapLocalServices(platform::Injector& injector);
void mapBackendCore(platform::Injector& injector);
// The stock-data, generic and stock services over the connection, the style
// downloader (over the generic service), the product conversion, the localisation manager,
// the stock download and update actors and the update monitor's checks on
// the backend (BackendUpdateCheckServices). The user's settings
// (AppSettings) are the settings module's, a core module.
void mapStockServices(platform::Injector& injector);
// Whether the connection may hand a session time-out to the session
// restorer now: in the standard mode, and in the kiosk mode for a customer
// who is not a guest (read at each call).
std::function<bool()> sessionRestorationRule(platform::Injector& injector);

}  // namespace mobile::controller::startup
