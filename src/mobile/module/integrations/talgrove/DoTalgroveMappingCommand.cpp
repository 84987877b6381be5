/*
 * Turns the running app into one retailer's edition by replacing injector bindings and command
 * mappings when the bound retailer name matches. execute makes that test and then runs the map
 * functions, which change the injector passed to them. The account and order services are only
 * described here: their factories run on first request and look up their collaborators at that
 * moment. View classes go into a registry shared by the whole process and are defined once, while
 * bindings are made on each call.
 */
#include "mobile/module/integrations/talgrove/DoTalgroveMappingCommand.h"

#include <optional>
#include <string>

#include "mobile/controller/startup/BindingSupport.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/module/analytics/MPFormAnalytics.h"
#include "mobile/module/integrations/talgrove/TalgroveIntegration.h"
#include "mobile/module/integrations/talgrove/account/controller/TGLoginControllers.h"
#include "mobile/module/integrations/talgrove/account/view/TGLoginViews.h"
#include "mobile/module/integrations/talgrove/account/view/TGRegistrationController.h"
#include "mobile/module/integrations/talgrove/controller/TGCheckoutController.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGCheckoutProcess.h"
#include "mobile/module/integrations/talgrove/view/TGCheckoutViews.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGLoginProcess.h"
#include "mobile/module/integrations/talgrove/cart/view/TGValidateImagesController.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGCartProcess.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/module/integrations/talgrove/account/services/TGAccountServiceImpl.h"
#include "mobile/module/integrations/talgrove/controller/TGPostCheckoutCommands.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGNavProcessMapperImpl.h"
#include "mobile/module/integrations/talgrove/checkout/TGOrderCreator.h"
#include "mobile/module/integrations/talgrove/events/TGPostCheckoutActionEvent.h"
#include "mobile/module/integrations/talgrove/service/TGOrderServiceImpl.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGHomeProcess.h"
#include "mobile/module/integrations/talgrove/home/TGHomeScreenController.h"
#include "mobile/module/integrations/talgrove/product/prints/TGPrintsSelectionController.h"
#include "mobile/module/integrations/talgrove/ui/TGSideMenuControllerImpl.h"
#include "mobile/module/integrations/talgrove/upload/view/TGUploadsControllerImpl.h"
#include "mobile/module/payment/OrderCommands.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/Connection.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "platform/native/OutsideExtensions.h"
#include "platform/net/HttpClient.h"
#include "ui/UIEngine.h"

