/*
 * Builds the store list screen, joins up to four drop-downs to the StoreFilters cascade and hands
 * a tapped store to the navigation process. A load runs from the source through a wrapper into
 * onStoresAvailable, which gives the stores to the cascade; the cascade answers through
 * showStores, which fills the list adapter. A changed drop-down enters the same path at the
 * cascade, without a new load. The filters must exist before the first load is asked for, because
 * the load's callback uses them.
 */
#include "mobile/module/store/StoreSelectionController.h"

#include <stdexcept>

#include "mobile/model/Stock.h"
#include "mobile/model/dataSources/DataSourceWrapper.h"
#include "mobile/model/domain/Language.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "ui/localization/ILocaleResolver.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::store {

using mobile::ui::components::DropDownMenu;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::ItemList;
using mobile::ui::view::ListAdapter;
using mobile::ui::view::ListConfig;

// A drop-down of the layout as a slot of the cascade.
class StoreSelectionController::MenuSlot : public FilterSlot {
public:
    // The menu must not be null, as the methods below use it unchecked; initFilters makes a slot
    // only for a menu the layout has.
    explicit MenuSlot(std::shared_ptr<DropDownMenu> menu) : menu_(std::move(menu)) {}
    bool isShown() const override { return menu_->visible(); }
    void setShown(bool shown) override { menu_->setVisible(shown); }
    void setDisabled(bool disabled) override { menu_->setDisabled(disabled); }
    void setOptions(std::vector<Item> options, const Item& selected) override {
        menu_->setOptions(std::make_shared<ItemList>(std::move(options)), selected);
    }
    Item selection() const override { return menu_->selection(); }
    DropDownMenu& menu() { return *menu_; }

private:
    std::shared_ptr<DropDownMenu> menu_;
};

// The adapter is fetched here rather than with the content, so storesAdapter() already answers it
// before createContentView has run.
StoreSelectionController::StoreSelectionController(platform::Injector& injector)
    : NavScreenController(injector), storesAdapter_(injector.get<ListAdapter>()) {}

// Defined here because slots_ holds unique_ptrs to MenuSlot, which the header only declares;
// destroying them needs the complete class.
StoreSelectionController::~StoreSelectionController() = default;

::ui::view::ViewPtr StoreSelectionController::createContentView() {
    // The view classes must be registered before the inflater is asked for a StoreSelection.
    defineStoreViews();
    storeSelection_ = inflater->inflate<StoreSelection>();
    if (!storeSelection_) throw std::logic_error("The layout StoreSelection does not make a StoreSelection");
    // Read before initFilters, which uses it both for the cascade's context and for the choice of
    // labels.
    generic_ = appProperties && appProperties->doesAppNeedRetailer();
    storesAdapter_->setConfig(ListConfig(ClassRegistry::shared().of<StoreView>()));
    itemClicks_ = platform::ScopedConnection(
        storesAdapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) { onStoreSelected(row); }));
    if (storeSelection_->storesList) storeSelection_->storesList->setAdapter(storesAdapter_);
    initFilters();
    refreshStoresList();
    setupCustomContent();
    return storeSelection_;
}

