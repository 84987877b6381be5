/*
 * Runs the application's start-up and mode flows, from the splash and the first choice of flow to
 * retailer, store and wireless transfer, and maps the flows by class. A flow pushes a screen in
 * start, and the screen's answer comes back through continueWithData, where topIs tells which
 * screen gave it. From there a flow pushes another screen or a child process, replaces the current
 * process, or dispatches an event. The application properties steer many of these choices, and
 * services are looked up when needed, with a missing one tolerated. The two transfer flows share a
 * session and a paused updates monitor, which one hands to the other.
 */
#include "mobile/controller/navDef/Flows.h"

#include "mobile/controller/navDef/AccountFlows.h"
#include "mobile/controller/navDef/CartProcesses.h"
#include "mobile/controller/navDef/EditProductProcess.h"
#include "mobile/controller/navDef/LoginProcess.h"
#include "mobile/controller/navDef/MediaProcesses.h"
#include "mobile/controller/navDef/OrderProcesses.h"
#include "mobile/controller/navDef/ProductProcesses.h"

#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/service/stock/sync/AppModeEvent.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/dataSources/StockSources.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/analytics/events/MPAppEvents.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/navigation/NavViewController.h"
#include "mobile/model/events/RetailerSelectEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::navDef {

using model::domain::Store;
using module::analytics::events::MPScreenViewed;
using mobile::ui::dialogues::PromptOption;
using model::events::RetailerSelectEvent;

// --- splash, initial --------------------------------------------------------

void SplashProcess::start() { push("SplashScreenController", false); }

void InitialProcess::start() {
    // Read before the flags are cleared on the next line, since the choice of flow below still
    // depends on it.
    bool byUser = appProperties && appProperties->wasModeChangedByUser();
    if (appProperties) appProperties->clearModeChangedFlags();
    bool bothModes = appProperties && appProperties->allowMobileMode() && appProperties->allowByodMode();
    // The first match wins. With both modes allowed and no change by the user, the mode screen
    // opens; after a user's change to BYOD with a store set, the tests fall through to home.
    // Without properties every test fails and home opens too.
    if (appProperties && appProperties->isBrisolaAir()) pushProcess("BrisolaAirProcess");
    else if (bothModes && !byUser) pushProcess("AppModeSelectionProcess");
    // The in-store mode goes home only with its store: a start after a change
    // cut short (the store erased with the incomplete stock) asks for it again.
    else if (appProperties && appProperties->isBYOD() && (!byUser || !appProperties->store()))
        pushProcess("BYODStoreSelectionProcess");
    else pushProcess("HomeProcess");
    // Comes last, so a flow has already been pushed when the deep links start.
    if (auto links = service<DeepLinkService>()) links->initialise();
}

// --- retailer ---------------------------------------------------------------

void SelectRetailerProcess::start() {
    // Mapped before the screen is pushed, so a failure is heard from the first code entered. The
    // handler shows an alert and moves nowhere, leaving the user where another retailer can be
    // chosen.
    eventMap().mapListener(eventDispatcher(), RetailerSelectEvent::SET_SELECTED_RETAILER_ERROR, [this](platform::Event&) {
        if (auto alerts = service<mobile::ui::dialogues::CommunicationProxy>())
            alerts->show("genericPleaseSelectAnotherRetailer", std::string("genericDataUnavailable"),
                         std::string("genericOk"));
    });
    push("RetailerByCodeController");
}

// A retailer, from whichever screen, leads to the confirmation prompt. Other data on the code
// screen opens the list, and on the list it is ignored.
void SelectRetailerProcess::continueWithData(const NavData& data) {
    if (auto retailer = data.as<model::domain::Retailer>()) {
        retailer_ = retailer;
        auto alerts = service<mobile::ui::dialogues::CommunicationProxy>();
        if (!alerts) return;
        // The prompt is answered later, when this flow may be gone. The weak pointer is therefore
        // tested first, before isTerminated or retailer_ is touched through this.
        std::weak_ptr<NavProcess> self = shared_from_this();
        alerts->ask("genericContinueWithRetailer", std::nullopt,
                    [this, self](const mobile::ui::dialogues::PromptOptionPtr& option) {
                        if (self.expired() || isTerminated() || option != PromptOption::CONTINUE || !retailer_) return;
                        // The event carries a list, so the one confirmed retailer is wrapped in a
                        // list of one.
                        auto list = std::make_shared<RetailerSelectEvent::Retailers>(RetailerSelectEvent::Retailers{retailer_});
                        dispatch<RetailerSelectEvent>(RetailerSelectEvent::SET_SELECTED_RETAILER, list);
                    },
                    {PromptOption::CANCEL, PromptOption::CONTINUE}, {retailer->business});
        return;
    }
    if (topIs("RetailerByCodeController")) push("RetailerListController");
}

