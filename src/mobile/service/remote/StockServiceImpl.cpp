/*
 * Builds the route for the popular products and leaves the sending to the inherited call(), with
 * makeEvent() supplying the event type for the answer.
 */
#include "mobile/service/remote/StockServiceImpl.h"

#include "mobile/service/events/StockServiceEvent.h"
#include "mobile/service/remote/RESTfulEndpoint.h"

namespace mobile::service::remote {

RequestTokenPtr StockServiceImpl::loadBestSellingProducts() {
    // Built once and reused; the values fill the placeholders in order, platform before user
    // group.
    static const RESTfulEndpoint bestSellers(
        "/{application_platform_name}/{user_group_id}/brisola_frontend/product_recommendations/popular_products/"
        "by_maincat_round_robin");
    return call(bestSellers.route({properties_.platformForServer(), properties_.userGroupId()}),
                events::StockServiceEvent::BEST_SELLERS_RESPONSE);
}

platform::EventPtr StockServiceImpl::makeEvent(const std::string& type, std::shared_ptr<const Response> response) const {
    return std::make_shared<events::StockServiceEvent>(type, std::move(response));
}

}  // namespace mobile::service::remote