void StoreSelectionController::initFilters() {
    struct Filter {
        std::shared_ptr<DropDownMenu> menu;
        const char* genericLabel;
        const char* label;
    };
    // The order is shared by position with targets and slots_ and with the index tests that pick
    // the change handler, so a reordered row must be moved in all of them.
    const Filter filters[] = {
        {storeSelection_->countryFilter, "genericFilterByCountry", "filterByCountry"},
        {storeSelection_->stateFilter, "genericFilterByStateCounty", "filterByStateCounty"},
        {storeSelection_->suburbFilter, "genericFilterBySuburb", "filterBySuburb"},
        {storeSelection_->postCodeFilter, "genericFilterByPostcode", "filterByPostcode"},
    };
    StoreFilters::Context context;
    context.generic = generic_;
    context.tablet = ::util::system::DeviceScreen::isTabletSize();
    auto stockModel = stock;
    // The callbacks capture their own stockModel instead of this; without a stock they answer a
    // null country.
    context.countryByCode = [stockModel](const std::string& code) {
        return stockModel ? stockModel->getCountryByCode(code) : nullptr;
    };
    context.addCountry = [stockModel](const std::string& name, const std::string& code) {
        return stockModel ? stockModel->addCountry(name, code) : nullptr;
    };
    auto texts = injector().tryGet<::ui::localization::ILocaleResolver>();
    context.countryName = [texts](const StoreFilters::CountryPtr& country) {
        // Without a resolver the country's own name is shown, and that branch needs a non-null
        // country.
        return texts ? texts->localizeObject(::ui::localization::LocaleParam(country)) : country->name;
    };
    StoreFilters::Slots slots;
    FilterSlot** targets[] = {&slots.country, &slots.state, &slots.suburb, &slots.postCode};
    for (std::size_t i = 0; i < 4; ++i) {
        // A menu the layout lacks leaves both slots_[i] and the cascade's pointer null, so country
        // and state alone fill indexes 0 and 1 and leave 2 and 3 empty.
        if (!filters[i].menu) continue;
        // slots_ owns the slot and the cascade gets a bare pointer. slots_ is declared before
        // filters_, so it is destroyed after it and the pointers hold for the cascade's whole
        // life.
        slots_[i] = std::make_unique<MenuSlot>(filters[i].menu);
        *targets[i] = slots_[i].get();
    }
    filters_ = std::make_unique<StoreFilters>(slots, std::move(context), [this](const Stores& s) { showStores(s); });
    // A second pass, since the clear entry and the change handlers both need the cascade built
    // just above.
    for (std::size_t i = 0; i < 4; ++i) {
        if (!slots_[i]) continue;
        auto& menu = slots_[i]->menu();
        auto adapter = injector().get<ListAdapter>();
        adapter->setConfig(ListConfig(ClassRegistry::shared().of<module::ui::LabelOptionView>()));
        menu.setAdapter(adapter);
        menu.setClearData(::ui::view::AdapterItem(filters_->clearEntry()));
        menu.setLabel(generic_ ? filters[i].genericLabel : filters[i].label);
        auto* f = filters_.get();
        // Indexes 2 and 3, suburb and postcode, share one handler because neither decides the
        // other's options.
        auto changed = i == 0 ? std::function<void()>([f] { f->countryChanged(); })
                     : i == 1 ? std::function<void()>([f] { f->stateChanged(); })
                              : std::function<void()>([f] { f->suburbPostcodeChanged(); });
        filterChanges_.emplace_back(menu.selectionChanged().connect([changed](DropDownMenu*) { changed(); }));
    }
}

void StoreSelectionController::refreshStoresList() {
    // The flag stays set until onStoresAvailable has run, so a second call in between starts
    // nothing.
    if (refreshing_) return;
    refreshing_ = true;
    for (const auto& slot : slots_)
        if (slot) {
            // Before any stores have arrived the filters have nothing to offer and are hidden;
            // later they keep their place on screen and are only disabled.
            if (loadedBefore_) slot->setDisabled(true);
            else slot->setShown(false);
        }
    auto source = getStoresSource();
    if (!source) throw std::logic_error("A store list needs a source of stores");
    // The callback below holds this as a bare pointer and may run after onDispose. The tracker
    // tells it so, and the data then passes through without touching the controller.
    auto tracker = lifetime_.tracker();
    // Kept here too: the list lets go of it when the filtered stores replace
    // the load, which happens while the wrapper is still handing them on.
    wrapper_ = std::make_shared<model::dataSources::DataSourceWrapper>(
        source, [this, tracker](const mobile::ui::DataList& data) {
            return tracker.expired() ? data : onStoresAvailable(data);
        });
    storesAdapter_->setSource(wrapper_);
}

// Runs inside the wrapper's callback. The records go back unchanged, while the cascade gets its
// own vector to sort; items that hold no store are left out of it.
mobile::ui::DataList StoreSelectionController::onStoresAvailable(const mobile::ui::DataList& data) {
    Stores stores;
    for (const auto& item : data.adapterItems())
        if (auto store = storeOf(item)) stores.push_back(std::move(store));
    loadedBefore_ = true;
    filters_->update(std::move(stores));
    // Cleared only after the update, so a refresh asked for while the filters are being rebuilt is
    // still ignored.
    refreshing_ = false;
    return data;
}

void StoreSelectionController::showStores(const Stores& stores) {
    auto items = std::make_shared<ItemList>();
    for (const auto& store : stores) items->push_back(storeItem(store));
    storesAdapter_->setItems(std::move(items));
}

// A row of another class, or one with no store yet, is ignored. The store goes on through
// storeItem so that a Retailer reaches the flow as a Retailer.
void StoreSelectionController::onStoreSelected(mobile::ui::view::ItemView* row) {
    auto* view = dynamic_cast<StoreView*>(row);
    if (!view || !view->store) return;
    if (auto process = navProcess()) process->continueWithData(storeItem(view->store));
}

// The lifetime expires first, so a load that ends late finds its tracker expired; the connections
// are then dropped before the adapter is disposed, and the base class comes last.
void StoreSelectionController::onDispose() {
    lifetime_.expire();
    itemClicks_.disconnect();
    filterChanges_.clear();
    storesAdapter_->dispose();
    NavScreenController::onDispose();
}

}  // namespace mobile::module::store
