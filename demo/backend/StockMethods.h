#pragma once

#include <filesystem>

#include "demo/backend/AmfGateway.h"
#include "demo/backend/DataVersions.h"
#include "demo/backend/RetailerConfig.h"

namespace demo::backend {

// The stock calls, described by "stock.json" in the retailer data folder:
//   "versions": {service name: data version}
//   "methods":  {method: {"ownArguments": n, "platformAppended": true (default)
//                or false for a method that passes the platform itself,
//                "result": "versioned" (the default) | "list" | "record",
//                "service": the service name of its data version ("{key}"
//                in it stands for the key argument's text),
//                "alias": the remote class name of its rows, if any,
//                "byArgument": i, when "data" is keyed by argument i's text,
//                "data": the rows (a list, or one record)}}
// A row's "$alias" key names its own remote class (see typed()).
// The first argument of every stock call is the retailer's user group (as a
// number or its text); another group gets the fault "INVALID_USER_GROUP".
// A versioned answer is {"data": rows, "version": {"version": n}}; a list
// answer the rows themselves; a record answer the data record with
// "version" added (the products reply with its four lists). An argument key
// the data lacks gives an empty list. `getUpdate` answers one UpdateVO row per
// service with its current version. std::runtime_error for a file that does
// not read as described.
void addStockMethods(AmfGateway& gateway, const RetailerConfig& config, DataVersions& versions,
                     const std::filesystem::path& dataFolder);

}  // namespace demo::backend
