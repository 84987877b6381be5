/*
 * Carries the start-up from binding to the first process as a chain of commands linked by events.
 * The mapping commands fill the injector and let the modules map themselves; the later ones pick a
 * branch by whether a retailer is still needed, and most report their result as a StartupEvent for
 * the next step. The commands share state through the injector, so StartupFacts must be bound
 * before a branch is chosen. Navigation is optional: without it the events still go out, but no
 * process is opened.
 */
#include "mobile/controller/startup/ChainSteps.h"

#include "common/util/crypt/DHKeyExchange.h"
#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/controller/device/DeviceValidator.h"
#include "mobile/controller/startup/ApplicationModule.h"
#include "mobile/controller/startup/CustomerServiceBindings.h"
#include "mobile/controller/startup/ServiceBindings.h"
#include "mobile/controller/startup/StartupNavigation.h"
#include "mobile/controller/startup/UiBindings.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/controller/startup/facts/StartupFacts.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/Stock.h"
#include "mobile/model/UploadSettings.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "mobile/model/app/AppInvocationState.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/util/AssetResolver.h"
#include "mobile/view/AppMediator.h"
#include "mobile/view/BrisolaContextView.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Context.h"
#include "platform/framework/Injector.h"
#include "platform/framework/MediatorMap.h"

