#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/module/store/StoreFilters.h"
#include "mobile/module/store/StoreViews.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/ui/IDataSource.h"
#include "mobile/ui/view/ListAdapter.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::ane::location {
class LocationManager;
}

namespace mobile::module::store {

class StoresMapController;

// The base screen listing the stores within a chosen range of the device,
// nearest first (ranges 5, 10, 15, 20, 30, 40 and 50 km, 20 at first). The
// subclass gives the stores' source; the flow gets the tapped store or the
// chosen pin's (continueWithData(store)), "See All Stores"
// (continueWithData() without data) and the answers to a location question:
// Continue (the screen skipped when going back, then continueWithData()),
// Cancel (navigateBack()) or Retry.
//
// Each time the screen is enabled with its stores loaded, and when they
// arrive while it is enabled, the location is asked for under the wait
// panel "updatingLocation"; a result measures every store again (a store
// without coordinates is never listed) and enables the range choice, which
// from then on filters the measured stores without asking again. The map
// button shows the listed stores in StoresMapController; it and the
// no-stores text follow whether anything is listed. Results arriving while
// the screen is disabled are not heard.
class LocationBasedStoreSelectionController : public module::ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(LocationBasedStoreSelectionController, NavScreenController)
    explicit LocationBasedStoreSelectionController(platform::Injector& injector);
    ~LocationBasedStoreSelectionController() override;

    static constexpr int DISTANCES_KM[] = {5, 10, 15, 20, 30, 40, 50};

    const Stores& listedStores() const { return listed_; }
    StoresMapController* mapController() const { return map_.get(); }

protected:
    ::ui::view::ViewPtr createContentView() final;
    std::optional<std::string> titleLocale() const override { return std::string("selectStoreScreen"); }
    virtual mobile::ui::IDataSourcePtr getStoresSource() { return nullptr; }
    virtual void setupCustomContent() {}
    void enableController() override;
    void disableController() override;
    void onDispose() override;

    const std::shared_ptr<LocationBasedStoreSelection>& content() const { return content_; }

private:
    void initDistances();
    mobile::ui::DataList onStoresAvailable(const mobile::ui::DataList& data);
    void requestLocationUpdate();
    void handleLocationEvent(platform::Event& event);
    void askAboutLocation(const std::string& message, const std::string& title);
    void updateDisplayList();
    double selectedRange() const;
    void handleMapViewClick();
    void chosen(const std::shared_ptr<model::domain::Store>& store);

    std::shared_ptr<mobile::ui::view::ListAdapter> storesAdapter_;
    std::shared_ptr<mobile::ui::view::ListAdapter> distancesAdapter_;
    mobile::ui::IDataSourcePtr wrapper_;
    std::shared_ptr<LocationBasedStoreSelection> content_;
    std::unique_ptr<StoresMapController> map_;
    std::shared_ptr<ane::location::LocationManager> location_;
    std::optional<Stores> allStores_;
    Stores listed_;
    std::vector<platform::ScopedConnection> connections_;
    std::vector<platform::Subscription> locationEvents_;
    platform::ScopedConnection mapChoice_;
    platform::Lifetime lifetime_;
};

}  // namespace mobile::module::store
