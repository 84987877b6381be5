/*
 * Lists stores around the device and passes the chosen one to the navigation process. Loaded
 * stores are diverted into allStores_ by onStoresAvailable(); a location result then measures and
 * sorts them, and updateDisplayList() derives listed_ for the list, the map button and the
 * no-stores text. Loading and enabling can happen in either order, and whichever comes second asks
 * for the location. Callbacks that may outlive the screen carry a tracker of lifetime_, which
 * onDispose() expires first.
 */
#include "mobile/module/store/LocationBasedStoreSelectionController.h"

#include <stdexcept>

#include "mobile/ane/events/LocationManagerEvent.h"
#include "mobile/ane/location/LocationManager.h"
#include "mobile/controller/localisation/LocalizableAsset.h"
#include "mobile/model/dataSources/DataSourceWrapper.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/store/StoreDistances.h"
#include "mobile/module/store/StoresMapController.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"

namespace mobile::module::store {

using ane::events::LocationManagerEvent;
using controller::localisation::LocalizableAsset;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::ItemList;
using mobile::ui::view::ListAdapter;
using mobile::ui::view::ListConfig;

LocationBasedStoreSelectionController::LocationBasedStoreSelectionController(platform::Injector& injector)
    : NavScreenController(injector),
      storesAdapter_(injector.get<ListAdapter>()),
      distancesAdapter_(injector.get<ListAdapter>()) {}

// Defined here, where StoresMapController is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
LocationBasedStoreSelectionController::~LocationBasedStoreSelectionController() = default;

::ui::view::ViewPtr LocationBasedStoreSelectionController::createContentView() {
    // The view classes are defined before inflating, since the layout is built from them.
    defineStoreViews();
    content_ = inflater->inflate<LocationBasedStoreSelection>();
    if (!content_) throw std::logic_error("The layout LocationBasedStoreSelection does not make one");
    if (content_->mapViewButton) content_->mapViewButton->setDisabled(true);
    if (content_->noStoresView) content_->noStoresView->setVisible(false);
    initDistances();
    auto source = getStoresSource();
    // The base getStoresSource() returns null, so a subclass that does not override it ends here
    // with an exception.
    if (!source) throw std::logic_error("A store list needs a source of stores");
    storesAdapter_->setConfig(ListConfig(ClassRegistry::shared().of<StoreView>()));
    // The wrapper may hand on data after this screen is disposed; the expired tracker then lets
    // the data through unchanged without touching any member.
    auto tracker = lifetime_.tracker();
    // Kept here too: the list lets go of it when the measured stores replace
    // the load, which can happen while the wrapper is still handing them on.
    wrapper_ = std::make_shared<model::dataSources::DataSourceWrapper>(
        source, [this, tracker](const mobile::ui::DataList& data) {
            return tracker.expired() ? data : onStoresAvailable(data);
        });
    storesAdapter_->setSource(wrapper_);
    if (content_->storesList) content_->storesList->setAdapter(storesAdapter_);
    // Comes last, so that a subclass finds content_, the list and the distance menu already set
    // up.
    setupCustomContent();
    return content_;
}

void LocationBasedStoreSelectionController::initDistances() {
    auto& menu = content_->distanceMenu;
    if (!menu) return;
    distancesAdapter_->setConfig(ListConfig(ClassRegistry::shared().of<module::ui::LabelOptionView>()));
    menu->setAdapter(distancesAdapter_);
    menu->setLabel("selectDistance");
    auto options = std::make_shared<ItemList>();
    ::ui::view::AdapterItem twenty;
    // Each option carries its distance as an int, and selectedRange() reads it back with
    // any_cast<int>; another type here would make every choice fall back to 20.
    for (int km : DISTANCES_KM) {
        auto option = std::make_shared<LocalizableAsset>("distanceLabel", ::ui::localization::LocaleParams{km});
        option->data = km;
        options->push_back(option);
        if (km == 20) twenty = options->back();
    }
    menu->setOptions(options, twenty);
    // Stays disabled until the first position has been measured, because before that there are no
    // distances to filter by.
    menu->setDisabled(true);
}

// Takes the stores out of the load and gives the list an empty set instead, so nothing unmeasured
// is displayed. Items that are not stores are skipped.
mobile::ui::DataList LocationBasedStoreSelectionController::onStoresAvailable(const mobile::ui::DataList& data) {
    Stores stores;
    for (const auto& item : data.adapterItems())
        if (auto store = storeOf(item)) stores.push_back(std::move(store));
    // An unset allStores_ means not loaded yet, whereas an empty one means loaded without stores;
    // enableController() relies on the difference.
    allStores_ = std::move(stores);
    if (isEnabled()) requestLocationUpdate();
    return mobile::ui::DataList::of<::ui::view::AdapterItem>(std::vector<::ui::view::AdapterItem>{});
}

void LocationBasedStoreSelectionController::enableController() {
    // Clearing first keeps a repeated enabling from connecting the handlers twice, which would
    // report one tap two times.
    connections_.clear();
    connections_.emplace_back(storesAdapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) {
        if (auto* view = dynamic_cast<StoreView*>(row)) chosen(view->store);
    }));
    // Connects a button only if the layout has it, so layouts may leave out the map or all-stores
    // button.
    auto onClick = [this](const mobile::ui::controls::ButtonPtr& button, std::function<void()> action) {
        if (button && button->clicked())
            connections_.emplace_back(button->clicked()->connect([action](::ui::controls::BaseControl*) { action(); }));
    };
    onClick(content_->mapViewButton, [this] { handleMapViewClick(); });
    onClick(content_->allStoresButton, [this] {
        if (auto process = navProcess()) process->continueWithData();
    });
    if (content_->distanceMenu)
        connections_.emplace_back(content_->distanceMenu->selectionChanged().connect(
            [this](mobile::ui::components::DropDownMenu*) { updateDisplayList(); }));
    // Covers stores that arrived while the screen was disabled, and refreshes the position on each
    // return to the screen.
    if (allStores_) requestLocationUpdate();
}

