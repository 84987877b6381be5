#pragma once

#include "mobile/service/remote/RESTfulService.h"

namespace mobile::service::remote {

// The best-selling products of the current retailer or store:
// loadBestSellingProducts() answers on the bus with one
// events::StockServiceEvent "bestSellersResponse", success or failure.
class StockServiceImpl : public RESTfulService {
public:
    using RESTfulService::RESTfulService;

    RequestTokenPtr loadBestSellingProducts();

protected:
    platform::EventPtr makeEvent(const std::string& type, std::shared_ptr<const Response> response) const override;
};

}  // namespace mobile::service::remote
