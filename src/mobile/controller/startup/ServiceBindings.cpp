#include "mobile/controller/startup/ServiceBindings.h"

#include "mobile/controller/startup/BindingSupport.h"

#include "common/util/io/FileUtil.h"
#include "mobile/controller/localisation/LocalizationManagerImpl.h"
#include "mobile/controller/localisation/LocalizedAssetResolverImpl.h"
#include "mobile/controller/startup/ServiceAdapters.h"
#include "mobile/controller/stock/sync/StockSyncMappings.h"
#include "mobile/model/Account.h"
#include "mobile/model/transient/OnlineAlbumSource.h"
#include "mobile/service/remote/ContentServiceImpl.h"
#include "mobile/service/remote/GenericLocalizationCache.h"
#include "mobile/service/remote/GenericServiceImpl.h"
#include "mobile/service/remote/StockServiceImpl.h"
#include "mobile/service/remote/StyleDownloaderImpl.h"
#include "mobile/service/remote/UpdateServiceImpl.h"
#include "mobile/service/local/AppModeSettingsHelper.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/LocalDataStore.h"
#include "mobile/service/local/MutablePropertyStoreImpl.h"
#include "mobile/service/local/StockPersistenceQueue.h"
#include "mobile/service/local/migration/InstallationRegistrar.h"
#include "mobile/service/local/migration/LegacyUrlConverter.h"
#include "mobile/service/local/migration/Migrator.h"
#include "mobile/service/remote/ApplicationBackendProperties.h"
#include "mobile/service/remote/BackendSettings.h"
#include "mobile/service/remote/ConnectionImpl.h"
#include "mobile/service/remote/ConnectionMonitorImpl.h"
#include "mobile/service/remote/NetworkState.h"
#include "mobile/service/remote/ServerImpl.h"
#include "mobile/service/remote/SoftwareInfoResolverImpl.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/service/stock/sync/BackendUpdateCheckServices.h"
#include "mobile/service/stock/translator/CartItemTranslator.h"
#include "mobile/util/AssetResolver.h"
#include "mobile/util/FileCacheUtil.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "platform/core/EventDispatcher.h"
#include "platform/net/HttpClient.h"
#include "platform/net/amf/ClassAliasRegistry.h"

