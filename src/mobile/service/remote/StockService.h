#pragma once

#include "mobile/service/remote/RequestToken.h"

namespace mobile::service::remote {

// The backend's product recommendations of the current retailer or store.
// loadBestSellingProducts() answers on the bus with exactly one
// events::StockServiceEvent "bestSellersResponse", success or failure; the
// token cancels the call while it still waits.
class StockService {
public:
    virtual ~StockService() = default;
    virtual RequestTokenPtr loadBestSellingProducts() = 0;
};

}  // namespace mobile::service::remote
