#pragma once

// The bindings of the local persistence and the backend core, made by
// MapServicesCommand. Split out because most of these classes take their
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
// as ConnectionMonitor) and ServerImpl (also as Server).

#include <functional>
#include <memory>

#include "platform/framework/Injector.h"

namespace mobile::controller::startup {

void mapLocalServices(platform::Injector& injector);
void mapBackendCore(platform::Injector& injector);

// Makes the shared HTTP client trust the certificate authority the loaded
// application properties name (TLS stays verified either way).
void applyBackendTrust(platform::Injector& injector);

// One instance of what `make` returns, made on the first request for I.
template <class I>
void mapLazySingleton(platform::Injector& injector, std::function<std::shared_ptr<I>(platform::Injector&)> make) {
    auto slot = std::make_shared<std::shared_ptr<I>>();
    injector.mapFactory<I>([slot, make = std::move(make)](platform::Injector& in) {
        if (!*slot) *slot = make(in);
        return *slot;
    });
}

}  // namespace mobile::controller::startup
