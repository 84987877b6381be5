/*
 * Builds the store summary screen from the current store and turns its buttons into steps of the
 * navigation flow. createNavScreen() settles texts and visibility, enableController() connects the
 * buttons and disableController() drops those connections, so screen_ must exist before the first
 * enabling. The flow tells the two main buttons apart by the data it gets: a store for Continue,
 * nothing for the search.
 */
#include "mobile/module/kiosk/view/BYODStoreSummaryController.h"

#include "mobile/model/domain/Store.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/retailers/StockPictures.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/view/ViewInflater.h"

namespace mobile::module::kiosk {

using model::domain::Store;

namespace {

// Gives null alike for missing properties, no store and a record that is not a Store, so callers
// need a single check.
std::shared_ptr<Store> currentStore(const service::local::ApplicationProperties* properties) {
    return properties ? std::dynamic_pointer_cast<Store>(properties->store()) : nullptr;
}

}  // namespace

// A missing navigation manager counts as having nothing behind the screen, so the transfer is then
// offered if the retailer allows it.
bool BYODStoreSummaryController::showsTransfer() const {
    return appProperties && appProperties->allowDeviceTransfers() && !(navManager && navManager->canNavigateBack());
}

std::shared_ptr<mobile::ui::view::NavigableScreen> BYODStoreSummaryController::createNavScreen() {
    // Must come before the inflation, which needs the screen class to be registered.
    defineKioskViews();
    screen_ = inflater->inflate<BYODStoreSummaryScreen>();
    if (!screen_) throw std::logic_error("The layout BYODStoreSummaryScreen does not make a BYODStoreSummaryScreen");
    auto store = currentStore(appProperties.get());
    if (store && screen_->storeNameView) screen_->storeNameView->setLocale("storeSummaryStoreName", {store->business});
    if (screen_->storeInfoPanel) screen_->storeInfoPanel->setVisible(store != nullptr);
    if (screen_->continueButton) screen_->continueButton->setVisible(store != nullptr);
    if (screen_->findStoreButton) screen_->findStoreButton->setLabel(store ? "storeSummaryChange" : "storeSummarySearch");
    if (screen_->transferPanel) screen_->transferPanel->setVisible(showsTransfer());
    // The returned subscription is kept for as long as the screen lives, not just while it is
    // enabled; onDispose() releases it.
    if (screen_->logoView) logo_ = retailers::showRetailerAsset(injector(), *screen_->logoView, "LOGO_HEADER");
    return screen_;
}

void BYODStoreSummaryController::enableController() {
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    auto toFlow = [this, alive](module::navigation::NavData data) {
        if (alive.expired()) return;
        if (auto process = navProcess()) process->continueWithData(data);
    };
    connect(screen_->continueButton, [this, toFlow] {
        // Looks the store up at the moment of the click, so the flow gets the store current by
        // then. If there is none, the click does nothing.
        if (auto store = currentStore(appProperties.get())) toFlow(store);
    });
    connect(screen_->findStoreButton, [toFlow] { toFlow({}); });
    if (showsTransfer())
        connect(screen_->transferButton, [this] {
            if (navManager) navManager->presentProcess("BrisolaAirTransferProcess");
        });
}

// Skips a button the layout left out. The connections gather in clicks_, which must be emptied on
// disabling: otherwise enabling twice would leave two connections and one tap would run the action
// twice.
void BYODStoreSummaryController::connect(const mobile::ui::controls::ButtonPtr& button, std::function<void()> action) {
    if (button && button->clicked())
        clicks_.emplace_back(button->clicked()->connect([action](::ui::controls::BaseControl*) { action(); }));
}

void BYODStoreSummaryController::disableController() { clicks_.clear(); }

// Releases the screen's own connections before the base class disposes of the rest; clearing
// clicks_ again is harmless if the screen was already disabled.
void BYODStoreSummaryController::onDispose() {
    clicks_.clear();
    logo_ = {};
    NavScreenController::onDispose();
}

}  // namespace mobile::module::kiosk
