#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/Stock.h"
#include "mobile/model/dataSources/RemoteDataSource.h"
#include "mobile/model/dataSources/StockSources.h"
#include "platform/core/Signal.h"

namespace mobile::model {
class ShoppingCart;
}

namespace mobile::model::dataSources {

// The priced catalogue of one main category (the stock model's own array,
// ascending by product remote id), after its products, price breaks, paper
// types (not for "L"), promotions and page layouts (where the category has
// them). A category the stock cannot price fails without an error locale.
// A cancel never stops the stock's generation: one run serves every source
// that depends on this one.
class ProductPricesLksSource : public RemoteDataSource {
public:
    ProductPricesLksSource(platform::Injector& injector, std::string maincatCode,
                           std::shared_ptr<ProductsSource> products, std::shared_ptr<ProductPricesSource> prices);

    const std::string& maincatCode() const { return maincatCode_; }
    std::optional<std::string> loadingLocale() const override { return products_->loadingLocale(); }

protected:
    void init() override;
    void onLoadRequested(bool fromRemote) override;

private:
    std::string maincatCode_;
    std::shared_ptr<ProductsSource> products_;
    std::shared_ptr<ProductPricesSource> prices_;
    std::shared_ptr<Stock> stock_;
    platform::Injector& injector_;
    ProductsPriceBreaksLksGenerationTask::Callback onCatalogue_;
};

// Makes and keeps one priced source per main category for the whole run, so
// every source that needs a category's catalogue shares the same one.
class ProductPricesLksSources {
public:
    explicit ProductPricesLksSources(platform::Injector& injector) : injector_(injector) {}
    std::shared_ptr<ProductPricesLksSource> getSourceForMaincat(const std::string& maincatCode);
    std::optional<std::string> getMaincatForSource(const ui::IDataSource& source) const;

private:
    platform::Injector& injector_;
    std::vector<std::shared_ptr<ProductPricesLksSource>> sources_;
};

// The category tree of one main category, delivered as a one-element list
// holding its root, after the group levels, the category's level links and
// its priced catalogue. The last caller's cancel withdraws the request (the
// stock's generation pauses with its progress kept).
class GroupLevelNodeSource : public RemoteDataSource {
public:
    GroupLevelNodeSource(platform::Injector& injector, std::string maincatCode,
                         std::shared_ptr<GroupLevelsSource> groupLevels,
                         std::shared_ptr<GroupLevelProductsSource> groupLevelProducts);

    const std::string& maincatCode() const { return maincatCode_; }
    std::optional<std::string> loadingLocale() const override { return groupLevels_->loadingLocale(); }

protected:
    void init() override;
    void onLoadRequested(bool fromRemote) override;
    bool stopLoading() override;

private:
    std::string maincatCode_;
    std::shared_ptr<GroupLevelsSource> groupLevels_;
    std::shared_ptr<GroupLevelProductsSource> groupLevelProducts_;
    std::shared_ptr<ProductPricesLksSources> pricedSources_;
    std::shared_ptr<Stock> stock_;
    Stock::TreeCallback onTree_;
};

class GroupLevelNodeSources {
public:
    explicit GroupLevelNodeSources(platform::Injector& injector);
    std::shared_ptr<GroupLevelNodeSource> getSourceForMaincat(const std::string& maincatCode);

private:
    platform::Injector& injector_;
    std::shared_ptr<GroupLevelsSource> groupLevels_;
    std::vector<std::shared_ptr<GroupLevelNodeSource>> sources_;
};

// Loads the main categories, then the priced source of every held category
// from the last supported code to the first ("S" ... "C").
class MaincatsCatalogueSource : public RemoteDataSource {
public:
    explicit MaincatsCatalogueSource(platform::Injector& injector);

protected:
    void init() override;
    bool isDependencyActive(const ui::IDataSource& dependency) override;
    bool isMaincats(const ui::IDataSource& dependency) const { return &dependency == maincats_.get(); }
    // Whether the stock holds the priced source's category.
    bool isHeld(const ui::IDataSource& pricedSource) const;
    virtual bool wantsCategory(const std::string& /*maincatCode*/) { return true; }

    std::shared_ptr<Stock> stock_;
    std::shared_ptr<MaincatsSource> maincats_;
    std::shared_ptr<ProductPricesLksSources> pricedSources_;
};

// The priced entries of every held category, one category after another,
// for the home screen's search. A category that fails is skipped. The list
// grows with each load until reset(); productsUpdated tells each growth.
class AllProductPricesLksSource : public MaincatsCatalogueSource {
public:
    using Entries = std::vector<transient::ProductPriceBreaksLksPtr>;

    explicit AllProductPricesLksSource(platform::Injector& injector) : MaincatsCatalogueSource(injector) {}

    void reset() { products_.reset(); }
    const std::shared_ptr<const Entries>& products() const { return products_; }
    platform::Signal<const std::shared_ptr<const Entries>&>& productsUpdated() { return productsUpdated_; }

protected:
    bool isDependencyRequired(const ui::IDataSource& dependency) override { return isMaincats(dependency); }
    void onDependencyAvailable(const ui::IDataSource& dependency, const ui::DataList& data) override;
    void onLoadRequested(bool fromRemote) override;

private:
    std::shared_ptr<const Entries> products_;
    platform::Signal<const std::shared_ptr<const Entries>&> productsUpdated_;
};

// The cart's loaded items, once the priced catalogue of every category in
// the cart is ready; a failing category fails the load.
class CartItemsSource : public MaincatsCatalogueSource {
public:
    explicit CartItemsSource(platform::Injector& injector);
    std::optional<std::string> loadingLocale() const override { return "loadingCartItems"; }

protected:
    bool wantsCategory(const std::string& maincatCode) override;
    void onLoadRequested(bool fromRemote) override;

private:
    std::shared_ptr<ShoppingCart> cart_;
};

}  // namespace mobile::model::dataSources