namespace mobile::controller::startup {

using namespace service::local;
using platform::Injector;

namespace {

// A desktop has no photo library, so there is nothing to convert; the
// migrator only converts on iOS.
class NoPhotoLibrary : public migration::LegacyUrlConverter {
public:
    bool isAuthorised() const override { return false; }
    void convert(const std::vector<std::string>&, Result onComplete) override { onComplete(std::nullopt); }
};

// A backend service made over the bus, the connection and the properties
// (P). It keeps references to them, so its binding keeps them alive as long
// as the service.
template <class I, class Impl, class P>
void mapConnectedService(Injector& in) {
    mapLazySingleton<I>(in, [](Injector& i) {
        auto bus = i.get<platform::EventDispatcher>();
        auto connection = i.get<service::remote::Connection>();
        auto properties = i.get<P>();
        return std::shared_ptr<I>(
            withOwners(std::make_shared<Impl>(*bus, *connection, *properties), bus, connection, properties));
    });
}

void mapDatabase(Injector& in) {
    mapLazySingleton<LocalDataStore>(in, [](Injector& i) {
        auto assets = i.get<mobile::util::AssetResolver>();
        return LocalDataStore::create({assets->localDatabaseFile(), assets->bundledDatabaseFile()},
                                      i.get<ApplicationProperties>());
    });
    in.mapAlias<LocalPersistence, LocalDataStore>();
    in.mapAlias<RawDataManipulator, LocalDataStore>();
    mapLazySingleton<StockPersistenceQueue>(in, [](Injector& i) {
        return std::make_shared<StockPersistenceQueue>(i.get<RawDataManipulator>(), i.get<ApplicationProperties>());
    });
    mapLazySingleton<MutablePropertyStore>(in, [](Injector& i) {
        auto store = i.get<LocalDataStore>();
        return std::make_shared<MutablePropertyStoreImpl>(store, store->table("MutableProperty"));
    });
    mapLazySingleton<AppModeSettingsHelper>(in, [](Injector& i) {
        return std::make_shared<AppModeSettingsHelper>(i.get<MutablePropertyStore>(), i.get<ApplicationProperties>());
    });
    mapLazySingleton<migration::InstallationRegistrar>(in, [](Injector& i) {
        auto store = i.get<LocalDataStore>();
        return std::make_shared<migration::InstallationRegistrarImpl>(store, i.get<ApplicationProperties>(),
                                                                      store->table("Installation"));
    });
    mapLazySingleton<migration::Migrator>(in, [](Injector& i) {
        return std::make_shared<migration::MigratorImpl>(
            i.get<LocalPersistence>(), i.get<RawDataManipulator>(), i.get<ApplicationProperties>(),
            i.get<MutablePropertyStore>(), std::make_shared<NoPhotoLibrary>(), *i.get<platform::EventDispatcher>());
    });
    mapLazySingleton<service::stock::StockDataVersions>(in, [](Injector& i) {
        auto store = i.get<LocalDataStore>();
        auto properties = i.get<ApplicationProperties>();
        // The versions refer to the store; the lambda keeps it alive as long as they are.
        return withOwners(std::make_shared<service::stock::StockDataVersions>(
                              *store, [properties] { return properties->isBYOD(); }),
                          store);
    });
}

// What the project and order XML are written with, read at each writing:
// the mode (in the in-store mode photos are named as the kiosk holds them),
// the platform, the stock pictures' addresses, the signed-in customer (whose
// social tokens go with social photos) and the uploaded copies of device
// photos among the account's online photos.
service::stock::translator::ProjectXmlSettings projectXmlSettingsOf(Injector& in) {
    service::stock::translator::ProjectXmlSettings settings;
    if (auto properties = in.tryGet<ApplicationProperties>()) {
        settings.kioskMode = properties->isBYOD();
        settings.android = properties->platform() == ::util::system::Platform::ANDROID;
    }
    if (auto resolver = in.tryGet<util::AssetResolver>())
        settings.stockImageUrl = [resolver](const model::domain::IDomainObjectWithImageInfo& item) {
            return resolver->getRemoteUrlForStockItem(item);
        };
    if (auto account = in.tryGet<model::Account>()) settings.customer = account->customer();
    if (auto online = in.tryGet<model::transient::OnlineAlbumSource>())
        settings.uploadedCopy = [online](const model::domain::AlbumImage& photo) {
            return online->findImageByExternalId(std::to_string(photo.getRemoteId()));
        };
    return settings;
}

}  // namespace


// Restoring a session is allowed in the standard mode, and in the kiosk mode
// for a customer who is not a guest; not when either cannot be read (the
// context is going).
std::function<bool()> sessionRestorationRule(Injector& in) {
    std::weak_ptr<service::local::ApplicationProperties> properties = in.get<service::local::ApplicationProperties>();
    std::weak_ptr<model::Account> account = in.tryGet<model::Account>();
    return [properties, account] {
        auto p = properties.lock();
        if (!p) return false;
        if (p->isOnline()) return true;
        auto a = account.lock();
        auto customer = a ? a->customer() : nullptr;
        return p->isBYOD() && customer && !customer->isGuest;
    };
}

void mapLocalServices(Injector& in) {
    in.mapSingleton<ApplicationPropertiesImpl>();
    in.mapAlias<ApplicationProperties, ApplicationPropertiesImpl>();
    in.mapSingleton<mobile::util::AssetResolver>();
    in.mapSingleton<mobile::util::FileCacheUtil>();
    // The price display every price on a screen goes through; the loaded
    // general settings write the retailer's symbol, side and decimals into it.
    in.mapSingleton<mobile::util::GeneralSettingResolver>();
    mapDatabase(in);
}

void mapBackendCore(Injector& in) {
    using namespace service::remote;
    // Read by the loaders that keep their own HTTP client (the style downloader).
    mapLazySingleton<BackendSettings>(in, [](Injector&) { return std::make_shared<BackendSettings>(backendSettings()); });
    mapLazySingleton<BackendProperties>(in, [](Injector& i) {
        return std::make_shared<ApplicationBackendProperties>(i.get<ApplicationProperties>());
    });
    // The desktop build has no native network facade: the network is taken
    // as present and the probe decides about the internet.
    mapLazySingleton<ConnectionMonitorImpl>(
        in, [](Injector&) { return std::make_shared<ConnectionMonitorImpl>(std::make_shared<AlwaysOnline>()); });
    in.mapAlias<ConnectionMonitor, ConnectionMonitorImpl>();
    mapLazySingleton<ServerImpl>(in, [](Injector& i) {
        auto properties = i.get<BackendProperties>();
        auto monitor = i.get<ConnectionMonitorImpl>();
        return withOwners(std::make_shared<ServerImpl>(*properties, *monitor), properties, monitor);
    });
    in.mapAlias<Server, ServerImpl>();
    mapLazySingleton<SoftwareInfoResolverImpl>(in, [](Injector& i) {
        auto bus = i.get<platform::EventDispatcher>();
        auto server = i.get<ServerImpl>();
        auto monitor = i.get<ConnectionMonitorImpl>();
        auto properties = i.get<BackendProperties>();
        return withOwners(std::make_shared<SoftwareInfoResolverImpl>(SoftwareInfoResolverImpl::Dependencies{
                              *bus, platform::HttpClient::shared(), backendSettings().restCredential, *server,
                              *monitor, *properties}),
                          bus, server, monitor, properties);
    });
    in.mapAlias<SoftwareInfoResolver, SoftwareInfoResolverImpl>();
    // Registered before the first remoting call can be made.
    auto aliases = std::make_shared<platform::ClassAliasRegistry>();
    vo::registerRemoteVOAliases(*aliases);
    in.mapValue<platform::ClassAliasRegistry>(aliases);
    // Services and screens that outlive their context (held by a closure
    // or a leftover screen) may keep the connection: it is disposed with
    // the context, so no answer reaches a service that is gone.
    mapLazySingleton<ConnectionImpl>(in, [](Injector& i) {
        auto bus = i.get<platform::EventDispatcher>();
        auto aliases = i.get<platform::ClassAliasRegistry>();
        auto server = i.get<ServerImpl>();
        auto resolver = i.get<SoftwareInfoResolver>();
        auto monitor = i.get<ConnectionMonitorImpl>();
        auto settings = backendSettings();
        return withOwners(std::make_shared<ConnectionImpl>(ConnectionImpl::Dependencies{
                              *bus, platform::HttpClient::shared(), *aliases, *server, *resolver, *monitor,
                              settings.restCredential, sessionRestorationRule(i)}),
                          bus, aliases, server, resolver, monitor);
    }, [](ConnectionImpl& connection) { connection.dispose(); });
    in.mapAlias<Connection, ConnectionImpl>();
}

void mapStockServices(Injector& in) {
    using namespace service::remote;
    // One object answers both views of the properties.
    mapLazySingleton<ServiceProperties>(in, [](Injector& i) {
        return std::dynamic_pointer_cast<ServiceProperties>(i.get<BackendProperties>());
    });
    mapConnectedService<UpdateService, UpdateServiceImpl, ServiceProperties>(in);
    mapConnectedService<StockServiceImpl, StockServiceImpl, BackendProperties>(in);
    in.mapAlias<StockService, StockServiceImpl>();
    mapConnectedService<ContentServiceImpl, ContentServiceImpl, BackendProperties>(in);
    in.mapAlias<ContentService, ContentServiceImpl>();
    mapConnectedService<GenericService, GenericServiceImpl, ServiceProperties>(in);
    // A generic build's translations, kept for the context so a language
    // chosen again is not downloaded again.
    in.mapSingletonOf<GenericLocalizationCache, GenericLocalizationCacheImpl>();
    in.mapSingletonOf<StyleDownloader, StyleDownloaderImpl>();
    using namespace localisation;
    in.mapSingletonOf<LocalizedAssetResolver, LocalizedAssetResolverImpl>();
    in.mapAlias<::ui::localization::ILocaleResolver, LocalizedAssetResolver>();
    in.mapSingletonOf<LocalizationManager, LocalizationManagerImpl>();
    stock::sync::mapStockSyncServices(in);
    in.mapSingletonOf<service::stock::sync::UpdateCheckServices, service::stock::sync::BackendUpdateCheckServices>();
    mapLazySingleton<model::transient::ObjectTranslator>(in, [](Injector& i) {
        return std::make_shared<service::stock::translator::CartItemTranslator>(
            [injector = &i] { return projectXmlSettingsOf(*injector); });
    });
    // Bound while the data sources' queue is (not in every test of the pipeline).
    mapLazySingleton<stock::sync::StockLoadQueue>(in, [](Injector& i) -> std::shared_ptr<stock::sync::StockLoadQueue> {
        auto queue = i.tryGet<model::dataSources::StockLoadQueue>();
        return queue ? std::make_shared<DataSourceLoadQueue>(std::move(queue)) : nullptr;
    });
    mapLazySingleton<stock::sync::KioskStoreStock>(in, [](Injector& i) {
        return std::make_shared<KioskStoreStockSource>(i.get<model::dataSources::BYODStoreStockSource>());
    });
}


}  // namespace mobile::controller::startup
