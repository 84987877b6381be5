/*
 * Binds the customer's services as lazy singletons, each made from the injector on its first
 * request. The service implementations mostly take plain references to their collaborators, so
 * each is wrapped in a handle that owns those collaborators and outlasts no one it refers to. The
 * session restorer needs more care, because its login callbacks have to reach back to it without
 * keeping it alive. Lookups of navigation and social revival are put off until they are needed, as
 * they may be bound later or not at all.
 */
#include "mobile/controller/startup/CustomerServiceBindings.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/startup/AccountSessionAccounts.h"
#include "mobile/controller/startup/BindingSupport.h"
#include "mobile/controller/startup/ServiceAdapters.h"
#include "mobile/controller/startup/StartupNavigation.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/module/analytics/MPFormAnalytics.h"
#include "mobile/service/local/AppSettings.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/service/remote/AccountServiceImpl.h"
#include "mobile/service/remote/BackendProperties.h"
#include "mobile/service/remote/ConnectionMonitorImpl.h"
#include "mobile/service/remote/OrderServiceImpl.h"
#include "mobile/service/remote/PromotionServiceImpl.h"
#include "mobile/service/remote/PushNotificationsServiceImpl.h"
#include "mobile/service/remote/SessionRestorer.h"
#include "mobile/service/remote/SocialSessionRevival.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "mobile/startup/ProcessEvents.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::controller::startup {

using common::util::logging::Log;
using platform::Injector;
using namespace service::remote;

namespace {

// What the push registration reads and keeps: the property store's entity
// "PushNotificationsService", the logged-in customer, the head office, the
// user's setting and the application's name.
class ApplicationPushEnvironment : public PushEnvironment {
public:
    static constexpr const char* ENTITY = "PushNotificationsService";

    explicit ApplicationPushEnvironment(Injector& in)
        : store_(in.get<service::local::MutablePropertyStore>()),
          account_(in.get<model::Account>()),
          properties_(in.get<service::local::ApplicationProperties>()),
          settings_(in.get<service::local::AppSettings>()) {}

    std::string stored(const std::string& attribute) const override {
        // An attribute that was never stored reads as an empty string, so callers cannot tell it
        // from one stored empty.
        return store_->getProperty(ENTITY, attribute, "").value_or("");
    }
    void store(const std::string& attribute, const std::string& value) override {
        store_->setProperty(ENTITY, attribute, value);
    }
    std::optional<std::string> loggedInCustomerId() const override {
        auto customer = account_->customer();
        // Both conditions are needed: a customer may be present without being logged in, and the
        // id below is read from the customer object. An id of 42 is returned as "42".
        if (!account_->isLoggedIn() || !customer) return std::nullopt;
        return std::to_string(customer->getRemoteId());
    }
    std::string sessionId() const override { return account_->sessionId().value_or(""); }
    int headOfficeUserGroupId() const override { return properties_->headOfficeUserGroupId(); }
    bool notificationsEnabled() const override {
        // Only the exact text "false" switches notifications off; an unset or different value
        // leaves them on.
        return settings_->getSetting(service::local::AppSettings::PUSH_NOTIFICATIONS_ENABLED) != "false";
    }
    std::string applicationName() const override { return properties_->name(); }

private:
    std::shared_ptr<service::local::MutablePropertyStore> store_;
    std::shared_ptr<model::Account> account_;
    std::shared_ptr<service::local::ApplicationProperties> properties_;
    std::shared_ptr<service::local::AppSettings> settings_;
};

// What every customer service refers to: the bus, the connection, the
// properties and the account; `owning` keeps them alive with the service.
struct CallBase {
    // Throwaway helper of the factories below: it gathers the collaborators, lends them by
    // reference to the constructor and passes its shares on through owning().
    explicit CallBase(Injector& i)
        : bus(i.get<platform::EventDispatcher>()),
          connection(i.get<Connection>()),
          properties(i.get<BackendProperties>()),
          account(i.get<model::Account>()) {}
    template <class S>
    std::shared_ptr<S> owning(std::shared_ptr<S> service) const {
        // The service holds bare references to these four, and the CallBase itself dies when the
        // factory returns. The handle takes over the shares and destroys the service first, so the
        // references stay valid in its destructor too.
        return withOwners(std::move(service), bus, connection, properties, account);
    }
    std::shared_ptr<platform::EventDispatcher> bus;
    std::shared_ptr<Connection> connection;
    std::shared_ptr<BackendProperties> properties;
    std::shared_ptr<model::Account> account;
};

void mapSessionRestorer(Injector& in) {
    // The singleton's slot is filled only when this function returns. Nothing fetched while it
    // runs may ask for SessionRestorer in turn, or the factory would be entered again without end.
    mapLazySingleton<SessionRestorer>(in, [](Injector& i) {
        // The injector owns the restorer, so it outlives the callback; the
        // single sign-on module's revival is looked up when it is needed.
        auto revive = [injector = &i] {
            // When no revival is bound the answer is false, the same as a revival that did not
            // succeed.
            auto revival = injector->tryGet<SocialSessionRevival>();
            return revival && revival->reviveAndRestore();
        };
        auto bus = i.get<platform::EventDispatcher>();
        auto account = i.get<model::Account>();
        auto guest = i.get<model::GuestAccount>();
        auto service = i.get<AccountService>();
        // The login flow is presented with the restorer as its delegate:
        // its end settles the calls waiting for the session. Without
        // navigation composed the login is given up at once, so the waiting
        // calls do not hold their places in the queue for good.
        // Navigation is looked up when a login is needed (it is mapped with the
        // core modules, after the services); the injector owns the restorer.
        auto restorer = std::make_shared<std::weak_ptr<SessionRestorer>>();
        // The factory's parameter is a reference, and the callbacks run long after the factory has
        // returned, so they copy a pointer to the injector instead of capturing the local name.
        Injector* injector = &i;
        // The empty braces leave unloadOnlineAlbumSource unset, so that call does nothing. The
        // login callback captures a shared holder of a weak pointer, which is still empty at this
        // point and is filled once the restorer exists. A strong pointer would close a cycle: the
        // restorer's handle owns the accounts, and these own the callback.
        AccountSessionAccounts::Neighbours neighbours{revive, {}, [restorer, injector] {
            auto nav = injector->tryGet<StartupNavigation>();
            if (!nav) {
                Log::w("No login flow to restore the session with: the waiting calls are given up", "SessionRestorer");
                if (auto r = restorer->lock()) r->processCancelled();
                return;
            }
            nav->presentProcess(
                "LoginProcess",
                [restorer] {
                    // The login may end after the restorer is gone; lock() then gives null and the
                    // result is dropped.
                    if (auto r = restorer->lock()) r->processFinished();
                },
                [restorer] {
                    if (auto r = restorer->lock()) r->processCancelled();
                });
        }};
        // The adapter keeps references to both models and the service, so its handle must own all
        // three.
        auto accounts = withOwners(std::make_shared<AccountSessionAccounts>(*account, *guest, *service, neighbours),
                                   account, guest, service);
        // The handles nest: the restorer goes first, then its accounts, then what the accounts
        // refer to. The weak pointer has to be taken from this outer handle, since that is the one
        // the injector and its users hold.
        auto made = withOwners(std::make_shared<SessionRestorer>(*bus, *accounts), bus, accounts);
        *restorer = made;
        return made;
    });
}

void mapPushRegistration(Injector& in) {
    mapLazySingleton<PushNotificationsServiceImpl>(in, [](Injector& i) {
        auto connection = i.get<Connection>();
        auto properties = i.get<BackendProperties>();
        auto monitor = i.get<ConnectionMonitorImpl>();
        // Made here and not bound in the injector, so the service's handle is its only owner once
        // the factory returns.
        auto environment = std::make_shared<ApplicationPushEnvironment>(i);
        auto bus = i.get<platform::EventDispatcher>();
        // The first five dependencies are passed by reference and listed again as owners; one
        // added to the first list usually belongs in the second as well. The process events come
        // from a static accessor and are not owned by the handle.
        return withOwners(std::make_shared<PushNotificationsServiceImpl>(PushNotificationsServiceImpl::Dependencies{
                              *connection, *properties, *monitor, *environment, *bus,
                              ::mobile::startup::ProcessEvents::application()}),
                          connection, properties, monitor, environment, bus);
    });
    // The interface leads to the mapping of the implementation, so asking for either type gives
    // the one registration instance.
    in.mapAlias<PushNotificationsService, PushNotificationsServiceImpl>();
}

}  // namespace