// --- mode, home -------------------------------------------------------------

void AppModeSelectionProcess::continueWithData(const NavData& data) {
    if (!topIs("AppModeSelectionController") || !appProperties) return;
    std::string mode = data.toString();
    // Choosing the mode already in force requests no change: BYOD goes on to its store choice,
    // another mode goes home. A switch to BYOD also picks the store first, while a switch to
    // another mode is requested at once.
    if (mode == appProperties->mode()) {
        if (appProperties->isBYOD()) pushProcess("BYODStoreSelectionProcess");
        else navManager().setCurrentProcess("HomeProcess");
    } else if (mode == "mode_byod_kiosk") {
        pushProcess("BYODStoreSelectionProcess");
    } else {
        dispatch<service::stock::sync::AppModeEvent>(service::stock::sync::AppModeEvent::APP_MODE_CHANGE_REQUESTED, mode,
                                                    true);
    }
}

void HomeProcess::continueWithData(const NavData& data) {
    if (!topIs("HomeScreenController")) return;
    auto cart = service<model::ShoppingCart>();
    if (!cart) return;
    // At most one of selectedMaincat and selectedProduct is left set, so an earlier choice cannot
    // linger beside the new one. CreateProductProcess is pushed after the cart is updated and can
    // read the selection there.
    if (auto lks = data.as<model::transient::ProductAdditionalObjLks>()) {
        cart->selectedMaincat = nullptr;
        cart->selectedProduct = lks;
    } else if (auto product = data.as<model::transient::ProductPriceBreaksLks>()) {
        cart->selectedMaincat = nullptr;
        cart->selectedProduct = product;
    } else {
        cart->selectedMaincat = data.as<model::domain::Maincat>();
        cart->selectedProduct = std::monostate{};
    }
    pushProcess("CreateProductProcess");
}

// --- stores -----------------------------------------------------------------

void BYODStoreSelectionProcess::start() {
    // The store screens list what the backend has now, not what an earlier
    // choice downloaded.
    if (auto stores = service<model::dataSources::BYODStoresSource>()) stores->synchronize();
    if (summaryDisabled_) openLocationList();
    else push("BYODStoreSummaryController");
}

void BYODStoreSelectionProcess::openLocationList() {
    // The change is tracked when a store is already set; a first choice is not a change.
    if (appProperties && appProperties->store()) MPScreenViewed(MPScreenViewed::CHANGE_BYOD_STORE).track();
    push("BYODLocationStoreSelectionController");
}

// Empty data means the user wants a wider choice: the summary leads to the location list, and that
// to the list of all stores. A store from any of the three goes to chosen.
void BYODStoreSelectionProcess::continueWithData(const NavData& data) {
    if (topIs("BYODStoreSummaryController")) {
        if (data.isNone()) openLocationList();
        else chosen(data);
    } else if (topIs("BYODLocationStoreSelectionController")) {
        if (data.isNone()) push("BYODStoreSelectionController");
        else chosen(data);
    } else {
        chosen(data);
    }
}

void BYODStoreSelectionProcess::chosen(const NavData& data) {
    auto store = data.as<Store>();
    auto current = appProperties ? std::dynamic_pointer_cast<Store>(appProperties->store()) : nullptr;
    // Stores are compared by userGroupRemoteId, so a freshly loaded object for the current store
    // still counts as the same one and leads home with no change requested.
    if (current && store && current->userGroupRemoteId == store->userGroupRemoteId) {
        navManager().setCurrentProcess("HomeProcess");
        return;
    }
    dispatch<events::BYODDataEvent>(events::BYODDataEvent::STORE_CHANGE_REQUESTED, store);
}

// The child reads this setting in its start, so it has to be made as soon as the child is created.
// Other kinds of child give a null cast and are left alone.
void BYODCurrentStoreProcess::onChildProcessCreated(NavProcess& process) {
    if (auto* selection = dynamic_cast<BYODStoreSelectionProcess*>(&process)) selection->disableStoreSummary();
}

// --- wireless transfer ------------------------------------------------------

void BrisolaAirTransferProcess::start() {
    MPScreenViewed(MPScreenViewed::TRANSFER_PICTURES).track();
    // From here this flow must close the session and resume the monitor when it ends, unless the
    // progress flow takes that over.
    ownsSession_ = true;
    if (auto monitor = service<service::stock::sync::UpdatesMonitor>()) monitor->pause();
    push("TransferCodeController");
}

void BrisolaAirTransferProcess::continueWithData(const NavData&) {
    if (!topIs("TransferCodeController")) return;
    // Set before photo selection opens, so it begins at the device's albums and not at a source or
    // album chosen earlier.
    if (auto sources = service<SourceManager>()) sources->selectDeviceSourceWithoutAlbum();
    pushProcess("SelectMediaProcess");
}

