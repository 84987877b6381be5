/*
 * Works out the popular products answers once, when the route is added, and then serves them from
 * a map keyed by the user group id as text. The retailer's list interleaves the product rows of
 * the main categories, and each store's list is that one with the lacked products filtered out, so
 * the order is the same for all. Later changes to the stock data do not reach these answers.
 */
#include "demo/backend/BestSellers.h"

#include <map>
#include <string>
#include <vector>

#include "demo/backend/AmfGateway.h"
#include "demo/backend/RemoteFault.h"

namespace demo::backend {

namespace {

nlohmann::json roundRobin(const nlohmann::json& stock) {
    const nlohmann::json products =
        stock.value("methods", nlohmann::json::object()).value("getProducts", nlohmann::json::object())
            .value("data", nlohmann::json::object());
    std::vector<std::pair<std::string, nlohmann::json>> lists;
    // nlohmann::json keeps object keys sorted, so the categories take their turns in key order.
    for (const auto& [code, answer] : products.items()) {
        lists.emplace_back(code, answer.value("data", nlohmann::json::array()));
    }
    nlohmann::json out = nlohmann::json::array();
    // Categories with rows 1, 2, 3 and 4 alone give 1, 4, 2, 3: a list that has run out is
    // skipped. The first round in which no list has a row ends the loop, so no products give an
    // empty array.
    for (std::size_t round = 0;; ++round) {
        bool any = false;
        for (const auto& [code, rows] : lists) {
            if (round >= rows.size()) continue;
            any = true;
            out.push_back({{"maincatCode", code}, {"productId", rows[round].value("product_id", 0)}});
        }
        if (!any) return out;
    }
}

// The retailer's best sellers less the products a store does not sell
// (the product ids of its "storeLacks" of getProducts).
nlohmann::json withoutLacked(const nlohmann::json& all, const nlohmann::json& stock, long long store) {
    const nlohmann::json lacks = stock.value("methods", nlohmann::json::object())
                                     .value("getProducts", nlohmann::json::object())
                                     .value("storeLacks", nlohmann::json::object())
                                     .value(std::to_string(store), nlohmann::json::array());
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& entry : all) {
        bool lacked = false;
        // A pattern counts only if product_id is its sole key. One with further keys does not take
        // the product off this list.
        for (const nlohmann::json& pattern : lacks)
            lacked = lacked || (pattern.is_object() && pattern.size() == 1 && pattern.contains("product_id") &&
                                pattern["product_id"] == entry.value("productId", nlohmann::json()));
        if (!lacked) kept.push_back(entry);
    }
    return kept;
}

}  // namespace

void addBestSellers(RestRouter& router, const RetailerConfig& config, const nlohmann::json& stock) {
    // By user group: the retailer's, and each store's, where an in-store
    // customer orders.
    std::map<std::string, nlohmann::json> answers;
    const nlohmann::json all = roundRobin(stock);
    answers[std::to_string(config.userGroupId)] = all;
    // A store id equal to the retailer's own group would replace the full list, as this runs after
    // it.
    for (long long store : config.storeUserGroups) answers[std::to_string(store)] = withoutLacked(all, stock, store);
    router.add("GET",
               "/{application_platform_name}/{user_group_id}/brisola_frontend/product_recommendations/"
               "popular_products/by_maincat_round_robin",
               [answers](const RestCall& call) {
                   if (!isKnownPlatform(call.values[0])) {
                       throw RemoteFault("UNKNOWN_PLATFORM", "Unknown platform", 400);
                   }
                   // The path value is compared as text, so "07" does not find group 7.
                   auto found = answers.find(call.values[1]);
                   if (found == answers.end()) throw RemoteFault("INVALID_USER_GROUP", "Unknown user group", 404);
                   return found->second;
               });
}

}  // namespace demo::backend
