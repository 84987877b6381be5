/*
 * Answers promotion lookups by filtering the rows found under the stock data's "getPromotions"
 * entry. Each handler checks the user group, turns the client's list into a set and passes a
 * predicate to one shared filter, which builds the reply. The rows are taken at registration, so a
 * call reads no file.
 */
#include "demo/backend/PromotionCalls.h"

#include <set>
#include <string>

#include "demo/backend/RemoteFault.h"
#include "demo/backend/StockRows.h"

namespace demo::backend {

using platform::Value;

namespace {

// Duplicates collapse in the set and an empty list matches nothing. One entry that is no text
// refuses the whole request.
std::set<std::string> codeList(const Value& argument) {
    if (!argument.isArray()) throw RemoteFault(kRuntimeErrorCode, "Codes are not a list");
    std::set<std::string> codes;
    for (const Value& code : argument.asArray()) {
        if (!code.isText()) throw RemoteFault(kRuntimeErrorCode, "A code is not a text");
        codes.insert(code.asText());
    }
    return codes;
}

// Walks the promotions rather than the requested keys, which keeps data order and returns a row
// once however often it was asked for.
Value matching(const nlohmann::json& promotions, const std::function<bool(const nlohmann::json&)>& keep) {
    nlohmann::json out = nlohmann::json::array();
    for (const nlohmann::json& p : promotions) {
        if (keep(p)) out.push_back(p);
    }
    return stockRows(out, "", "");
}

Value byCode(const nlohmann::json& promotions, const Value& codesArgument) {
    std::set<std::string> codes = codeList(codesArgument);
    return matching(promotions, [&](const nlohmann::json& p) {
        // A row without AUTO_PROMO counts as a code promotion. The defaults cover absent keys
        // only; a null value makes the JSON library throw.
        return p.value("AUTO_PROMO", 0) == 0 && codes.count(p.value("PROMO_CODE", "")) > 0;
    });
}

}  // namespace

void addPromotionCalls(AmfGateway& gateway, const RetailerConfig& config, const nlohmann::json& stock) {
    const nlohmann::json methods = stock.value("methods", nlohmann::json::object());
    nlohmann::json promotions =
        methods.value("getPromotions", nlohmann::json::object()).value("data", nlohmann::json::array());
    // The copying capture gives each handler its own config and promotions, so later changes to
    // either do not reach these calls.
    gateway.add("getManualPromotions", remoteMethod(3, [=](const Value::Array& own) {
                    if (!own[0].isText()) throw RemoteFault(kRuntimeErrorCode, "The session is not a text");
                    checkUserGroup(own[1], config);
                    return byCode(promotions, own[2]);
                }));
    gateway.add("getGuestManualPromotions", remoteMethod(2, [=](const Value::Array& own) {
                    checkUserGroup(own[0], config);
                    return byCode(promotions, own[1]);
                }));
    gateway.add("getPromotionsList", remoteMethod(3, [=](const Value::Array& own) {
                    checkUserGroup(own[1], config);
                    std::set<long long> ids = idList(own[2]);
                    return matching(promotions,
                                    [&](const nlohmann::json& p) { return ids.count(p.value("PROMOTION_ID", 0LL)) > 0; });
                }));
}

}  // namespace demo::backend
