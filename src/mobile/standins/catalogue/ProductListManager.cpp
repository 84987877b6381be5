/*
 * Filters a product list by keywords and shows the matches through a list adapter. Products and
 * filter may arrive in either order: each is stored, and applyFilter runs when one of them
 * changes, doing its work once both are there. Taps on rows come back from the adapter and are
 * passed on as product choices. After disable, filtering and choices both stop for good.
 */
#include "mobile/standins/catalogue/ProductListManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/util/text/TextSearchUtil.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "platform/framework/Injector.h"
#include "ui/localization/ILocaleResolver.h"
#include "ui/view/AdapterView.h"

namespace mobile::standins::catalogue {

using mobile::ui::view::ListAdapter;

// Falls back to the plain option label when the item is no product or the layout has no label.
void ProductItemView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cached) {
    auto product = item.as<model::transient::ProductPriceBreaksLks>();
    if (!product || !labelView) return LabelOptionView::update(item, cached);
    labelView->setLocalizable(::ui::localization::LocaleParam(product));
}

// The adapter is required, the locale resolver optional; without it matches compares the product's
// own title.
ProductListManager::ProductListManager(platform::Injector& injector)
    : adapter_(injector.get<ListAdapter>()), texts_(injector.tryGet<::ui::localization::ILocaleResolver>()) {}

void ProductListManager::init(Products products, const mobile::ui::view::ViewClass& productViewClass) {
    if (inited_) throw std::logic_error("ProductListManager already initialised");
    inited_ = true;
    adapter_->setConfig(mobile::ui::view::ListConfig(productViewClass));
    // The handler captures this, so disable cuts the connection as well as setting the flag.
    clicks_ = adapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) {
        if (!disabled_ && row) productSelected_.emit(row->data);
    });
    // Lists nothing unless filterByKeywords was called before init; in that case the waiting
    // filter is applied now.
    updateProducts(std::move(products));
}

void ProductListManager::updateProducts(Products products) {
    products_ = std::move(products);
    if (filtered_) applyFilter();
}

void ProductListManager::filterByKeywords(std::vector<std::string> keywords, int scrollPosition) {
    if (disabled_) return;
    keywords_ = std::move(keywords);
    filtered_ = true;
    // Kept until both products and a list view exist. A call with position 120 before the products
    // arrive leaves 120 waiting; the update that brings them scrolls there and resets it to -1, so
    // later updates leave the scroll position alone.
    pendingScroll_ = scrollPosition;
    applyFilter();
}

void ProductListManager::applyFilter() {
    // Without products yet the list keeps what it shows (a source's loading text).
    if (disabled_ || !products_) return;
    auto shown = std::make_shared<mobile::ui::view::ItemList>();
    // Null entries are skipped, so matches can rely on a product being there.
    for (const auto& product : *products_)
        if (product && matches(product)) shown->emplace_back(product);
    shown_ = shown;
    adapter_->setItems(shown_);
    // A position asked for before any product was there waits for them.
    if (pendingScroll_ != -1)
        if (auto* list = adapter_->view()) list->scrollTo(std::exchange(pendingScroll_, -1));
}

bool ProductListManager::matches(const model::transient::ProductPriceBreaksLksPtr& product) const {
    const std::string title =
        texts_ ? texts_->localizeObject(::ui::localization::LocaleParam(product)) : product->getTitle();
    // The search's own case-insensitive comparison (accented letters too).
    return std::all_of(keywords_.begin(), keywords_.end(), [&](const std::string& k) {
        // Each keyword is scored alone and must score above zero, so "photo" and "mug" have to be
        // found both. With no keywords all_of is true and the product is shown.
        return common::util::text::TextSearchUtil::calculateSearchScore({k}, title) > 0;
    });
}

void ProductListManager::disable() {
    disabled_ = true;
    clicks_.disconnect();
    productSelected_.disconnectAll();
}

// Disabling first ensures that no tap is passed on while the adapter is taken down.
void ProductListManager::dispose() {
    disable();
    adapter_->dispose();
}

void defineProductViews(mobile::ui::view::ClassRegistry& registry) {
    registry.define<ProductItemView>("ProductItemView", &registry.of<module::ui::LabelOptionView>(),
                                     mobile::ui::view::LayoutKind::Plain,
                                     [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                         return std::make_shared<ProductItemView>(l, s);
                                     });
}

}  // namespace mobile::standins::catalogue
