#pragma once

namespace mobile::service::remote {

// The backend's product recommendations of the current retailer or store.
// loadBestSellingProducts() answers on the bus with exactly one
// events::StockServiceEvent "bestSellersResponse", success or failure.
class StockService {
public:
    virtual ~StockService() = default;
    virtual void loadBestSellingProducts() = 0;
};

}  // namespace mobile::service::remote