void BrisolaAirTransferProcess::onChildProcessCreated(NavProcess& process) {
    // Gives photo selection the transfer's own destination, so the chosen photos are collected
    // there and not in the cart.
    if (auto* media = dynamic_cast<SelectMediaProcess*>(&process))
        media->init(injector().tryGet<ISelectMediaDestination>("TransferSelectMediaAdapter"), ImageSelectionMode::MULTI_IMAGE);
}

void BrisolaAirTransferProcess::onChildProcessFinished(NavProcess& process) {
    if (!process.isKindOf("SelectMediaProcess")) return;
    // Cleared before the process is replaced. Otherwise the end of this flow would close the
    // session and resume the monitor while the progress flow still needs both as they are.
    ownsSession_ = false;
    navManager().setCurrentProcess("BrisolaAirTransferProgressProcess");
}

void BrisolaAirTransferProcess::onProcessTerminated() {
    // Does its work when the flow ends before photo selection has finished, for example by going
    // back from the code screen. The session is then closed without the completion marker.
    if (!ownsSession_) return;
    ownsSession_ = false;
    if (auto transfers = service<DeviceImageTransferService>()) transfers->closeSession(false);
    if (auto monitor = service<service::stock::sync::UpdatesMonitor>()) monitor->resume();
}

void BrisolaAirTransferProgressProcess::start() {
    auto transfers = service<DeviceImageTransferService>();
    // With three photos queued the progress screen opens; with none there is nothing to wait for
    // and the session is closed directly.
    if (transfers && transfers->queueSize() > 0) push("TransferProgressController", true, true);
    else closeSession();
}

void BrisolaAirTransferProgressProcess::continueWithData(const NavData&) {
    if (topIs("TransferProgressController")) closeSession();
    else if (topIs("TransferCompleteController")) toStartFlow();
}

// Reached from start with an empty queue or from the progress screen. The count is read after
// closing: two transfers show the completion screen, none goes straight to the start flow, as does
// a missing service.
void BrisolaAirTransferProgressProcess::closeSession() {
    auto transfers = service<DeviceImageTransferService>();
    if (transfers) transfers->closeSession(true);
    if (transfers && transfers->transfersCount() > 0) push("TransferCompleteController");
    else toStartFlow();
}

void BrisolaAirTransferProgressProcess::toStartFlow() {
    if (appProperties && appProperties->isBrisolaAir()) navManager().setCurrentProcess("BrisolaAirProcess");
    else if (appProperties && appProperties->doesAppNeedRetailer()) navManager().setCurrentProcess("SelectRetailerProcess");
    else navManager().setCurrentProcess("HomeProcess");
}

void BrisolaAirTransferProgressProcess::onProcessTerminated() {
    // Ends the pause that BrisolaAirTransferProcess began and left in force at the handover.
    if (auto monitor = service<service::stock::sync::UpdatesMonitor>()) monitor->resume();
}

// --- mapping ----------------------------------------------------------------

void mapFlows(platform::Injector& in) {
    using module::navigation::mapProcess;
    // The names given to pushProcess and setCurrentProcess are plain strings that the compiler
    // cannot check, so a renamed or new flow needs its line here and matching strings at its
    // callers.
    mapProcess<SplashProcess>(in);
    mapProcess<InitialProcess>(in);
    mapProcess<SelectRetailerProcess>(in);
    mapProcess<BrisolaAirProcess>(in);
    mapProcess<AppModeSelectionProcess>(in);
    mapProcess<HomeProcess>(in);
    mapProcess<BYODStoreSelectionProcess>(in);
    mapProcess<BYODCurrentStoreProcess>(in);
    mapProcess<BrisolaAirTransferProcess>(in);
    mapProcess<BrisolaAirTransferProgressProcess>(in);
    mapProcess<SelectMediaProcess>(in);
    mapProcess<LoginProcess>(in);
    mapProcess<CreateProductProcess>(in);
    mapProcess<DesignSelectionProcess>(in);
    mapProcess<SelectPaperProcess>(in);
    mapProcess<EditProductProcess>(in);
    mapProcess<CartProcess>(in);
    mapProcess<CheckoutProcess>(in);
    mapProcess<LogisticsSelectionProcess>(in);
    mapProcess<OrderTransferProcess>(in);
    mapProcess<PaymentProcess>(in);
    mapProcess<ConfirmationProcess>(in);
    mapProcess<OrderChangedProcess>(in);
    mapProcess<AccountProcess>(in);
    mapProcess<SettingProcess>(in);
    mapProcess<ChangeLanguageProcess>(in);
    mapProcess<ContactUsProcess>(in);
    mapProcess<UploadsProcess>(in);
    mapProcess<UploadsStatusProcess>(in);
}

}  // namespace mobile::controller::navDef