void LocationBasedStoreSelectionController::disableController() {
    connections_.clear();
    locationEvents_.clear();
}

void LocationBasedStoreSelectionController::requestLocationUpdate() {
    if (commProxy) commProxy->wait("updatingLocation");
    // Created at the first request and then reused; the map controller is given the same manager.
    if (!location_) location_ = std::make_shared<ane::location::LocationManager>();
    // Subscriptions of an earlier request go first, so that after a retry each result is handled
    // once.
    locationEvents_.clear();
    auto tracker = lifetime_.tracker();
    for (const char* type : {LocationManagerEvent::LOCATION_UPDATE_COMPLETE, LocationManagerEvent::LOCATION_UPDATE_FAILED,
                             LocationManagerEvent::LOCATION_SERVICES_DENIED,
                             LocationManagerEvent::LOCATION_SERVICES_DISABLED})
        locationEvents_.push_back(
            location_->subscribe(type, [this](platform::Event& e) { handleLocationEvent(e); }, 0, tracker));
    // Asked only after subscribing, so that even a result announced during this call is heard.
    location_->updateLocation();
}

void LocationBasedStoreSelectionController::handleLocationEvent(platform::Event& event) {
    // Each of the four results ends the wait, and the panel has to go before a question is asked.
    if (commProxy) commProxy->clearWait();
    const std::string& type = event.type();
    if (type == LocationManagerEvent::LOCATION_UPDATE_COMPLETE) {
        auto position = static_cast<LocationManagerEvent&>(event).location;
        // An event without a position falls back on the manager's own location. If that is missing
        // too, the list and the menu stay as they were.
        if (!position) position = location_->location();
        if (!position || !allStores_) return;
        // The measured, sorted stores replace the loaded ones, so later range changes only filter
        // them again. Stores at 12, 25 and 3 km become 3, 12, 25, of which range 20 lists 3 and
        // 12.
        allStores_ = measureFrom(*allStores_, position->latitude, position->longitude);
        if (content_->distanceMenu) content_->distanceMenu->setDisabled(false);
        updateDisplayList();
    } else if (type == LocationManagerEvent::LOCATION_UPDATE_FAILED) {
        askAboutLocation("locServicesUpdateFailedMessage", "locServicesUpdateFailedTitle");
    } else if (type == LocationManagerEvent::LOCATION_SERVICES_DENIED) {
        askAboutLocation("locServicesDeniedMessage", "locServicesDeniedTitle");
    } else {
        askAboutLocation("locServicesDisabledMessage", "locServicesDisabledTitle");
    }
}

