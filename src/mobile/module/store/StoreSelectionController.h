#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "mobile/module/store/StoreFilters.h"
#include "mobile/module/store/StoreViews.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/ui/IDataSource.h"
#include "mobile/ui/view/ListAdapter.h"

namespace mobile::module::store {

// The base screen listing stores (records of type Store: a retailer list
// holds Retailers) narrowed by the cascading location filters of
// StoreFilters; a tapped store goes to the flow (continueWithData with the
// store). Subclasses give the stores' source and their texts:
//
//   class BYODStoreSelectionController : public StoreSelectionController {
//       ui::IDataSourcePtr getStoresSource() override { return injector().get<BYODStoresSource>(); }
//   };
//
// The content is built once (createContentView is final) and asks for the
// first load at once: the filters stay hidden until stores arrive and the
// list shows the source's loading text, then its error with a retry button
// on failure. refreshStoresList() loads again (the filters shown but
// disabled meanwhile), ignored while a load is under way, also while a
// failed one waits for its retry. No source is a programming error.
class StoreSelectionController : public module::ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(StoreSelectionController, NavScreenController)
    explicit StoreSelectionController(platform::Injector& injector);
    ~StoreSelectionController() override;

protected:
    ::ui::view::ViewPtr createContentView() final;
    std::optional<std::string> titleLocale() const override { return std::string("selectStoreScreen"); }
    virtual mobile::ui::IDataSourcePtr getStoresSource() { return nullptr; }
    // Called once after the content view is built and the first load was asked for.
    virtual void setupCustomContent() {}
    void onDispose() override;

    const std::shared_ptr<StoreSelection>& storeSelection() const { return storeSelection_; }
    const std::shared_ptr<mobile::ui::view::ListAdapter>& storesAdapter() const { return storesAdapter_; }
    void refreshStoresList();
    const StoreFilters* filters() const { return filters_.get(); }

private:
    class MenuSlot;
    void initFilters();
    mobile::ui::DataList onStoresAvailable(const mobile::ui::DataList& data);
    void showStores(const Stores& stores);
    void onStoreSelected(mobile::ui::view::ItemView* row);

    std::shared_ptr<mobile::ui::view::ListAdapter> storesAdapter_;
    mobile::ui::IDataSourcePtr wrapper_;
    std::shared_ptr<StoreSelection> storeSelection_;
    std::array<std::unique_ptr<MenuSlot>, 4> slots_;
    std::unique_ptr<StoreFilters> filters_;
    bool generic_ = false;
    bool refreshing_ = false;
    bool loadedBefore_ = false;
    platform::ScopedConnection itemClicks_;
    std::vector<platform::ScopedConnection> filterChanges_;
    platform::Lifetime lifetime_;
};

}  // namespace mobile::module::store
