#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "demo/backend/AmfGateway.h"
#include "demo/backend/RestRouter.h"
#include "demo/backend/RetailerConfig.h"

namespace demo::backend {

// The calls of a generic build, made before a retailer is chosen:
//   REST "/{applicationPlatformName}/generic_retailers"   the one demo retailer
//   REST "/{applicationPlatformName}/store_code/{code}"   the retailer of that code,
//        else 404 "INVALID_STORE_CODE"
//   AMF getGenericLanguagesXml()        <languages imageDir="..."> with one <language>
//        element per language of the stock data, its fields as child elements
//   AMF getGenericTranslations(languageId)   the dictionary as JSON text
// Both REST routes take the query variable `suppliers` and ignore it (one
// retailer serves every supplier). `origin` as for addStockMethods.
void addGenericCalls(RestRouter& router, AmfGateway& gateway, const RetailerConfig& config,
                     const nlohmann::json& stock, const std::string& origin);

}  // namespace demo::backend
