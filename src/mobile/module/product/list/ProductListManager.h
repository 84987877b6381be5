#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mobile/model/domain/Product.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/ui/ProductLists.h"
#include "mobile/ui/view/ListAdapter.h"
#include "platform/core/Signal.h"
#include "ui/view/AdapterItem.h"

namespace platform {
class EventDispatcher;
class Injector;
}  // namespace platform
namespace ui::localization {
class ILocaleResolver;
}
namespace util::concurrency {
class AsyncTask;
}
namespace mobile::model::dataSources {
class LoadingMessageSource;
}

namespace mobile::module::product {

class ProductPopulator;
class ProductView;

// The engine of every product grid or strip: filters the products by
// keyword score (rows without a hit dropped, hits in ascending score
// order), turns each populated personalised product with several styles
// into one row per style, has personalised products populated when their
// rows come into view, has each product's automatic promotions checked once
// per product list before its row shows a price, and tells the row tapped.
// Lists of 100 rows or more are scored in slices of the task executor,
// showing the "loading" row meanwhile; smaller ones within the call.
class ProductListManager : public ui::IProductListManager {
public:
    using Rows = std::shared_ptr<std::vector<::ui::view::AdapterItem>>;
    static constexpr size_t SLICED_FROM = 100;

    explicit ProductListManager(platform::Injector& injector);
    ~ProductListManager() override;

    bool isInited() const override { return inited_; }
    // Once (std::logic_error "ProductListManager already initialised"); a
    // given list, even an empty one, goes to updateProducts.
    void init(Products products, const mobile::ui::view::ViewClass& productViewClass);
    // init with ProductView rows.
    void initWithProductRows(Products products) override;
    // std::logic_error "ProductListManager not initialised" before init;
    // std::invalid_argument "Products array cannot be null" for no list.
    void updateProducts(Products products) override;
    void updateRows(Rows rows);
    // Keywords in lower case; none or none at all shows every product.
    void filterByKeywords(std::vector<std::string> keywords, int scrollPosition = -1) override;
    void disable() override;
    void dispose() override;

    const std::shared_ptr<mobile::ui::view::ListAdapter>& adapter() const override { return adapter_; }
    // A ProductPriceBreaksLks, or a ProductAdditionalObjLks for a style row.
    platform::Signal<const ::ui::view::AdapterItem&>& productSelected() override { return productSelected_; }
    bool isFiltering() const { return static_cast<bool>(task_); }

private:
    void requireInit() const;
    void runFilter();
    void stopPass();
    bool iteration();
    void completePass();
    void splitStyles(size_t index);
    int32_t scoreOf(const model::transient::ProductPriceBreaksLks& lks) const;
    void rowBound(ProductView& view);
    void onPopulated(const model::domain::ProductPtr& product);
    void onClick(const ::ui::view::AdapterItem& item);

    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::shared_ptr<ProductPopulator> populator_;
    std::shared_ptr<platform::EventDispatcher> bus_;
    bool inited_ = false;
    std::vector<std::string> keywords_;
    bool hasFilter_ = false;
    Rows products_;
    bool walked_ = false;
    Rows result_;
    std::shared_ptr<::util::concurrency::AsyncTask> task_;
    size_t index_ = 0;
    // The pass's hits by keywords: score and place in the source list.
    std::vector<std::pair<int32_t, size_t>> hits_;
    // The text a row is scored on, kept between rows so its room is reused.
    mutable std::string searchText_;
    std::shared_ptr<model::dataSources::LoadingMessageSource> loadingSource_;
    // The row waiting for each product; a row may go before its product does.
    std::map<model::domain::ProductPtr, std::weak_ptr<::ui::view::View>> pending_;
    std::set<const void*> promoted_;
    int scrollPosition_ = -1;
    platform::Signal<const ::ui::view::AdapterItem&> productSelected_;
    platform::ScopedConnection clicks_;
    platform::ScopedConnection populated_;
    std::vector<platform::ScopedConnection> rowConnections_;
};

}  // namespace mobile::module::product
