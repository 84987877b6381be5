/*
 * Runs the screen on which the user picks the ordering mode and passes the choice to the
 * navigation process; the mode itself is not changed here. The frame and the content are inflated
 * first, then enableController() connects the buttons and, for stock loaded from the local
 * database, starts watching the mode settings. The checking_ flag ties a settings update to the
 * check that began it. Clicks last from enabling to disabling, the wait for the header logo until
 * disposal.
 */
#include "mobile/module/selectAppMode/AppModeSelectionController.h"

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/retailers/StockPictures.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/ApplicationValues.h"
#include "mobile/service/stock/sync/AppModeEvent.h"
#include "mobile/service/stock/sync/StockSynchroniser.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"

namespace mobile::module::selectAppMode {

using mobile::ui::dialogues::PromptOption;
using service::local::ApplicationValues;
using service::stock::sync::AppModeEvent;

// This and createContentView() both define the view classes first, because the inflater must know
// them; the second call does nothing.
std::shared_ptr<mobile::ui::view::NavigableScreen> AppModeSelectionController::createNavScreen() {
    defineAppModeViews();
    frame_ = inflater->inflate<AppModeSelectionScreen>();
    return frame_;
}

::ui::view::ViewPtr AppModeSelectionController::createContentView() {
    defineAppModeViews();
    content_ = inflater->inflate<AppModeSelection>();
    // Later code uses content_ without testing it, so a wrong layout has to stop here. Single
    // buttons may be missing and are tested one by one.
    if (!content_) throw std::logic_error("The layout AppModeSelection does not make an AppModeSelection");
    if (content_->transferButton)
        content_->transferButton->setVisible(appProperties && appProperties->allowDeviceTransfers());
    if (content_->byodButton) content_->byodButton->setDefaultState("last");
    return content_;
}

void AppModeSelectionController::enableController() {
    if (frame_ && frame_->headerLogo)
        headerLogo_ = retailers::showRetailerAsset(injector(), *frame_->headerLogo, "LOGO_HEADER");
    if (content_->mobileButton) content_->mobileButton->data = ApplicationValues::MODE_STANDARD;
    if (content_->byodButton) content_->byodButton->data = ApplicationValues::MODE_BYOD_KIOSK;
    connect(content_->mobileButton, [this] { choose(ApplicationValues::MODE_STANDARD); });
    connect(content_->byodButton, [this] { choose(ApplicationValues::MODE_BYOD_KIOSK); });
    if (appProperties && appProperties->allowDeviceTransfers())
        connect(content_->transferButton, [this] {
            if (navManager) navManager->presentProcess("BrisolaAirTransferProcess");
        });
    // The remaining steps concern only stock that came from the local database; otherwise neither
    // the listeners nor the first check are needed.
    if (!stock || !stock->isInitialSourceLocal()) return;
    auto& map = eventMap();
    map.mapListener(bus_, service::stock::sync::SynchronisationEvent::UPDATES_CHECK_COMPLETE,
                    [this](platform::Event&) {
                        if (isViewActive()) checkModeSettings();
                    });
    map.mapListener(bus_, AppModeEvent::APP_MODE_SETTINGS_UPDATE_COMPLETE,
                    [this](platform::Event&) { modeSettingsUpdated(); });
    // A failed update ends like a completed one: the panel must go either way, and the settings
    // now held decide whether the screen stays.
    map.mapListener(bus_, AppModeEvent::APP_MODE_SETTINGS_UPDATE_FAILED,
                    [this](platform::Event&) { modeSettingsUpdated(); });
    // Comes after the listeners are mapped, so that an outcome announced during the call is not
    // missed.
    checkModeSettings();
}

// Does nothing for a button the layout lacks. The connection is kept in clicks_, so clearing that
// list disconnects the buttons.
void AppModeSelectionController::connect(const mobile::ui::controls::ButtonPtr& button, std::function<void()> action) {
    if (button && button->clicked())
        clicks_.emplace_back(button->clicked()->connect([action](::ui::controls::BaseControl*) { action(); }));
}

void AppModeSelectionController::checkModeSettings() {
    auto synchroniser = injector().tryGet<service::stock::sync::StockSynchroniser>();
    if (!synchroniser || !synchroniser->isModeSettingsUpdateRequired()) return;
    // Set before the update starts: modeSettingsUpdated() ignores outcomes while this is false,
    // even one that arrives during the call below.
    checking_ = true;
    if (commProxy) commProxy->wait("validatingAppMode");
    synchroniser->updateModeSettings();
}

void AppModeSelectionController::modeSettingsUpdated() {
    // Updates started elsewhere announce the same events; without this test they would clear a
    // wait panel this screen did not put up.
    if (!checking_) return;
    checking_ = false;
    if (commProxy) commProxy->clearWait();
    if (appProperties && !appProperties->isModeSelectionAllowed() && navManager)
        navManager->setCurrentProcess("InitialProcess");
}

bool AppModeSelectionController::cartHoldsItems() const {
    return cart && (!cart->completedCartItems().empty() || !cart->savedForLaterCartItems().empty());
}

void AppModeSelectionController::choose(const std::string& mode) {
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    // The prompt may be answered after the screen is gone, so the controller is checked before its
    // process is used.
    auto toFlow = [this, alive, mode] {
        if (alive.expired()) return;
        if (auto process = navProcess()) process->continueWithData(mode);
    };
    // With MODE_STANDARD current and one item saved for later, byodButton asks first while
    // mobileButton goes straight on. With an empty cart neither asks.
    if (appProperties && mode != appProperties->mode() && cartHoldsItems() && commProxy) {
        commProxy->ask("removeAllCartConfirmation", std::nullopt,
                       [toFlow](const mobile::ui::dialogues::PromptOptionPtr& option) {
                           // Any answer but Yes leaves the mode and the cart as they are.
                           if (option == PromptOption::YES) toFlow();
                       },
                       {PromptOption::CANCEL, PromptOption::YES});
        return;
    }
    toFlow();
}

void AppModeSelectionController::disableController() {
    // enableController() adds the connections anew, so keeping the old ones would make one tap
    // choose twice.
    clicks_.clear();
    checking_ = false;
}

void AppModeSelectionController::onDispose() {
    clicks_.clear();
    // Drops a logo download wait that is still open.
    headerLogo_ = {};
    NavScreenController::onDispose();
}

}  // namespace mobile::module::selectAppMode
