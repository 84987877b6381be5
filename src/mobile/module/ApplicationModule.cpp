/*
 * Puts together the application's three start-up answers: the core command list, the sub-module
 * command list and the direct service bindings. The two lists are plain data, built anew on each
 * call from command types and their names, and nothing in them runs here. mapServices, by
 * contrast, acts at once on the injector and command map it is given. No state is kept between
 * calls, so the order of the entries and of the calls is all that this code decides.
 */
#include "mobile/module/ApplicationModule.h"

#include "mobile/module/account/AccountDataCommands.h"
#include "mobile/module/albumSource/SourceCommands.h"
#include "mobile/module/albums/AlbumCommands.h"
#include "mobile/module/account/DoAccountMappingCommand.h"
#include "mobile/module/account/GuestCommands.h"
#include "mobile/module/cart/DoCartMappingCommand.h"
#include "mobile/module/checkout/CheckoutMapping.h"
#include "mobile/module/checkout/view/DoLogisticsMappingCommand.h"
#include "mobile/module/analytics/controller/AnalyticsCommands.h"
#include "mobile/module/app/AppCommands.h"
#include "mobile/module/deeplink/DeepLinkCommands.h"
#include "mobile/module/brisolaair/BrisolaAirModule.h"
#include "mobile/module/brisolaair/controller/DoBrisolaAirMappingCommand.h"
#include "mobile/module/design/controller/DoDesignMappingCommand.h"
#include "mobile/module/events/EventCommands.h"
#include "mobile/module/SourceFaces.h"
#include "mobile/module/TransferSelectionDestination.h"
#include "mobile/module/home/HomeModule.h"
#include "mobile/module/integrations/talgrove/DoTalgroveMappingCommand.h"
#include "mobile/module/connection/CheckStoreConnectionCommand.h"
#include "mobile/module/debug/DoDebugMappingCommand.h"
#include "mobile/module/language/LanguageCommands.h"
#include "mobile/module/language/LanguageModule.h"
#include "mobile/module/kiosk/KioskModule.h"
#include "mobile/module/kiosk/controller/DoKioskMappingCommand.h"
#include "mobile/module/selectMedia/SelectMediaScreens.h"
#include "mobile/module/navigation/controller/DoNavMappingCommand.h"
#include "mobile/module/payment/DoPaymentMappingCommand.h"
#include "mobile/module/payment/summary/CheckoutScreens.h"
#include "mobile/module/product/controller/DoProductMappingCommand.h"
#include "mobile/module/product/controller/designers/DesignersMapping.h"
#include "mobile/module/product/util/PageEditManager.h"
#include "mobile/module/product/util/layout/ProductLayoutOrganiser.h"
#include "mobile/module/promotion/PromotionCommands.h"
#include "mobile/module/retailers/DoRetailersMappingCommand.h"
#include "mobile/module/selectAppMode/DoSelectAppModeMappingCommand.h"
#include "mobile/module/selectMedia/SelectionCommands.h"
#include "mobile/module/settings/DoSettingsMappingCommand.h"
#include "mobile/module/settings/SettingsModule.h"
#include "mobile/module/social/SocialCommands.h"
#include "mobile/module/splash/SplashModule.h"
#include "mobile/module/sso/DoSSOMappingCommand.h"
#include "mobile/module/store/DoStoreMappingCommand.h"
#include "mobile/module/svg/text/DoSVGMappingCommand.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/module/upload/DoUploadMappingCommand.h"
#include "mobile/service/media/MediaServices.h"
#include "platform/framework/Command.h"

