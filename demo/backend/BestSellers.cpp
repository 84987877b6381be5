#include "demo/backend/BestSellers.h"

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
    for (const auto& [code, answer] : products.items()) {
        lists.emplace_back(code, answer.value("data", nlohmann::json::array()));
    }
    nlohmann::json out = nlohmann::json::array();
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

}  // namespace

void addBestSellers(RestRouter& router, const RetailerConfig& config, const nlohmann::json& stock) {
    nlohmann::json answer = roundRobin(stock);
    router.add("GET",
               "/{application_platform_name}/{user_group_id}/brisola_frontend/product_recommendations/"
               "popular_products/by_maincat_round_robin",
               [answer, group = std::to_string(config.userGroupId)](const RestCall& call) {
                   if (!isKnownPlatform(call.values[0])) {
                       throw RemoteFault("UNKNOWN_PLATFORM", "Unknown platform", 400);
                   }
                   if (call.values[1] != group) throw RemoteFault("INVALID_USER_GROUP", "Unknown user group", 404);
                   return answer;
               });
}

}  // namespace demo::backend
