#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "demo/backend/AmfGateway.h"
#include "demo/backend/RetailerConfig.h"

namespace demo::backend {

// The calls that refresh a cart's products, answered from the stock data:
//   getPricesByProducts(userGroup, ids)  {"products": [{product_id, add_on_product_id}],
//                                         "prices": the ProductPriceVO rows of those products}
//   getPaperTypesByIds(userGroup, ids)   the PaperTypeVO rows of those paper types
//   getProductsById(ids, userGroup text) the product rows of those products, add-on
//                                        products included
// Ids the data does not know are left out; an id list that is not a list of
// numbers gets the fault "AMFPHP_RUNTIME_ERROR".
void addCartCalls(AmfGateway& gateway, const RetailerConfig& config, const nlohmann::json& stock,
                  const std::string& origin);

}  // namespace demo::backend
