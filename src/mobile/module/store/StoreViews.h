#pragma once

#include <memory>

#include "mobile/model/domain/Store.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/components/DropDownMenu.h"
#include "ui/view/AdapterView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/Placeholder.h"
#include "ui/view/TextView.h"

namespace mobile::module::store {

// The content of the filtered store list (layout "StoreSelection"): a
// heading (tablets only), a description, up to four location filters and
// the stores' list (a column on phones, a grid of four on tablets). Every
// layout has the description, the state filter and the list; the others
// may be missing.
class StoreSelection : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;

    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> descriptionView;
    std::shared_ptr<mobile::ui::components::DropDownMenu> countryFilter;
    std::shared_ptr<mobile::ui::components::DropDownMenu> stateFilter;
    std::shared_ptr<mobile::ui::components::DropDownMenu> suburbFilter;
    std::shared_ptr<mobile::ui::components::DropDownMenu> postCodeFilter;
    std::shared_ptr<::ui::view::AdapterView> storesList;
};

// The distance screen's content (layout "LocationBasedStoreSelection"): the
// title "nearbyStores" beside the range drop-down, the stores' list (a column
// on phones, a grid of four on tablets) with the no-stores text over it, and
// the footer's map and all-stores buttons.
class LocationBasedStoreSelection : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;

    std::shared_ptr<mobile::ui::components::DropDownMenu> distanceMenu;
    std::shared_ptr<::ui::view::TextView> noStoresView;
    std::shared_ptr<::ui::view::AdapterView> storesList;
    mobile::ui::controls::ButtonPtr mapViewButton;
    mobile::ui::controls::ButtonPtr allStoresButton;
};

// The store map dialog's whole content (layout "StoresMapView"): its title,
// the area the native map covers (over "mapViewLoading") and the close button.
class StoresMapView : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;

    std::shared_ptr<::ui::view::Placeholder> mapPlaceholder;
    mobile::ui::controls::ButtonPtr closeButton;
};

// One store of a list (layout "StoreView"): its business name, the rest of
// its address lines and, once measured, its distance ("distanceLabel",
// "%n km" to one decimal). A row on phones, a tile on tablets.
class StoreView : public module::ui::UIItemView {
public:
    StoreView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, true) {}

    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> descriptionView;
    std::shared_ptr<::ui::view::TextView> distanceView;
    std::shared_ptr<model::domain::Store> store;

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

// A store as a list item, a retailer keeping its own type (flows ask for a
// Retailer), and back.
::ui::view::AdapterItem storeItem(const std::shared_ptr<model::domain::Store>& store);
std::shared_ptr<model::domain::Store> storeOf(const ::ui::view::AdapterItem& item);
// The distance as a list shows it: "" unless it is a number of at least 0.
std::string distanceText(double km);

// Defines the store module's view classes with the inflater's registry
// (once, whichever module needs them first).
void defineStoreViews();

}  // namespace mobile::module::store