// Only records how to make the services, so the order of these calls is free and their
// collaborators may be bound later, as long as they are there at the first request. No end
// function is given, so disposing of the context just drops the injector's handle.
void mapCustomerServices(Injector& in) {
    mapLazySingleton<model::ConnectionStatus>(in, [](Injector& i) {
        // Takes the monitor as a shared pointer, so it needs no owning handle.
        return std::make_shared<MonitorConnectionStatus>(i.get<ConnectionMonitorImpl>());
    });
    mapLazySingleton<AccountService>(in, [](Injector& i) {
        CallBase c(i);
        // The guest password is read from the properties file when the service is made and stays
        // as it was for the life of that instance.
        return c.owning(std::make_shared<AccountServiceImpl>(AccountServiceImpl::Dependencies{
            *c.bus, *c.connection, *c.properties, *c.account, module::analytics::MPFormAnalytics::instance(),
            backendSettings().guestPassword}));
    });
    mapLazySingleton<OrderService>(in, [](Injector& i) {
        CallBase c(i);
        return c.owning(std::make_shared<OrderServiceImpl>(*c.bus, *c.connection, *c.properties, *c.account));
    });
    mapLazySingleton<PaymentService>(in, [](Injector& i) {
        CallBase c(i);
        return c.owning(std::make_shared<PaymentServiceImpl>(*c.bus, *c.connection, *c.properties, *c.account));
    });
    mapLazySingleton<PromotionService>(in, [](Injector& i) {
        CallBase c(i);
        // The translation holds the translator as long as the service.
        auto translate = [translator = i.get<service::stock::translator::ObjectTranslator>()](
                             const platform::Value& rows) { return translator->convertObjects(rows, "Promotion"); };
        return c.owning(std::make_shared<PromotionServiceImpl>(PromotionServiceImpl::Dependencies{
            *c.bus, *c.connection, *c.properties, *c.account, std::move(translate),
            module::analytics::MPFormAnalytics::instance()}));
    });
    mapSessionRestorer(in);
    mapPushRegistration(in);
}

}  // namespace mobile::controller::startup
