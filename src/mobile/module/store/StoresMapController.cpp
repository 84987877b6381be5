/*
 * Builds one alert around a map view on the first show and reuses it afterwards, each show
 * replacing the store list. Control passes from the alert's active callback to loadMap, which
 * subscribes to the native map's events and hands it a configuration. The ways out meet in
 * unloadAndDismiss, and the alert's dismissed callback then ends in alertDismissed. A pin's tag is
 * an index into stores_, so the list must keep its order while the map is up. The callbacks given
 * to the alert check a tracker of lifetime_ before they touch the controller.
 */
#include "mobile/module/store/StoresMapController.h"

#include <cstdio>

#include "mobile/ane/events/LocationManagerEvent.h"
#include "mobile/ane/location/LocationManager.h"
#include "mobile/ui/dialogues/AlertBuilder.h"
#include "mobile/ui/dialogues/AlertCallbackDelegate.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/display/Stage.h"

namespace mobile::module::store {

using ane::events::LocationManagerEvent;
using ane::location::MapAnnotation;
using ane::location::MapConfig;

namespace {

// A display object's frame on the stage, whole pixels.
struct Frame {
    int x = 0, y = 0, width = 0, height = 0;
};
Frame stageFrame(const platform::DisplayObjectPtr& shown) {
    // A view that is missing or not on the stage gives an all-zero frame, so mapConfig can run at
    // any time.
    if (!shown || !shown->stage()) return {};
    auto box = shown->getBounds(shown->stage());
    return {static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width), static_cast<int>(box.height)};
}

// The address and the distance with one decimal; the unit is the native map's, not a text.
std::string snippetOf(const model::domain::Store& store) {
    // A distance of 3.14159 gives "3.1"; snprintf cuts off whatever does not fit the 32
    // characters.
    char km[32];
    std::snprintf(km, sizeof km, "%.1f", store.getDistanceFromUser());
    return store.address + " (" + km + " km)";
}

}  // namespace

StoresMapController::StoresMapController(mobile::ui::view::ViewInflater& inflater,
                                         std::shared_ptr<ane::location::LocationManager> location)
    : inflater_(inflater), location_(std::move(location)) {}

StoresMapController::~StoresMapController() { dispose(); }

void StoresMapController::show(Stores stores) {
    stores_ = std::move(stores);
    // Without this, loadMap would return early on the next activation and the pins of the earlier
    // stores would remain in use.
    mapLoaded_ = false;
    if (!alert_) {
        defineStoreViews();
        view_ = inflater_.inflate<StoresMapView>();
        auto delegate = std::make_shared<mobile::ui::dialogues::AlertCallbackDelegate>();
        // The delegate is shared with the alert, which alert() also hands out, so it may outlive
        // this controller. The tracker is tested before `this` is used.
        auto tracker = lifetime_.tracker();
        delegate->setActiveCallback([this, tracker] {
            if (!tracker.expired()) loadMap();
        });
        delegate->setDismissedCallback([this, tracker](const ::ui::view::AdapterItem& data) {
            if (!tracker.expired()) alertDismissed(data);
        });
        alert_ = mobile::ui::dialogues::AlertBuilder(inflater_).setView(view_).create(delegate);
    }
    alert_->show();
}

MapConfig StoresMapController::mapConfig() const {
    MapConfig config;
    if (view_ && view_->mapPlaceholder) {
        const Frame map = stageFrame(view_->mapPlaceholder->container());
        config.x = map.x;
        config.y = map.y;
        config.width = map.width;
        config.height = map.height;
    }
    if (view_ && view_->closeButton) {
        const Frame close = stageFrame(view_->closeButton->renderedView());
        config.closeButtonX = close.x;
        config.closeButtonY = close.y;
        config.closeButtonWidth = close.width;
        config.closeButtonHeight = close.height;
    }
    for (std::size_t i = 0; i < stores_.size(); ++i) {
        MapAnnotation pin;
        pin.tag = static_cast<int>(i);
        pin.latitude = stores_[i]->latitude;
        pin.longitude = stores_[i]->longitude;
        pin.title = stores_[i]->business;
        pin.snippet = snippetOf(*stores_[i]);
        config.annotations.push_back(std::move(pin));
    }
    return config;
}

void StoresMapController::loadMap() {
    // The alert may become active more than once per show; only the first time subscribes and
    // loads.
    if (mapLoaded_ || !location_) return;
    auto tracker = lifetime_.tracker();
    annotationSelected_ = location_->subscribe(
        LocationManagerEvent::ANNOTATION_SELECTED,
        [this](platform::Event& e) {
            const auto& data = static_cast<LocationManagerEvent&>(e).data;
            // Data that is not a number becomes -1 and fails the range check, as does a tag past
            // the end: with 3 stores only 0 to 2 pick one. Otherwise the alert is dismissed with
            // an empty item.
            const auto tag = data.isNumber() ? data.toInt64() : -1;
            unloadAndDismiss(tag >= 0 && tag < static_cast<long long>(stores_.size())
                                 ? ::ui::view::AdapterItem(storeItem(stores_[static_cast<std::size_t>(tag)]))
                                 : ::ui::view::AdapterItem());
        },
        0, tracker);
    mapDismissed_ = location_->subscribe(
        LocationManagerEvent::MAP_DISMISSED, [this](platform::Event&) { unloadAndDismiss({}); }, 0, tracker);
    if (view_->closeButton && view_->closeButton->clicked())
        closeClicks_ = platform::ScopedConnection(
            view_->closeButton->clicked()->connect([this](::ui::controls::BaseControl*) { unloadAndDismiss({}); }));
    // Loading comes after the subscriptions, so an event raised while the map loads already has
    // its handler.
    location_->loadMap(mapConfig());
    mapLoaded_ = true;
}

void StoresMapController::unloadAndDismiss(const ::ui::view::AdapterItem& data) {
    if (location_) location_->unloadMap();
    if (alert_) alert_->dismissWithData(data);
}

void StoresMapController::alertDismissed(const ::ui::view::AdapterItem& data) {
    stores_.clear();
    if (mapLoaded_) {
        annotationSelected_ = {};
        mapDismissed_ = {};
    }
    // Emitted last: a listener may call show again, and clearing stores_ after that would empty
    // the new list. A null store emits nothing.
    if (auto store = storeOf(data)) storeSelected_.emit(store);
}

void StoresMapController::dispose() {
    // Expired first, so callbacks set off by disposing of the alert below do nothing. The
    // destructor calls dispose again, when alert_ may already be null.
    lifetime_.expire();
    annotationSelected_ = {};
    mapDismissed_ = {};
    closeClicks_.disconnect();
    if (alert_) alert_->dispose();
    alert_ = nullptr;
    storeSelected_.disconnectAll();
}

}  // namespace mobile::module::store
