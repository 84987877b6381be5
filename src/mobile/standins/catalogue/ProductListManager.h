#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/ui/view/ListAdapter.h"
#include "platform/core/Signal.h"

namespace platform {
class Injector;
}
namespace ui::localization {
class ILocaleResolver;
}
namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::standins::catalogue {

using Products = std::shared_ptr<const std::vector<model::transient::ProductPriceBreaksLksPtr>>;

// A row of the product results until the catalogue's product view lands:
// the product's localised title (layout "ProductItemView", which goes with
// this stand-in).
class ProductItemView : public module::ui::LabelOptionView {
public:
    using LabelOptionView::LabelOptionView;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

// The home screen's product results until the catalogue lands, the least of
// them: the products whose localised title holds every keyword (compared in
// lower case), in the order given, through its own list adapter; a tapped
// row is told as the chosen product.
class ProductListManager {
public:
    explicit ProductListManager(platform::Injector& injector);

    bool isInited() const { return inited_; }
    // Once; a second call throws std::logic_error "ProductListManager already initialised".
    void init(Products products, const mobile::ui::view::ViewClass& productViewClass);
    // Replaces the products and filters again when a filter is set.
    void updateProducts(Products products);
    // Shows the matching products (all without keywords), then scrolls the
    // list to `scrollPosition` unless it is -1 (once products are there).
    void filterByKeywords(std::vector<std::string> keywords, int scrollPosition = -1);
    const std::shared_ptr<mobile::ui::view::ListAdapter>& adapter() const { return adapter_; }
    // The shown products, in order.
    const mobile::ui::view::ItemListPtr& shown() const { return shown_; }
    platform::Signal<const ::ui::view::AdapterItem&>& productSelected() { return productSelected_; }
    // Filtering stops and the choice listeners are dropped.
    void disable();
    void dispose();

private:
    void applyFilter();
    bool matches(const model::transient::ProductPriceBreaksLksPtr& product) const;

    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::shared_ptr<::ui::localization::ILocaleResolver> texts_;
    Products products_;
    std::vector<std::string> keywords_;
    bool filtered_ = false;
    int pendingScroll_ = -1;
    bool inited_ = false;
    bool disabled_ = false;
    mobile::ui::view::ItemListPtr shown_ = std::make_shared<mobile::ui::view::ItemList>();
    platform::Signal<const ::ui::view::AdapterItem&> productSelected_;
    platform::ScopedConnection clicks_;
};

void defineProductViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::standins::catalogue
