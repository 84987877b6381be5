#pragma once

#include <nlohmann/json.hpp>

#include "demo/backend/RestRouter.h"
#include "demo/backend/RetailerConfig.h"

namespace demo::backend {

// REST "/{application_platform_name}/{user_group_id}/brisola_frontend/
// product_recommendations/popular_products/by_maincat_round_robin": the
// products of the stock data's getProducts, taken round robin over the main
// categories in the data's order (the first of each, then the second of
// each, ...), each as {"maincatCode", "productId"}; for a store's user group
// (the rows of getStores) without the products it lacks ("storeLacks" of
// getProducts naming only a product id). Another user group gets
// 404 "INVALID_USER_GROUP", an unknown platform 400 "UNKNOWN_PLATFORM".
void addBestSellers(RestRouter& router, const RetailerConfig& config, const nlohmann::json& stock);

}  // namespace demo::backend
