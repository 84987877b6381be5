#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/dataSources/StockDataSource.h"

namespace mobile::model::dataSources {

// A source of one whole-stock list, delivered as a new array of the stock
// model's items. Sources that trust the stock model count a list it already
// holds as cached from their first load.
template <class Record>
class StockListSource : public StockDataSource {
public:
    using Read = std::function<RecordList<Record>(Stock&)>;

    StockListSource(platform::Injector& injector, StockEntity entity, Read read, bool trustsStock = false)
        : StockDataSource(injector, std::move(entity)), read_(std::move(read)), trustsStock_(trustsStock) {}

protected:
    void init() override {
        if (trustsStock_ && read_(stock())) flagCached();
    }
    ui::DataList getDataFromStockCache() override {
        const auto held = read_(stock());
        if (!held) return {};
        return ui::DataList::of<std::shared_ptr<Record>>(std::vector<std::shared_ptr<Record>>(*held));
    }

private:
    Read read_;
    bool trustsStock_;
};

// A source of one main category's list, delivered as the stock model's own
// array (never a copy).
template <class Record>
class MaincatListSource : public StockDataSource {
public:
    using Read = std::function<RecordList<Record>(Stock&, const std::string&)>;

    MaincatListSource(platform::Injector& injector, StockEntity entity, std::string code, Read read)
        : StockDataSource(injector, std::move(entity), code), code_(std::move(code)), read_(std::move(read)) {}

protected:
    ui::DataList getDataFromStockCache() override {
        return ui::DataList::of<std::shared_ptr<Record>>(read_(stock(), code_));
    }

private:
    std::string code_;
    Read read_;
};

class CountriesSource : public StockDataSource {
public:
    explicit CountriesSource(platform::Injector& injector);

protected:
    void init() override;
    ui::DataList getDataFromStockCache() override;
};

struct StatesSource : StockListSource<domain::State> {
    explicit StatesSource(platform::Injector& injector);
};
struct MaincatsSource : StockListSource<domain::Maincat> {
    explicit MaincatsSource(platform::Injector& injector);
};
struct LogisticsSource : StockListSource<domain::Logistic> {
    explicit LogisticsSource(platform::Injector& injector);
};
struct PaperTypesSource : StockListSource<domain::PaperType> {
    explicit PaperTypesSource(platform::Injector& injector);
};
struct PromotionsSource : StockListSource<domain::Promotion> {
    explicit PromotionsSource(platform::Injector& injector);
};
struct PageLayoutsSource : StockListSource<domain::PageLayoutGroup> {
    explicit PageLayoutsSource(platform::Injector& injector);
};
struct GroupLevelsSource : StockListSource<domain::GroupLevel> {
    explicit GroupLevelsSource(platform::Injector& injector);
};
struct GroupLevelProductsSource : MaincatListSource<domain::GroupLevelProductLk> {
    GroupLevelProductsSource(platform::Injector& injector, std::string code);
};
struct ProductsSource : MaincatListSource<domain::Product> {
    ProductsSource(platform::Injector& injector, std::string code);
};
struct ProductPricesSource : MaincatListSource<domain::ProductPriceBreak> {
    ProductPricesSource(platform::Injector& injector, std::string code);
};

// The stores of a store download: the first store source that looks takes
// the stock model's list (which is set back to none) and keeps it until the
// stock is cleared. Unversioned, so fresh for 300000 ms after a download;
// depends on the countries source.
class StoresSource : public StockDataSource {
public:
    StoresSource(platform::Injector& injector, std::string serviceEventType);

    std::optional<std::string> loadingLocale() const override { return "pleaseWaitStoresAreLoaded"; }
    const RecordList<domain::Store>& stores() const { return stores_; }

protected:
    void init() override { addDependency(countries_); }
    ui::DataList getDataFromStockCache() override;
    void clearCache() override { stores_.reset(); }

private:
    std::shared_ptr<CountriesSource> countries_;
    RecordList<domain::Store> stores_;
};

struct LogisticStoresSource : StoresSource {
    explicit LogisticStoresSource(platform::Injector& injector) : StoresSource(injector, "getStoresRequested") {}
};
struct BYODStoresSource : StoresSource {
    explicit BYODStoresSource(platform::Injector& injector) : StoresSource(injector, "getBYODStoresRequested") {}
};

}  // namespace mobile::model::dataSources
