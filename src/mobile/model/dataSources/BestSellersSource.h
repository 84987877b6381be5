#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/dataSources/CatalogueSources.h"
#include "mobile/service/remote/StockService.h"

namespace mobile::model::dataSources {

// The retailer's best sellers as priced entries, in the backend's order
// across categories:
//   source.synchronize(); source.load(cb);   // productsUpdated while it runs
// - The list is fetched again only when synchronised and older than the
//   settings' update-check interval; an answer that comes after the last
//   caller cancelled is kept for the next load.
// - Each category of the list that the stock holds is resolved through its
//   priced source, one after another; entries whose product is not priced
//   are left out. A pass in which no category contributes keeps the last
//   list and ends with "loadStockSourceError".
// "stockCleared" forgets the list and ends a running load.
class BestSellersSource : public RemoteDataSource {
public:
    using Entries = std::vector<transient::ProductPriceBreaksLksPtr>;

    explicit BestSellersSource(platform::Injector& injector);

    platform::Signal<const std::shared_ptr<const Entries>&>& productsUpdated() { return productsUpdated_; }

protected:
    void init() override;
    bool isDataSynchronized() override { return false; }
    void onLoadRequested(bool fromRemote) override;
    bool stopLoading() override;

private:
    struct BestSeller {
        std::string maincatCode;
        int32_t productId;
    };

    bool isFresh() const;
    void onResponse(platform::Event& event);
    void resolve(bool synchronise);
    void nextCategory();
    void onProducts(const ui::DataList& data);
    void onStockCleared();

    std::shared_ptr<Stock> stock_;
    std::shared_ptr<MaincatsSource> maincatsSource_;
    std::shared_ptr<ProductPricesLksSources> pricedSources_;
    std::shared_ptr<service::remote::StockService> stockService_;
    service::remote::RequestTokenPtr request_;  // the call still on its way
    std::optional<std::vector<BestSeller>> bestSellersData_;
    double lastUpdated_ = 0;
    bool isRequestingData_ = false;
    std::optional<std::deque<std::string>> maincats_;
    std::shared_ptr<ProductPricesLksSource> pendingProducts_;
    std::optional<Entries> bestSellers_;
    std::shared_ptr<const Entries> availableBestSellers_;
    bool isSyncLoad_ = false;
    ui::LoadCallback onProducts_;
    platform::Signal<const std::shared_ptr<const Entries>&> productsUpdated_;
};

}  // namespace mobile::model::dataSources
