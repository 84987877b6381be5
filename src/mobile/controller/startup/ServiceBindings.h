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
// as ConnectionMonitor), ServerImpl (also as Server), the class-alias
// registry with the remote transfer objects' aliases, SoftwareInfoResolverImpl
// (also as SoftwareInfoResolver) and ConnectionImpl (also as Connection) over
// the mapped SoftwareInfoResolver.

#include <functional>
#include <memory>

#include "mobile/service/remote/BackendSettings.h"
#include "platform/framework/Injector.h"

namespace platform {
class HttpClient;
}

namespace mobile::controller::startup {

void mapLocalServices(platform::Injector& injector);
void mapBackendCore(platform::Injector& injector);
// The stock-data, generic and stock services over the connection, the style
// downloader (over the generic service), the product conversion, the localisation manager,
// the stock download and update actors and the update monitor's checks on
// the backend (BackendUpdateCheckServices). The user's settings
// (AppSettings) are the settings module's, a core module.
void mapStockServices(platform::Injector& injector);
// The customer's services: account, order, payment and promotion services
// over the connection, the session restorer over the account models, and
// the push-notification registration, with what they read of the session
// models (the guest account's connection state). Form reports go to the
// analytics catalogue (MPFormAnalytics).
void mapCustomerServices(platform::Injector& injector);

// Whether the connection may hand a session time-out to the session
// restorer now: in the standard mode, and in the kiosk mode for a customer
// who is not a guest (read at each call).
std::function<bool()> sessionRestorationRule(platform::Injector& injector);

// The build's backend settings from config/brisola_mobile.properties of the
// application folder (REST credential, guest password, certificate authority).
service::remote::BackendSettings backendSettings();

// Makes `http` trust the certificate authority that
// config/brisola_mobile.properties of the application folder names
// (TLS stays verified either way).
void applyBackendTrust(platform::HttpClient& http);

// One instance of what `make` returns, made on the first request for I.
template <class I>
void mapLazySingleton(platform::Injector& injector, std::function<std::shared_ptr<I>(platform::Injector&)> make) {
    auto slot = std::make_shared<std::shared_ptr<I>>();
    injector.mapFactory<I>([slot, make = std::move(make)](platform::Injector& in) {
        if (!*slot) *slot = make(in);
        return *slot;
    });
}

// `service` as a handle that keeps `owners` (what the service refers to)
// alive as long as the service, and destroys the service before them. Both
// go when the last handle goes, not with the last weak pointer.
template <class S, class... O>
std::shared_ptr<S> withOwners(std::shared_ptr<S> service, std::shared_ptr<O>... owners) {
    S* raw = service.get();
    return std::shared_ptr<S>(raw, [service, owners...](S*) mutable {
        service.reset();
        (owners.reset(), ...);
    });
}

}  // namespace mobile::controller::startup
