#pragma once

#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "demo/backend/AmfGateway.h"
#include "demo/backend/DataVersions.h"
#include "demo/backend/RetailerConfig.h"

namespace demo::backend {

// The stock calls, described by "stock.json" in the retailer data folder
// (readStockData: std::runtime_error when it cannot be read as JSON):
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
// A kiosk store's catalogue calls (getPaperTypes, getProducts,
// getProductPrices) also take the user group of any store of getStores and
// answer the retailer's rows. "storeLacks" {group: [row patterns]} drops the
// rows a store does not sell from its answers; "storeOverrides" {group:
// fields} gives a store's answer to a one-record method fields of its own
// (the kiosk stores' delivery charge methods in their general settings).
// "unserved" [row patterns] keeps rows out of every answer of the method:
// they are data for other calls (the promo-code promotions of
// "getPromotions", which the promotion calls give for a typed code).
// A versioned answer is {"data": rows, "version": {"version": n}}; a list
// answer the rows themselves; a record answer the data record with
// "version" added (the products reply with its four lists). An argument key
// the data lacks gives an empty list. `getUpdate` answers one UpdateVO row per
// service with its current version ("values" "[]"), but one per language of
// "getLanguages" for "GET_TRANSLATION_MOBILE" (values "[\"<language id>\"]").
// "{origin}" in a text of the data stands for `origin`, read at each answer
// (it is set once the server is bound, and must outlive the gateway). std::runtime_error for data that is not as
// described.
// "catalogue.json" beside it, when there, adds the product families beyond
// prints and photo books (mergeStockData). A store of getStores answers
// getStoreInfo with itself as the settings' contact (its business, address,
// phone, position and user groups as overrides of its own).
nlohmann::json readStockData(const std::filesystem::path& dataFolder);
// Adds `more` to `into`: objects key by key, at any depth; lists appended;
// anything else replaced.
void mergeStockData(nlohmann::json& into, const nlohmann::json& more);
void addStockMethods(AmfGateway& gateway, const RetailerConfig& config, DataVersions& versions,
                     const nlohmann::json& stock, const std::string& origin);
// Replaces the one stock method `name` with the one `stock` describes (its
// data changed while the backend runs); the data versions stay as they are.
void replaceStockMethod(AmfGateway& gateway, const RetailerConfig& config, DataVersions& versions,
                        const nlohmann::json& stock, const std::string& name, const std::string& origin);
// The user groups of the retailer's kiosk stores (the rows of getStores).
std::set<long long> storeGroupsOf(const nlohmann::json& methods);

}  // namespace demo::backend
