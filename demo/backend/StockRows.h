#pragma once

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "demo/backend/RetailerConfig.h"
#include "platform/core/Value.h"

namespace demo::backend {

// Rows of the data file as they go on the wire: objects typed under `alias`
// (a row's own "$alias" key overrides it at any depth, a product's views or a
// view's holders, and is not sent), and "{origin}" in texts replaced by
// `origin`. Made afresh for every answer: Values share their containers, and
// the server answers on several threads.
platform::Value stockRows(const nlohmann::json& node, const std::string& alias, const std::string& origin);

// The user group argument of a stock call: the retailer's, as a number or its
// decimal text; anything else throws the RemoteFault "INVALID_USER_GROUP".
void checkUserGroup(const platform::Value& argument, const RetailerConfig& config);

// An id list argument: numbers only; anything else throws the RemoteFault
// "AMFPHP_RUNTIME_ERROR".
std::set<long long> idList(const platform::Value& argument);

}  // namespace demo::backend