namespace mobile::module::integrations::talgrove {

using platform::Injector;

// The name is tested for presence before it is dereferenced, so a missing name simply gives false.
// The comparison is exact: "talgrove" matches, "Talgrove" does not.
bool DoTalgroveMappingCommand::isEdition(const std::optional<std::string>& retailerName) {
    return TalgroveIntegration::ENABLED && retailerName && *retailerName == TalgroveIntegration::NAME;
}

// Works by taking away bindings that are already there, so it has to run after the standard
// mappings; run earlier, those would be mapped over the edition's. Leaving at the name test keeps
// every standard binding as it was.
void DoTalgroveMappingCommand::execute() {
    auto properties = injector().get<service::local::ApplicationProperties>();
    if (!isEdition(properties->retailerName())) return;
    auto& in = injector();
    // The key is freed before it is bound again. An object that obtained the standard mapper
    // earlier would keep it, so the swap has to come before the first use.
    in.unmap<navigation::NavProcessMapper>();
    in.mapSingletonOf<navigation::NavProcessMapper, TGNavProcessMapperImpl>();
    mapTGAccountService(in);
    mapTGScreens(in);
    mapTGOrderService(in);
    // The answer to a sent order is the web checkout's alone.
    commandMap().unmapEvent<payment::SetOrderResponseCommand, service::events::OrderServiceResponseEvent>(
        service::events::OrderServiceResponseEvent::SET_ORDER_RESPONSE);
    mapTGOrderCreator(in);
    // Both commands listen to the same event class and are told apart only by the event type, so a
    // new step after checkout needs a type of its own.
    commandMap().mapEvent<TGPostCheckout, TGPostCheckoutActionEvent>(TGPostCheckoutActionEvent::TG_RESET_USER);
    commandMap().mapEvent<TGCreateEmptyCustomer, TGPostCheckoutActionEvent>(
        TGPostCheckoutActionEvent::TG_EMPTY_CUSTOMER_CREATION_REQUIRED);
    mapTGTrimmedScreens(in);
    brandStatusBar();
}

// Colours the system's status bar first, which needs no stage, and then the area beneath it, which
// does. Without a root or a stage only the second part is left out.
void DoTalgroveMappingCommand::brandStatusBar() {
    auto& services = platform::OutsideExtensions::applicationServices();
    services.setStatusBarColor(STATUS_BAR_COLOUR);
    services.setStatusBarStyle(STATUS_BAR_STYLE);
    auto& engine = ::ui::UIEngine::sharedEngine();
    const auto& root = engine.appRoot();
    platform::Stage* stage = root ? root->stage() : nullptr;
    if (!stage) return;
    auto band = std::make_shared<platform::Shape>();
    band->graphics().beginFill(STATUS_BAR_COLOUR);
    // The band spans the stage's width and the top padding: a stage 750 wide with a padding of 40
    // gives a rectangle from 0,0 to 750,40. A padding of 0 gives a band with no height.
    band->graphics().drawRect(0, 0, stage->stageWidth(), engine.padding().top);
    band->graphics().endFill();
    // Index 0 places the band below all children the stage already has; added at the end, it would
    // cover the top of the screens.
    stage->addChildAt(band, 0);
}

// The flag guards only the view classes, because their registry is shared while the injector is a
// parameter. A second call with another injector must still make all the bindings below.
void mapTGScreens(Injector& injector) {
    static bool defined = false;
    if (!defined) {
        defined = true;
        defineTGLoginViews(mobile::ui::view::ClassRegistry::shared());
        defineTGCheckoutViews(mobile::ui::view::ClassRegistry::shared());
    }
    navigation::mapProcess<TGLoginProcess>(injector);
    navigation::mapScreen<TGLoginControllerImpl>(injector, "LoginController");
    navigation::mapScreen<TGForgotPasswordControllerImpl>(injector, "ForgotPasswordController");
    navigation::mapScreen<TGRegistrationController>(injector, "RegistrationController");
    navigation::mapProcess<TGCartProcess>(injector);
    navigation::mapScreen<TGCartControllerImpl>(injector, "CartController");
    navigation::mapScreen<TGValidateImagesController>(injector);
    navigation::mapProcess<TGCheckoutProcess>(injector);
    // The key comes from the process's own constant, so the flow and the mapping cannot drift
    // apart in spelling.
    navigation::mapScreen<TGCheckoutController>(injector, TGCheckoutProcess::SCREEN);
}

// Has its own flag, independent of the one in mapTGScreens, since it defines other views; either
// function can run first without suppressing the other's definitions.
void mapTGTrimmedScreens(Injector& injector) {
    static bool defined = false;
    if (!defined) {
        defined = true;
        auto& registry = mobile::ui::view::ClassRegistry::shared();
        defineTGHomeViews(registry);
        defineTGUploadsViews(registry);
    }
    injector.unmap<ui::SideMenuController>();
    injector.mapSingletonOf<ui::SideMenuController, TGSideMenuControllerImpl>();
    navigation::mapScreen<TGUploadsControllerImpl>(injector, "UploadsController");
    navigation::mapScreen<TGPrintsSelectionController>(injector, "PrintsSelectionController");
    navigation::mapProcess<TGHomeProcess>(injector);
    navigation::mapScreen<TGHomeScreenController>(injector);
}

void mapTGAccountService(Injector& injector) {
    injector.unmap<service::remote::AccountService>();
    // Nothing in this factory runs while mapping. Each get happens when the service is first
    // requested, so its collaborators may be bound after this call but must be bound by then.
    controller::startup::mapLazySingleton<TGAccountServiceImpl>(injector, [](Injector& i) {
        auto bus = i.get<platform::EventDispatcher>();
        auto connection = i.get<service::remote::Connection>();
        auto backend = i.get<service::remote::BackendProperties>();
        auto account = i.get<model::Account>();
        auto guests = i.get<model::GuestAccount>();
        // Properties are optional here: if none are bound, the service receives a null pointer for
        // them instead of the lookup failing.
        auto properties = i.tryGet<service::local::ApplicationProperties>();
        auto service = std::make_shared<TGAccountServiceImpl>(
            TGAccountServiceImpl::Dependencies{*bus, *connection, *backend, *account,
                                               analytics::MPFormAnalytics::instance(),
                                               controller::startup::backendSettings().guestPassword},
            TGAccountServiceImpl::Edition{*account, *guests, properties.get(), [] {
                                              // Each call of this lambda makes a new API object
                                              // owned by the caller, while all of them use the one
                                              // shared HTTP client.
                                              return std::make_unique<remote::TalgroveAPI>(
                                                  platform::HttpClient::shared());
                                          }});
        // The service was given dereferenced objects and a raw pointer, which keep nothing alive,
        // so the owning pointers are handed over along with it. A collaborator added above belongs
        // in this list too.
        return controller::startup::withOwners(std::move(service), bus, connection, backend, account, guests,
                                               properties);
    });
    // An alias and not a second singleton, so both keys lead to the same instance and its state is
    // not split between two services.
    injector.mapAlias<service::remote::AccountService, TGAccountServiceImpl>();
}

void mapTGOrderService(Injector& injector) {
    injector.unmap<service::remote::OrderService>();
    controller::startup::mapLazySingleton<TGOrderServiceImpl>(injector, [](Injector& i) {
        auto bus = i.get<platform::EventDispatcher>();
        auto connection = i.get<service::remote::Connection>();
        auto backend = i.get<service::remote::BackendProperties>();
        auto account = i.get<model::Account>();
        auto guests = i.get<model::GuestAccount>();
        // The account service is asked for through the general key, which leads to the edition's
        // own once mapTGAccountService has run. With none bound, an empty result is passed on.
        auto service = std::make_shared<TGOrderServiceImpl>(
            *bus, *connection, *backend,
            TGOrderServiceImpl::Edition{*account, *guests, i.tryGet<service::remote::AccountService>()});
        // The account service is absent from the owners because its lookup result went into
        // Edition as it came, not dereferenced like the others.
        return controller::startup::withOwners(std::move(service), bus, connection, backend, account, guests);
    });
    injector.mapAlias<service::remote::OrderService, TGOrderServiceImpl>();
}

// No factory is given, unlike for the two services, so making the creator is left to the injector.
void mapTGOrderCreator(Injector& injector) {
    injector.unmap<model::transient::OrderCreator>();
    injector.mapSingletonOf<model::transient::OrderCreator, TGOrderCreator>();
}

}  // namespace mobile::module::integrations::talgrove
