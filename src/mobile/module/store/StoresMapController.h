#pragma once

#include <memory>

#include "mobile/module/store/StoreFilters.h"
#include "mobile/module/store/StoreViews.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"

namespace mobile::ane::location {
class LocationManager;
struct MapConfig;
}
namespace mobile::ui::view {
class ViewInflater;
}

namespace mobile::module::store {

// The dialog showing stores as pins of the native map (not made through the
// injector): an alert whose whole content is a StoresMapView. Each time the
// alert becomes active the native map is loaded once over the view's map
// area (one pin per store, tagged with its position); choosing a pin, the
// native map's own dismissal or the close button unload the map first and
// then dismiss the alert, a chosen pin's store going out through
// storeSelected. Where there is no native map (a desktop), the dialog shows
// its loading text and the close button only.
class StoresMapController {
public:
    StoresMapController(mobile::ui::view::ViewInflater& inflater, std::shared_ptr<ane::location::LocationManager> location);
    ~StoresMapController();
    StoresMapController(const StoresMapController&) = delete;
    StoresMapController& operator=(const StoresMapController&) = delete;

    platform::Signal<std::shared_ptr<model::domain::Store>>& storeSelected() { return storeSelected_; }
    void show(Stores stores);
    void dispose();

    // The description handed to the native map for the shown stores.
    ane::location::MapConfig mapConfig() const;
    const std::shared_ptr<mobile::ui::dialogues::AlertDialogue>& alert() const { return alert_; }

private:
    void loadMap();
    void unloadAndDismiss(const ::ui::view::AdapterItem& data);
    void alertDismissed(const ::ui::view::AdapterItem& data);

    mobile::ui::view::ViewInflater& inflater_;
    std::shared_ptr<ane::location::LocationManager> location_;
    platform::Signal<std::shared_ptr<model::domain::Store>> storeSelected_;
    Stores stores_;
    bool mapLoaded_ = false;
    std::shared_ptr<StoresMapView> view_;
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> alert_;
    platform::Subscription annotationSelected_, mapDismissed_;
    platform::ScopedConnection closeClicks_;
    platform::Lifetime lifetime_;
};

}  // namespace mobile::module::store