namespace mobile::controller::startup {

using common::util::logging::Log;
using events::StartupEvent;
using facts::StartupFacts;

namespace {
// Asked anew at each step and not remembered, because the chain runs again once a retailer is
// stored and may then have to take the other branch.
bool needsRetailer(platform::Injector& injector) {
    return injector.get<StartupFacts>()->doesAppNeedRetailer();
}
}  // namespace

void MapModelsCommand::execute() {
    // One instance of each model serves the whole context. The customer services hold references
    // to the same Account that the injector hands out here.
    injector().mapSingleton<model::Stock>();
    injector().mapSingleton<model::Account>();
    injector().mapSingleton<model::GuestAccount>();
    injector().mapSingleton<model::app::AppInvocationState>();
    injector().mapSingleton<model::UploadSettings>();
    injector().mapSingleton<model::ShoppingCart>();
}

void MapServicesCommand::execute() {
    // Installed ahead of the bindings, so that it is in place before any service is made. The
    // handler captures nothing and therefore does not depend on this command's lifetime.
    mobile::ane::CorvaneExtension::setUncaughtExceptionHandler([](const mobile::ane::UncaughtNativeException& e) {
        Log::e("Uncaught exception: " + e.toString(), "CorvaneExtension");
    });
    // needsRetailer() and CheckVersionUpgradeCommand fetch this with get, so it has to be bound
    // before the chain leaves the mapping phase.
    injector().mapSingleton<StartupFacts>();
    mapLocalServices(injector());
    // Bound under the interface, which is the type the promotion service asks for when it
    // translates its rows.
    injector().mapSingletonOf<service::stock::translator::ObjectTranslator,
                              service::stock::translator::ObjectTranslatorImpl>();
    mapBackendCore(injector());
    mapUiServices(injector());
    mapStockServices(injector());
    mapCustomerServices(injector());
    injector().mapSingleton<device::DeviceValidator>();
    if (auto modules = injector().tryGet<ApplicationModule>()) modules->mapServices(injector(), commandMap());
}

void SetupModulesCommand::execute() {
    auto modules = injector().tryGet<ApplicationModule>();
    // Without a module list the two mapping phases are still dispatched later, only with no module
    // command waiting on them.
    if (!modules) return;
    for (const auto& module : modules->getCoreModules())
        module.mapOnce(commandMap(), StartupEvent::START_CORE_MODULES_MAPPING);
    for (const auto& module : modules->getSubModules())
        module.mapOnce(commandMap(), StartupEvent::START_SUB_MODULES_MAPPING);
}

void MapViewsCommand::execute() {
    // The root view is bound before its mediator is made: the mediator's
    // registration goes on with the chain at once after a reset.
    if (auto root = std::dynamic_pointer_cast<view::BrisolaContextView>(injector().get<platform::Context>()->contextView()))
        injector().mapValue(root);
    mediatorMap().mapView<view::BrisolaContextView, view::AppMediator>();
}

void MapCoreModulesCommand::execute() {
    // The order matters: modules map themselves during the first event, and the second tells
    // listeners that those mappings can be relied on.
    dispatch<StartupEvent>(StartupEvent::START_CORE_MODULES_MAPPING);
    dispatch<StartupEvent>(StartupEvent::CORE_MODULES_MAPPED);
}

void MapSubModulesCommand::execute() {
    dispatch<StartupEvent>(StartupEvent::START_SUB_MODULES_MAPPING);
    dispatch<StartupEvent>(StartupEvent::SUB_MODULES_MAPPED);
}

namespace {
// Opens a process if navigation is bound and otherwise does nothing, so the calling step can go on
// to dispatch its event either way.
void makeCurrent(platform::Injector& injector, const char* process, bool animate = true) {
    if (auto nav = injector.tryGet<StartupNavigation>()) nav->setCurrentProcess(process, animate);
}
}  // namespace

void CheckApplicationTypeCommand::execute() {
    // The connection monitor of subsystem 8 starts here for a generic build.
    dispatch<StartupEvent>(needsRetailer(injector()) ? StartupEvent::APP_TYPE_CHECKED_RETAILER_NEEDED
                                                     : StartupEvent::APP_TYPE_CHECKED);
}

void ActivateSplashCommand::execute() {
    // The process is opened before the event goes out, since the event may already move the chain
    // on to the next step.
    makeCurrent(injector(), "SplashProcess");
    dispatch<StartupEvent>(needsRetailer(injector()) ? StartupEvent::GENERIC_SPLASH_SCREEN_ACTIVATED
                                                     : StartupEvent::SPLASH_SCREEN_ACTIVATED);
}

void ValidateSoftwareForStartupCommand::execute() {
    // The branch follows the event that triggered the command and does not ask the facts again.
    // Any other type, or no event at all, takes the path to the local database check.
    if (event() && event()->type() == StartupEvent::GENERIC_SPLASH_SCREEN_ACTIVATED)
        dispatch<software::events::SoftwareEvent>(software::events::SoftwareEvent::SOFTWARE_VALIDATION_REQUESTED);
    else
        dispatch<StartupEvent>(StartupEvent::LOCAL_DATABASE_CHECK_REQUIRED);
}

void ResolveApplicationTypeCommand::execute() {
    if (!needsRetailer(injector())) {
        Log::e("Incorrect Entry. Cann't continue.", "ResolveApplicationTypeCommand");
        // No event is dispatched here, so this step does not move the chain on.
        return;
    }
    makeCurrent(injector(), "SelectRetailerProcess", false);
}

void RemapStartupEventsAfterSavingRetailerCommand::execute() {
    // Clearing the stock model, the resolved software and the generic texts
    // belongs to subsystems 8 to 10.
    detain();
    // The deletion reports back later, when this command may be gone. The tracker expires with
    // life_, which lets the callback find out without touching the command.
    auto alive = life_.tracker();
    common::util::io::FileUtil::deleteFile(injector().get<mobile::util::AssetResolver>()->retailerNativeAssetsDir(),
                                           true, [this, alive](bool) {
                                               // Has to stay the first statement of the callback:
                                               // release() and remap() both use the command.
                                               if (alive.expired()) return;
                                               release();
                                               remap();
                                           });
}

void RemapStartupEventsAfterSavingRetailerCommand::remap() {
    // The first pass used up the one-shot mappings of these two steps, so they are mapped again.
    // Both must be in place before the event below is dispatched, because its listeners may
    // restart the chain at once.
    commandMap().mapEvent<CheckApplicationTypeCommand, StartupEvent>(StartupEvent::APP_PROPERTIES_COMPLETE, true);
    commandMap().mapEvent<ActivateSplashCommand, StartupEvent>(StartupEvent::STYLES_LOADING_COMPLETE, true);
    dispatch<StartupEvent>(StartupEvent::REMAPPING_EVENTS_AFTER_SAVING_RETAILER_COMPLETED);
}

void FinaliseStartupCommand::execute() {
    dispatch<StartupEvent>(StartupEvent::FINALISE_STARTUP_REQUESTED);
    // The transfer-only mode opens its first process at once; the others once
    // the stored cart items are back.
    if (injector().get<service::local::ApplicationProperties>()->isBrisolaAir())
        commandMap().mapEvent<SetPostStartupProcessCommand, StartupEvent>(StartupEvent::STARTUP_COMPLETE, true);
    else
        commandMap().mapEvent<SetPostStartupProcessCommand, service::local::LocalPersistenceEvent>(
            service::local::LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED, true);
    // Goes out only after the mapping above. In the transfer-only mode
    // SetPostStartupProcessCommand waits for this very event and would miss it if the order were
    // reversed.
    dispatch<StartupEvent>(StartupEvent::STARTUP_COMPLETE);
    // The kiosk modulus setting's primality test, left out of the start.
    platform::FrameLoop::main().post([] { common::util::crypt::DHKeyExchange::testDefaultModulus(); });
}

void SetPostStartupProcessCommand::execute() {
    // The wait panel is cleared before navigation is looked up, so it goes even when there is no
    // navigation to open a process with.
    if (auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>()) alerts->clearWait();
    auto nav = injector().tryGet<StartupNavigation>();
    if (!nav) return;
    // With "SplashProcess" current this opens "InitialProcess"; with "InitialProcess" already
    // current it moves on to "HomeProcess".
    nav->setCurrentProcess(nav->isCurrentProcess("InitialProcess") ? "HomeProcess" : "InitialProcess");
}

}  // namespace mobile::controller::startup
