/*
 * Turns stores into list items and back, fills a store's row with its texts, and registers the
 * store screens' view classes so that layouts can be inflated into them. storeItem and storeOf
 * belong together: both try Retailer before Store, so the more specific type survives the round
 * trip. defineStoreViews has to run before one of these layouts is inflated.
 */
#include "mobile/module/store/StoreViews.h"

#include <cmath>
#include <cstdio>

#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"

namespace mobile::module::store {

using model::domain::Retailer;
using model::domain::Store;
using namespace mobile::ui::view;

::ui::view::AdapterItem storeItem(const std::shared_ptr<Store>& store) {
    // The item is made from the pointer type returned here, so a retailer returned as plain Store
    // would lose its type for whoever asks the item for a Retailer. A null store fails the cast
    // and takes the second return.
    if (auto retailer = std::dynamic_pointer_cast<Retailer>(store)) return retailer;
    return store;
}

std::shared_ptr<Store> storeOf(const ::ui::view::AdapterItem& item) {
    if (auto retailer = item.as<Retailer>()) return retailer;
    return item.as<Store>();
}

std::string distanceText(double km) {
    // Written as a negation so that NaN, which fails every comparison, gives "" just as -1 does;
    // km < 0 would let it through. 0 gives "0.0" and 12.34 gives "12.3".
    if (!(km >= 0)) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", km);
    return text;
}

// Each text view present is set on every call, if only to "", so a row given another store, or
// none, keeps nothing of the last one.
void StoreView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    store = storeOf(item);
    const auto lines = store ? store->getDisplayLines() : std::vector<std::string>{};
    if (titleView) titleView->setText(lines.empty() ? "" : lines.front());
    if (descriptionView) {
        std::string rest;
        // The break goes before every line but the first of the rest: lines A, B, C give the title
        // A and the description "B\nC".
        for (std::size_t i = 1; i < lines.size(); ++i) rest += (i > 1 ? "\n" : "") + lines[i];
        descriptionView->setText(rest);
    }
    if (!distanceView) return;
    const std::string km = store ? distanceText(store->getDistanceFromUser()) : "";
    // An unmeasured distance blanks the view instead of showing the label without a number.
    if (km.empty()) distanceView->setText("");
    else distanceView->setLocale("distanceLabel", {km});
}

namespace {

// Each property name ties a layout's child to a member; these names and the class names are what
// layouts refer to, so renaming one here means renaming it there.
void defineStoreSelection(ClassRegistry& r) {
    r.define<StoreSelection>("StoreSelection", &r.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                             linearViewFactory<StoreSelection>())
        .property("titleView", childProperty(&StoreSelection::titleView))
        .property("descriptionView", childProperty(&StoreSelection::descriptionView))
        .property("countryFilter", childProperty(&StoreSelection::countryFilter))
        .property("stateFilter", childProperty(&StoreSelection::stateFilter))
        .property("suburbFilter", childProperty(&StoreSelection::suburbFilter))
        .property("postCodeFilter", childProperty(&StoreSelection::postCodeFilter))
        .property("storesList", childProperty(&StoreSelection::storesList));
    r.define<StoreView>("StoreView", &r.of<module::ui::UIItemView>(), LayoutKind::Plain,
                        [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                            return std::make_shared<StoreView>(l, s);
                        })
        .property("titleView", childProperty(&StoreView::titleView))
        .property("descriptionView", childProperty(&StoreView::descriptionView))
        .property("distanceView", childProperty(&StoreView::distanceView));
}

void defineDistanceViews(ClassRegistry& r) {
    r.define<LocationBasedStoreSelection>("LocationBasedStoreSelection", &r.of<::ui::view::LinearContainer>(),
                                          LayoutKind::Linear, linearViewFactory<LocationBasedStoreSelection>())
        .property("distanceMenu", childProperty(&LocationBasedStoreSelection::distanceMenu))
        .property("noStoresView", childProperty(&LocationBasedStoreSelection::noStoresView))
        .property("storesList", childProperty(&LocationBasedStoreSelection::storesList))
        .property("mapViewButton", childProperty(&LocationBasedStoreSelection::mapViewButton))
        .property("allStoresButton", childProperty(&LocationBasedStoreSelection::allStoresButton));
    r.define<StoresMapView>("StoresMapView", &r.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                            linearViewFactory<StoresMapView>())
        .property("mapPlaceholder", childProperty(&StoresMapView::mapPlaceholder))
        .property("closeButton", childProperty(&StoresMapView::closeButton));
}

}  // namespace

// Each content view built calls this, and the flag turns all calls after the first into no-ops, so
// no class is defined twice.
void defineStoreViews() {
    static bool defined = false;
    if (defined) return;
    defined = true;
    defineStoreSelection(ClassRegistry::shared());
    defineDistanceViews(ClassRegistry::shared());
}

}  // namespace mobile::module::store
