// The cart screen's check-out gate: the photo check, the unavailable items,
// then the data steps, each skipped once it passed until the cart changes.
#include <algorithm>

#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/events/CheckImagesEvent.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/module/cart/view/CartControllerImpl.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/ApplicationValues.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/remote/Connection.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/core/Clock.h"

namespace mobile::module::cart {

using model::events::CheckImagesEvent;
using model::events::StockEvent;
using service::events::UpdateServiceFailureEvent;
using service::stock::UpdateServiceRequestEvent;
using service::stock::sync::SynchronisationEvent;

namespace {
// These names are the keys under which the data versions are asked for. PRODUCT_PRICE_BREAK is
// asked once per main category, the others once as a whole.
constexpr const char* MAINCAT = "Maincat";
constexpr const char* PAPER_TYPE = "PaperType";
constexpr const char* PRODUCT_PRICE_BREAK = "ProductPriceBreak";
constexpr const char* GENERAL_SETTINGS = "GeneralSettings";
constexpr const char* INFORMATION = "information";
}  // namespace

void CartControllerImpl::onCheckOutClicked(::ui::controls::BaseControl*) {
    // Set before the dispatch, so an answer given while the event is still being dispatched is
    // already recognised as the one awaited.
    awaitingPhotoCheck_ = true;
    bus_->dispatchEvent(std::make_shared<CheckImagesEvent>(CheckImagesEvent::CHECK_IMAGE_UPLOADED_EXIST, "online"));
}

// Only the answer to this screen's own question goes on (a check of the
// device photos, which the upload queue asks for, ends here too).
void CartControllerImpl::onImagesChecked(platform::Event& event) {
    if (!awaitingPhotoCheck_) return;
    // One click accepts one answer; further reports are ignored until the next click.
    awaitingPhotoCheck_ = false;
    auto* answer = dynamic_cast<CheckImagesEvent*>(&event);
    if (answer && !answer->missingImages.empty()) {
        // The gate stops here even though the photos are now out of the cart: the user reads the
        // message and has to press check-out again.
        if (cart) cart->removeMissingImages(answer->missingImages);
        showInformation("cartMissingImages");
        return;
    }
    navigateForward();
}

// Runs again from the top after each finished step. Steps that have passed return true at once, so
// a second pass moves straight to the first open one. If the main categories had to be fetched,
// for example, the next pass skips the version check and the categories and begins with the paper
// types.
void CartControllerImpl::navigateForward() {
    if (!cart) return;
    // Tested on each pass, not just the first, because a re-fetch in between can have disabled
    // items.
    if (auto unavailable = cart->unavailableCartItems(); !unavailable.empty()) {
        if (commProxy) commProxy->clearWait();
        if (conflictController) conflictController->show(unavailable);
        return;
    }
    if (cart->validCartItems().empty()) return showInformation("cartInvalidMess");
    // The order matters. The version check sets the status that isUpToDate reads in all later
    // steps, and the main category step fills _maincats, which the price step goes through. A step
    // that returns false has sent a request, and its answer calls navigateForward again or ends in
    // a message, so the short-circuit keeps a second request from starting meanwhile.
    if (!checkDataVersion() || !checkMaincats() || !checkPaperType() || !checkProductPrices() || !checkGeneralSettings())
        return;
    if (commProxy) commProxy->clearWait();
    if (auto process = navProcess()) process->continueWithData();
}

// --- the data versions --------------------------------------------------------------

bool CartControllerImpl::checkDataVersion() {
    // 0 means not checked yet, 1 checked and -1 failed. Both other values let the gate go on, but
    // with -1 isUpToDate is false for everything, so each later step that needs its data fetches
    // it again.
    if (_dataVersionsStatus != 0) return true;
    if (!monitor) {
        _dataVersionsStatus = -1;
        return true;
    }
    // Set before the monitor starts, as handleUpdatesCheckComplete uses it to tell the gate's own
    // check from others.
    _isCheckingVersions = true;
    if (commProxy) commProxy->wait("checkingOutputStatus");
    // A monitor that cannot check (no connection, software no longer valid)
    // never reports: after the connection's time-out the gate goes on as
    // after a failed check.
    versionWait_ = platform::FrameLoop::main().setTimeout(service::remote::Connection::TIMEOUT_DEFAULT, life_.tracker(), [this] {
        // The timer has already fired, so its handle is dropped first and cancelVersionWait has
        // nothing left to clear.
        versionWait_ = 0;
        SynchronisationEvent failed(SynchronisationEvent::UPDATES_CHECK_FAILED);
        handleUpdatesCheckComplete(failed);
    });
    monitor->check();
    return false;
}

// Ends the wait in both respects: the timer is cleared, if one is running, and a report arriving
// later no longer moves the gate. Calling it without a wait does no harm.
void CartControllerImpl::cancelVersionWait() {
    if (versionWait_) platform::FrameLoop::main().clearTimer(std::exchange(versionWait_, 0));
    _isCheckingVersions = false;
}

void CartControllerImpl::handleUpdatesCheckComplete(platform::Event& event) {
    const bool complete = event.type() == SynchronisationEvent::UPDATES_CHECK_COMPLETE;
    // A report the gate is not waiting for never navigates. It can only lift a failed status to a
    // complete one, for instance when the monitor answers after the time-out; a status of 0 stays
    // 0, so the next check-out still runs its own check.
    if (!_isCheckingVersions) {
        if (_dataVersionsStatus == -1 && complete) _dataVersionsStatus = 1;
        return;
    }
    cancelVersionWait();
    _dataVersionsStatus = complete ? 1 : -1;
    navigateForward();
}

// The optional value narrows the question to one part of the entity, such as one main category's
// prices. Without a successful version check nothing counts as up to date.
bool CartControllerImpl::isUpToDate(const std::string& entity, const std::optional<std::string>& value) const {
    return _dataVersionsStatus == 1 && dataVersions && dataVersions->isEntityUpToDate(entity, value);
}

// --- the re-fetches -------------------------------------------------------------------

void CartControllerImpl::awaitRefetch(const std::vector<std::string>& successTypes,
                                      const std::vector<std::string>& failureTypes, const std::string& request,
                                      const std::string& waitMessage, std::optional<std::string> waitTitle,
                                      StepEnd onEnd) {
    // All listeners of a step share this one callback, of which the first event to arrive makes
    // use.
    auto end = std::make_shared<StepEnd>(std::move(onEnd));
    auto listen = [&](const std::string& type, bool succeeded) {
        refetchListeners_.push_back(eventMap().mapListener(bus_, type, [this, end, succeeded](platform::Event&) {
            // The list is emptied before the callback runs. The callback can start the next step
            // through navigateForward, and the listeners which that step adds must not be removed
            // along with these.
            for (auto id : std::exchange(refetchListeners_, {})) eventMap().unmapListener(id);
            (*end)(succeeded);
        }));
    };
    for (const auto& type : successTypes) listen(type, true);
    for (const auto& type : failureTypes) listen(type, false);
    if (commProxy) commProxy->wait(waitMessage, std::move(waitTitle));
    // Sent last, when the listeners are in place, so even an answer that comes during the dispatch
    // is heard.
    bus_->dispatchEvent(std::make_shared<UpdateServiceRequestEvent>(request));
}

bool CartControllerImpl::checkMaincats() {
    if (_maincatsChecked) return true;
    // Collects each code once in cart order: items of "C", "L" and "C" give "C" and "L". This
    // happens before the up-to-date shortcut because the price step needs the list in either case.
    _maincats.clear();
    for (const auto& item : cart->validCartItems())
        if (auto code = item->maincatCode(); code && std::find(_maincats.begin(), _maincats.end(), *code) == _maincats.end())
            _maincats.push_back(*code);
    if (isUpToDate(MAINCAT)) return _maincatsChecked = true;
    awaitRefetch({StockEvent::STOCK_MAINCATS_UPDATED}, {UpdateServiceFailureEvent::GET_MAINCATS_FAILURE},
                 UpdateServiceRequestEvent::GET_MAINCATS_REQUESTED, "checkingOutputStatus", std::nullopt,
                 [this](bool succeeded) {
                     // Codes the refreshed stock no longer knows are dropped, so the price step
                     // does not ask about them. After a failure the list stays complete.
                     if (succeeded && stock)
                         std::erase_if(_maincats, [this](const std::string& code) { return !stock->getMaincatByCode(code); });
                     _maincatsChecked = finishDataCheck(succeeded, MAINCAT, false);
                     if (_maincatsChecked) navigateForward();
                 });
    return false;
}

bool CartControllerImpl::checkPaperType() {
    if (_paperTypeChecked) return true;
    // A cart that uses no paper types passes without a fetch, whatever the version status.
    const bool needed = !cart->getUsedPaperTypeRemoteIds().empty() && !isUpToDate(PAPER_TYPE);
    if (!needed) return _paperTypeChecked = true;
    // The totals have to be taken before the request, since the answer changes the stock they are
    // compared against.
    _pricesPerCartItemBeforeUpdate = cart->getTotalPricesPerCartItem();
    awaitRefetch({StockEvent::STOCK_PAPER_TYPES_UPDATED}, {UpdateServiceFailureEvent::GET_PAPER_TYPES_BY_IDS_FAILURE},
                 UpdateServiceRequestEvent::GET_PAPER_TYPES_PRODUCTS_IN_CART_REQUESTED, "validatingPaperTypes",
                 std::string(INFORMATION), [this](bool succeeded) {
                     bool changed = false;
                     if (succeeded) {
                         // The promotion request goes out before the totals are compared with
                         // those noted earlier.
                         dispatchCheckPromotion();
                         changed = cart->isPriceChanged(_pricesPerCartItemBeforeUpdate);
                     }
                     _paperTypeChecked = finishDataCheck(succeeded, PAPER_TYPE, changed);
                     if (_paperTypeChecked) navigateForward();
                 });
    return false;
}

bool CartControllerImpl::checkProductPrices() {
    if (_pricesChecked) return true;
    const bool current = std::all_of(_maincats.begin(), _maincats.end(),
                                     [this](const std::string& code) { return isUpToDate(PRODUCT_PRICE_BREAK, code); });
    // all_of is true for an empty list, so the status is tested as well; otherwise a failed
    // version check with no codes left would pass as current.
    if (_dataVersionsStatus == 1 && current) return _pricesChecked = true;
    _pricesPerCartItemBeforeUpdate = cart->getTotalPricesPerCartItem();
    // Prices and add-ons can fail separately. Whichever of the three events comes first ends the
    // step.
    awaitRefetch({StockEvent::STOCK_PRODUCTS_PRICES_UPDATED},
                 {UpdateServiceFailureEvent::GET_PRICES_FOR_SPECIFIC_PRODUCTS_FAILURE,
                  UpdateServiceFailureEvent::GET_SPECIFIC_PRODUCTS_ADD_ON_FAILURE},
                 UpdateServiceRequestEvent::GET_PRICES_FOR_PRODUCTS_IN_CART_REQUESTED, "validatingPrices",
                 std::string(INFORMATION), [this](bool succeeded) {
                     bool changed = false;
                     if (succeeded) {
                         dispatchCheckPromotion();
                         changed = cart->isPriceChanged(_pricesPerCartItemBeforeUpdate);
                     }
                     _pricesChecked = finishDataCheck(succeeded, PRODUCT_PRICE_BREAK, changed);
                     if (_pricesChecked) navigateForward();
                 });
    return false;
}

bool CartControllerImpl::checkGeneralSettings() {
    if (_generalSettingsChecked) return true;
    if (isUpToDate(GENERAL_SETTINGS)) return _generalSettingsChecked = true;
    // Reads the setting at the moment of the call, so the same lambda serves before the request
    // and after the answer. Missing settings read as not tiered.
    auto tiered = [this] {
        auto settings = stock ? stock->generalSettings() : nullptr;
        return settings && settings->tieredPricing;
    };
    _tieredPricingBeforeUpdate = tiered();
    awaitRefetch({StockEvent::STOCK_GENERAL_SETTINGS_UPDATED}, {UpdateServiceFailureEvent::GET_GENERAL_SETTINGS_FAILURE},
                 UpdateServiceRequestEvent::GET_GENERAL_SETTINGS_REQUESTED, "validatingPrices", std::string(INFORMATION),
                 [this, tiered](bool succeeded) {
                     // No totals are compared here: a switch of tiered pricing in either direction
                     // already counts as a price change.
                     _generalSettingsChecked =
                         finishDataCheck(succeeded, GENERAL_SETTINGS, succeeded && tiered() != _tieredPricingBeforeUpdate);
                     if (_generalSettingsChecked) navigateForward();
                 });
    return false;
}

// True lets the step count as passed and the gate go on. False means a message has been shown and
// the gate has stopped; the step's flag then stays false, so the next check-out comes back to it.
bool CartControllerImpl::finishDataCheck(bool succeeded, const std::string& entity, bool priceChanged) {
    if (succeeded) {
        // The cart's re-validation heard the same stock event first.
        const bool unavailable = !cart->unavailableCartItems().empty();
        if (!unavailable && !priceChanged) return true;
        // The list and total are redrawn before the message, so the user sees the new state behind
        // it. The message names availability, prices or both, according to what changed.
        refreshList();
        updatePrices(false);
        showInformation(priceChanged && unavailable ? "productAvailabilityAndPricesOutOfDate"
                        : priceChanged              ? "productPricesOutOfDate"
                                                    : "productAvailabilityOutOfDate");
        return false;
    }
    // A failed fetch does not have to stop the order: stored data young enough for the mode is
    // accepted in its place.
    if (isDataRecentEnough(entity)) return true;
    showInformation("problemCheckingProductAvailability");
    return false;
}

// In standard mode a failed fetch always blocks. In other modes the entity's age is measured
// against the expiry interval from the general settings, which is 0 when there are no settings.
bool CartControllerImpl::isDataRecentEnough(const std::string& entity) const {
    if (!appProperties || appProperties->mode() == service::local::ApplicationValues::MODE_STANDARD || !dataVersions)
        return false;
    auto settings = stock ? stock->generalSettings() : nullptr;
    const double expiry = settings ? settings->dataExpiryInterval : 0;
    const double now = platform::Clock::current().now();
    auto recent = [&](const std::optional<std::string>& value) {
        return dataVersions->isEntityUpToDate(entity, value, now, expiry);
    };
    // Every main category in the cart must have recent prices; one that is too old fails them all.
    if (entity == PRODUCT_PRICE_BREAK)
        return std::all_of(_maincats.begin(), _maincats.end(), [&](const std::string& code) { return recent(code); });
    return recent(std::nullopt);
}

// Compares the option by pointer, so only the shared REMOVE_AND_CONTINUE instance acts. Any other
// answer leaves the cart untouched.
void CartControllerImpl::handleConflictOption(const mobile::ui::dialogues::PromptOptionPtr& option) {
    if (option != REMOVE_AND_CONTINUE() || !cart) return;
    std::vector<std::string> projects;
    for (const auto& item : cart->unavailableCartItems()) {
        // Only items that were saved have a project to delete; the others just leave the cart.
        if (item->savedCartItem) projects.push_back(item->savedCartItem->projectId);
        cart->removeCartItem(item);
    }
    if (localDataStore && !projects.empty()) localDataStore->removeCartItems(projects);
    // Goes back through the whole gate, but only with something left to order, so emptying the
    // cart does not bring up the invalid-cart message on top.
    if (!cart->validCartItems().empty()) navigateForward();
}

void CartControllerImpl::showInformation(const std::string& messageKey) {
    if (commProxy) commProxy->show(messageKey, std::string(INFORMATION), std::string("ok"));
}

}  // namespace mobile::module::cart