namespace mobile::module {

namespace {

using ModuleCommand = controller::startup::ApplicationModule::ModuleCommand;

// Shortens the list entries below. The name is passed by hand as the command's class name without
// its namespaces, and nothing checks that it agrees with C, so a renamed command needs both
// changed.
template <class C>
ModuleCommand built(const char* name) {
    // The base class must be written with its full namespace: within mobile::module the bare name
    // ApplicationModule means the derived class declared in this module's own header.
    return controller::startup::ApplicationModule::command<C>(name);
}

}  // namespace

// ModuleCommand in the return type is the alias above, since a return type written before the
// class name isn't looked up inside the class.
std::vector<ModuleCommand> ApplicationModule::getCoreModules() const {
    // The position of an entry is its place in the run order, so a new module goes after those
    // whose mappings it replaces. Language, for example, is sixth and runs before the photo
    // sources, which are seventh.
    return {
        built<analytics::controller::DoAnalyticsMappingCommand>("DoAnalyticsMappingCommand"),
        built<ui::DoUIMappingCommand>("DoUIMappingCommand"),
        built<navigation::controller::DoNavMappingCommand>("DoNavMappingCommand"),
        built<retailers::DoRetailersMappingCommand>("DoRetailersMappingCommand"),
        built<settings::DoSettingsMappingCommand>("DoSettingsMappingCommand"),
        built<language::DoLanguageMappingCommand>("DoLanguageMappingCommand"),
        built<albumSource::DoSourceMappingCommand>("DoSourceMappingCommand"),
        built<social::DoSocialMappingCommand>("DoSocialMappingCommand"),
        built<sso::DoSSOMappingCommand>("DoSSOMappingCommand"),
        built<selectMedia::DoSelectMediaMappingCommand>("DoSelectMediaMappingCommand"),
        built<events::DoEventsMappingCommand>("DoEventsMappingCommand"),
        built<brisolaair::DoBrisolaAirMappingCommand>("DoBrisolaAirMappingCommand"),
        built<deeplink::DoDeepLinkMappingCommand>("DoDeepLinkMappingCommand"),
        built<debug::DoDebugMappingCommand>("DoDebugMappingCommand"),
    };
}

// Account comes fourth and guest sixth, with promotion between them; payment is second while the
// checkout summary is thirteenth. Entries of one namespace are therefore not grouped, and sorting
// the list would change the order in which mappings replace each other.
std::vector<ModuleCommand> ApplicationModule::getSubModules() const {
    // Called before the list is built, because the command of the same class is only the fifteenth
    // entry and would run after fourteen others.
    app::DoAppMappingCommand::classLoaded();
    return {
        built<checkout::DoLogisticsMappingCommand>("DoLogisticsMappingCommand"),
        built<payment::DoPaymentMappingCommand>("DoPaymentMappingCommand"),
        built<upload::DoUploadMappingCommand>("DoUploadMappingCommand"),
        built<account::DoAccountMappingCommand>("DoAccountMappingCommand"),
        built<promotion::DoPromotionMappingCommand>("DoPromotionMappingCommand"),
        built<account::DoGuestMappingCommand>("DoGuestMappingCommand"),
        built<albums::DoAlbumsMappingCommand>("DoAlbumsMappingCommand"),
        built<cart::DoCartMappingCommand>("DoCartMappingCommand"),
        built<selectAppMode::DoSelectAppModeMappingCommand>("DoSelectAppModeMappingCommand"),
        built<svg::DoSVGMappingCommand>("DoSVGMappingCommand"),
        built<design::controller::DoDesignMappingCommand>("DoDesignMappingCommand"),
        built<product::controller::DoProductMappingCommand>("DoProductMappingCommand"),
        built<checkout::DoSummaryMappingCommand>("DoSummaryMappingCommand"),
        built<store::DoStoreMappingCommand>("DoStoreMappingCommand"),
        built<app::DoAppMappingCommand>("DoAppMappingCommand"),
        built<kiosk::DoKioskMappingCommand>("DoKioskMappingCommand"),
        built<connection::DoConnectionMappingCommand>("DoConnectionMappingCommand"),
        built<integrations::talgrove::DoTalgroveMappingCommand>("DoTalgroveMappingCommand"),
    };
}

// Takes effect immediately, unlike the two lists. Calls given the command map as well can also tie
// events to commands; the rest can only bind in the injector.
void ApplicationModule::mapServices(platform::Injector& injector, platform::CommandMap& commands) const {
    service::media::mapMediaServices(injector);
    albumSource::mapSourceServices(injector, commands);
    // Ties the retailers' source interface to an adapter that fetches albumSource::SourceManager
    // from the injector when it is constructed, so it relies on that manager being obtainable by
    // then. It also maps the command that keeps the submitted new-album name.
    mapSourceFaces(injector, commands);
    account::mapAccountData(injector, commands);
    product::util::layout::mapLayoutOrganisers(injector);
    product::controller::designers::mapDesigners(injector, commands);
    product::util::mapPageEditing(injector);
    payment::mapCheckoutScreens(injector);
    splash::mapScreens(injector);
    home::mapScreens(injector);
    language::mapScreens(injector);
    settings::mapScreens(injector);
    kiosk::mapScreens(injector);
    brisolaair::mapScreens(injector);
    // Binds the selection destination under its name before the transfer module's own mapping
    // command runs from the core list; that mapping then leaves this one in place.
    mapTransferSelection(injector);
    selectMedia::mapScreens(injector);
}

}  // namespace mobile::module
