#pragma once

#include "mobile/service/remote/RESTfulService.h"
#include "mobile/service/remote/StockService.h"

namespace mobile::service::remote {

// The best-selling products of the current retailer or store, over REST.
class StockServiceImpl : public RESTfulService, public StockService {
public:
    using RESTfulService::RESTfulService;

    RequestTokenPtr loadBestSellingProducts() override;

protected:
    platform::EventPtr makeEvent(const std::string& type, std::shared_ptr<const Response> response) const override;
};

}  // namespace mobile::service::remote