void LocationBasedStoreSelectionController::askAboutLocation(const std::string& message, const std::string& title) {
    if (!commProxy) return;
    auto tracker = lifetime_.tracker();
    commProxy->ask(
        message, title,
        [this, tracker](const mobile::ui::dialogues::PromptOptionPtr& option) {
            // The user may answer after the screen is disposed, when neither the process nor the
            // location manager may be used through it.
            if (tracker.expired()) return;
            auto process = navProcess();
            if (option == PromptOption::RETRY) {
                requestLocationUpdate();
            } else if (option == PromptOption::CANCEL) {
                if (process) process->navigateBack();
            } else if (option == PromptOption::CONTINUE) {
                preventNavReturn();
                if (process) process->continueWithData();
            }
        },
        {PromptOption::RETRY, PromptOption::CANCEL, PromptOption::CONTINUE});
}

// Gives 20, the preselected distance, if the menu, its selection or the int in the option is
// missing.
double LocationBasedStoreSelectionController::selectedRange() const {
    auto selected = content_->distanceMenu ? content_->distanceMenu->selection() : ::ui::view::AdapterItem();
    auto option = selected.as<LocalizableAsset>();
    if (option && option->data.has_value())
        if (const int* km = std::any_cast<int>(&option->data)) return *km;
    return 20;
}

void LocationBasedStoreSelectionController::updateDisplayList() {
    listed_ = allStores_ ? withinRange(*allStores_, selectedRange()) : Stores{};
    const bool none = listed_.empty();
    // An empty result disables the map and shows the text; a wider range with stores in it
    // reverses both.
    if (content_->mapViewButton) content_->mapViewButton->setDisabled(none);
    if (content_->noStoresView) content_->noStoresView->setVisible(none);
    auto items = std::make_shared<ItemList>();
    for (const auto& store : listed_) items->push_back(storeItem(store));
    storesAdapter_->setItems(std::move(items));
}

// The map controller is made on the first press and kept with its one connection. It gets listed_
// anew at each press and so follows the current range.
void LocationBasedStoreSelectionController::handleMapViewClick() {
    if (!map_) {
        map_ = std::make_unique<StoresMapController>(*inflater, location_);
        mapChoice_ = platform::ScopedConnection(map_->storeSelected().connect(
            [this](std::shared_ptr<model::domain::Store> store) { chosen(store); }));
    }
    map_->show(listed_);
}

// Row taps and map pins meet here, so both hand the flow the same kind of item.
void LocationBasedStoreSelectionController::chosen(const std::shared_ptr<model::domain::Store>& store) {
    if (!store) return;
    if (auto process = navProcess()) process->continueWithData(storeItem(store));
}

void LocationBasedStoreSelectionController::onDispose() {
    // Expired before anything is torn down, so that a late callback finds its tracker expired
    // rather than half-released members.
    lifetime_.expire();
    connections_.clear();
    locationEvents_.clear();
    mapChoice_.disconnect();
    // The map goes before the location manager it was given, and the base class is disposed last.
    if (map_) map_->dispose();
    map_.reset();
    if (location_) location_->dispose();
    location_.reset();
    storesAdapter_->dispose();
    NavScreenController::onDispose();
}

}  // namespace mobile::module::store
