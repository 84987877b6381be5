#pragma once

#include <set>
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
// Every row of `method`'s stock data (of its `list` in each record, when
// given), whether the data is one list or keyed by an argument; rows carry
// the method's remote class name.
nlohmann::json stockRowsOf(const nlohmann::json& stock, const char* method, const char* list = nullptr);
// The answer of getPricesByProducts for `ids` among `products` and their `prices`.
platform::Value pricesOfProducts(const nlohmann::json& products, const nlohmann::json& prices,
                                 const std::set<long long>& ids, const std::string& origin);

void addCartCalls(AmfGateway& gateway, const RetailerConfig& config, const nlohmann::json& stock,
                  const std::string& origin);

}  // namespace demo::backend
