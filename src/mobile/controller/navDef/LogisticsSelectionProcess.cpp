/*
 * Leads the customer through choosing a logistic method and the address or store it needs, then
 * saves the choice as preferences. The state lives in the shared LogisticChoices: start()
 * remembers its values and clears those that the mode is to change, and the screens' answers fill
 * them again. goOnWithMethod() is the hub that each answer and each finished load returns to; it
 * loads, opens a screen or finishes, depending on what the choices still lack. Backing out puts
 * the remembered values back.
 */
#include "mobile/controller/navDef/CartProcesses.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/controller/navDef/events/AccountFlowEvents.h"
#include "mobile/model/Account.h"
#include "mobile/model/dataSources/IRemoteDataSource.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"

namespace mobile::controller::navDef {

using common::util::logging::Log;
using model::domain::CustomerPreference;
using model::dataSources::IRemoteDataSource;

namespace {
// Compared by remote id, so an object loaded anew still matches the one remembered at the start. A
// null matches nothing, not even another null; the same holds for the store and address below.
bool sameMethod(const LogisticMethodPtr& a, const LogisticMethodPtr& b) {
    return a && b && a->logisticRemoteId() == b->logisticRemoteId();
}
bool sameStore(const std::shared_ptr<model::domain::Store>& a, const std::shared_ptr<model::domain::Store>& b) {
    return a && b && a->userGroupRemoteId == b->userGroupRemoteId;
}
bool sameAddress(const std::shared_ptr<model::transient::Address>& a,
                 const std::shared_ptr<model::transient::Address>& b) {
    return a && b && (a == b || a->addressRemoteId == b->addressRemoteId);
}
}  // namespace

// Both are optional. Without choices start() finishes at once, and the steps after it rely on that
// and use choices_ untested.
LogisticsSelectionProcess::LogisticsSelectionProcess(platform::Injector& injector)
    : Flow(injector), choices_(injector.tryGet<LogisticChoices>()), account_(injector.tryGet<model::Account>()) {}

bool LogisticsSelectionProcess::isInStore() const { return appProperties && appProperties->isBYOD(); }

// A guest has a customer record too but does not count as registered: no addresses are loaded and
// no preferences saved for one.
bool LogisticsSelectionProcess::isRegistered() const {
    auto customer = account_ ? account_->customer() : nullptr;
    return customer && !customer->isGuest;
}

// --- start ---------------------------------------------------------------------

void LogisticsSelectionProcess::start() {
    if (!choices_) return finish();
    for (const char* name : {"LogisticStoresSource", "AddressesSource"})
        if (auto source = service<IRemoteDataSource>(name)) source->synchronize();
    // Taken before anything is cleared: the comparisons in continueWithData() and the way back in
    // navigateBack() depend on these three.
    startMethod_ = choices_->selected();
    startStore_ = choices_->selectedStore();
    startAddress_ = choices_->deliveryAddress();
    if (mode_ == MODE_CHANGE_LOGISTIC) {
        choices_->setSelected(nullptr);
        choices_->setSelectedStore(nullptr);
        choices_->setDeliveryAddress(nullptr);
        push("LogisticsSelectionController");
    } else if (mode_ == MODE_CHANGE_STORE) {
        choices_->setSelectedStore(nullptr);
        // False goes straight to the entry screen. The value was cleared on purpose, and loading
        // first could fill it again without asking.
        goOnWithMethod(false);
    } else if (mode_ == MODE_CHANGE_ADDRESS) {
        choices_->setDeliveryAddress(nullptr);
        goOnWithMethod(false);
    } else {
        // An unknown mode becomes the default one, so that savePreferences() later stores all
        // three choices.
        mode_ = MODE_DEFAULT;
        choices_->setSelected(nullptr);
        choices_->setSelectedStore(nullptr);
        choices_->setDeliveryAddress(nullptr);
        // The in-store mode does not load the methods first but restores directly.
        if (isInStore()) restore();
        else loadMethods();
    }
}

void LogisticsSelectionProcess::loadMethods() {
    auto methods = service<IRemoteDataSource>("LogisticsSource");
    if (!methods) return restore();
    methods->synchronize();
    load("LogisticsSource", methods->loadingLocale().value_or("loadingStockSource"),
         [this](const mobile::ui::DataList& data) {
             if (commProxy) commProxy->clearWait();
             // With the methods loaded the earlier choice can be restored; without them the source
             // is synchronized again and the customer gets the method screen.
             if (data) return restore();
             if (auto source = service<IRemoteDataSource>("LogisticsSource")) source->synchronize();
             push("LogisticsSelectionController");
         });
}

void LogisticsSelectionProcess::restore() {
    choices_->restoreFromPreferences(false);
    if (!choices_->selected()) return (void)push("LogisticsSelectionController");
    choices_->populateDelivery();
    // Marks that the choice was made by the restore, not by the customer. If it turns out
    // incomplete, goOnWithMethod() opens the method screen instead of asking for an address or
    // store of a method nobody picked this time.
    restoring_ = true;
    goOnWithMethod(true);
}

// --- the method's address and store ---------------------------------------------------

void LogisticsSelectionProcess::goOnWithMethod(bool loading) {
    if (choices_->isAddressRequired()) {
        if (loading && isRegistered()) return loadAddresses();
        if (restoring_) {
            // Used up once, so that after the customer picks a method the entry screens open
            // normally.
            restoring_ = false;
            push("LogisticsSelectionController");
        } else {
            push("LogisticAddressEntryController");
        }
        return;
    }
    if (choices_->isStoreRequired()) {
        if (loading) return loadStores();
        if (restoring_) {
            restoring_ = false;
            push("LogisticsSelectionController");
        } else {
            push("LogisticStoreController");
        }
        return;
    }
    savePreferences();
    finish();
}

void LogisticsSelectionProcess::loadAddresses() {
    load("AddressesSource", "retrivingAddresses", [this](const mobile::ui::DataList& data) { onAddresses(data); });
}

void LogisticsSelectionProcess::loadStores() {
    load("LogisticStoresSource", "pleaseWaitStoresAreLoaded", [this](const mobile::ui::DataList& data) { onStores(data); });
}

void LogisticsSelectionProcess::onAddresses(const mobile::ui::DataList& data) {
    if (data) {
        // When a store is missing too, the wait goes on into the second load, and onStores() does
        // the filling in and clears the panel.
        if (choices_->isStoreRequired()) return loadStores();
        // Left out while the customer is changing the address, as filling one in would take that
        // decision away.
        if (restoring_ || mode_ != MODE_CHANGE_ADDRESS) choices_->populateDelivery();
    }
    // A failed load shows no error here: the choice is still incomplete, so the next call opens a
    // screen for it.
    if (commProxy) commProxy->clearWait();
    goOnWithMethod(false);
}

void LogisticsSelectionProcess::onStores(const mobile::ui::DataList& data) {
    if (data) {
        // populateDelivery() is skipped when an address is already chosen, so that it cannot
        // replace it.
        if (choices_->deliveryAddress()) {
            Log::d("Address selected, will preserve", "LogisticsSelectionProcess");
            // On a change of method the store from before is taken over if the new method needs
            // one, which spares the customer the store screen.
            if (mode_ == MODE_CHANGE_LOGISTIC && choices_->isStoreRequired() && startStore_)
                choices_->setSelectedStore(startStore_);
        } else {
            choices_->populateDelivery();
        }
    }
    if (commProxy) commProxy->clearWait();
    goOnWithMethod(false);
}

// A source that answers within load shows no wait panel.
void LogisticsSelectionProcess::load(const std::string& sourceName, const std::string& waitKey,
                                     std::function<void(const mobile::ui::DataList&)> onData) {
    auto source = service<IRemoteDataSource>(sourceName);
    // A missing source is answered at once with a default list, so the flow moves on instead of
    // waiting for a reply that cannot come.
    if (!source) return onData(mobile::ui::DataList());
    auto callback = mobile::ui::makeLoadCallback(guarded<const mobile::ui::DataList&, const mobile::ui::ErrorLocale&>(
        [onData](const mobile::ui::DataList& data, const mobile::ui::ErrorLocale&) { onData(data); }));
    loads_.push_back(callback);
    if (source->load(callback) && commProxy) commProxy->wait(waitKey);
}

// --- the screens' answers ------------------------------------------------------------------

void LogisticsSelectionProcess::continueWithData(const NavData& data) {
    if (topIs("LogisticsSelectionController")) {
        auto method = data.as<LogisticMethod>();
        // A payload of another type is ignored and the screen stays; the same goes for the store
        // and address below.
        if (!method) return;
        choices_->setSelected(method);
        // Picking the method already in use changes nothing, so all three values are put back and
        // the flow cancels without saving.
        if (mode_ == MODE_CHANGE_LOGISTIC && sameMethod(method, startMethod_)) {
            choices_->setSelected(startMethod_);
            choices_->setSelectedStore(startStore_);
            choices_->setDeliveryAddress(startAddress_);
            return cancel();
        }
        return goOnWithMethod(true);
    }
    if (topIs("LogisticStoreController")) {
        auto store = data.as<model::domain::Store>();
        if (!store) return;
        choices_->setSelectedStore(store);
        if (mode_ == MODE_CHANGE_STORE && sameStore(store, startStore_)) return cancel();
        return goOnWithMethod(true);
    }
    if (topIs("LogisticAddressEntryController")) {
        auto address = data.as<model::transient::Address>();
        if (!address) return;
        choices_->setDeliveryAddress(address);
        // Only a registered customer's address is compared; a guest's entry goes on even when it
        // has the same id.
        if (mode_ == MODE_CHANGE_ADDRESS && isRegistered() && sameAddress(address, startAddress_)) return cancel();
        goOnWithMethod(true);
    }
}

// Restores what the screen being left was to change, before pop(). The method screen in the change
// mode cleared all three values, so it restores all three.
void LogisticsSelectionProcess::navigateBack() {
    if (topIs("LogisticsSelectionController")) {
        choices_->setSelected(startMethod_);
        if (mode_ == MODE_CHANGE_LOGISTIC) {
            choices_->setSelectedStore(startStore_);
            choices_->setDeliveryAddress(startAddress_);
        }
    } else if (topIs("LogisticStoreController")) {
        choices_->setSelectedStore(startStore_);
    } else if (topIs("LogisticAddressEntryController")) {
        choices_->setDeliveryAddress(startAddress_);
    }
    pop();
}

void LogisticsSelectionProcess::onNavControllerCreated(NavViewController& controller, bool isNavBack) {
    if (!choices_) return;
    // Coming back to a screen clears its own choice, so that it is made anew. This follows the
    // restoring in navigateBack(), which concerns the screen just left.
    if (isNavBack) {
        if (controller.isKindOf("LogisticsSelectionController")) choices_->setSelected(nullptr);
        else if (controller.isKindOf("LogisticStoreController")) choices_->setSelectedStore(nullptr);
        else if (controller.isKindOf("LogisticAddressEntryController")) choices_->setDeliveryAddress(nullptr);
        return;
    }
    // start() has cleared the selected store by now, so the screen gets the previous one from the
    // remembered value.
    if (mode_ == MODE_CHANGE_STORE && controller.isKindOf("LogisticStoreController"))
        if (auto* screen = dynamic_cast<ILogisticStoreScreen*>(&controller)) screen->init(startStore_);
}

// --- preferences ---------------------------------------------------------------------

void LogisticsSelectionProcess::savePreferences() {
    // The narrower modes save only the part they changed; a method change can touch all three.
    bool all = mode_ == MODE_DEFAULT || mode_ == MODE_CHANGE_LOGISTIC;
    if (all) {
        if (auto method = choices_->selected())
            savePreference(CustomerPreference::LOGISTIC_METHOD_REMOTE_ID, std::to_string(method->logisticRemoteId()));
    }
    if (all || mode_ == MODE_CHANGE_ADDRESS) {
        if (auto address = choices_->deliveryAddress())
            savePreference(CustomerPreference::LOGISTIC_DELIVERY_ADDRESS_ID, std::to_string(address->addressRemoteId));
    }
    if (all || mode_ == MODE_CHANGE_STORE) {
        if (auto store = choices_->selectedStore())
            savePreference(CustomerPreference::LOGISTIC_STORE_ID, std::to_string(store->userGroupRemoteId));
    }
}

// The in-store mode keeps neither the method nor the store: its choices are the kiosk's.
void LogisticsSelectionProcess::savePreference(const std::string& name, const std::string& value) {
    if (!account_ || !isRegistered()) return;
    if (isInStore() && (name == CustomerPreference::LOGISTIC_METHOD_REMOTE_ID || name == CustomerPreference::LOGISTIC_STORE_ID))
        return;
    auto preference = account_->getCustomerPreference(name);
    // Saves only a real change: with "7" stored and method 7 chosen again, no event goes out.
    if (!preference || preference->preferenceValue == value) return;
    preference->preferenceValue = value;
    dispatch<events::CustomerPreferenceEvent>(events::CustomerPreferenceEvent::CUSTOMER_PREFERENCE_SAVE_REQUESTED,
                                              preference);
}

}  // namespace mobile::controller::navDef
