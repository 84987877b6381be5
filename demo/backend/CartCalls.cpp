/*
 * Flattens the product, price and paper type data of the stock into plain row arrays once and
 * registers three gateway methods that pick rows from them by id. The handlers keep copies of the
 * arrays, so later edits to the stock JSON do not change their answers. Each handler calls
 * checkUserGroup before it reads the id list.
 */
#include "demo/backend/CartCalls.h"

#include <set>

#include "demo/backend/RemoteFault.h"
#include "demo/backend/StockRows.h"

namespace demo::backend {

using platform::Value;

namespace {

// The result follows the order of rows, not of the ids. An id without a row adds nothing, and rows
// sharing an id are all kept.
nlohmann::json rowsWithIds(const nlohmann::json& rows, const char* key, const std::set<long long>& ids) {
    nlohmann::json out = nlohmann::json::array();
    for (const nlohmann::json& row : rows) {
        if (row.contains(key) && ids.count(row[key].get<long long>())) out.push_back(row);
    }
    return out;
}

}  // namespace

// The stock must have "methods". A null list means that the data, or each part of it, is itself
// the array of rows; otherwise the rows are under that key.
nlohmann::json stockRowsOf(const nlohmann::json& stock, const char* method, const char* list) {
    nlohmann::json spec = stock["methods"].value(method, nlohmann::json::object());
    nlohmann::json data = spec.value("data", nlohmann::json::array());
    nlohmann::json out = nlohmann::json::array();
    auto add = [&](const nlohmann::json& part) {
        const nlohmann::json& rows = list ? part.value(list, nlohmann::json::array()) : part;
        for (const nlohmann::json& row : rows) {
            nlohmann::json typed = row;
            // Rows leave their method's entry here, so its alias has to travel with them; an alias
            // of the row's own wins.
            if (!typed.contains("$alias") && spec.contains("alias")) typed["$alias"] = spec["alias"];
            out.push_back(typed);
        }
    };
    // With byArgument the data holds one part per argument value, and the rows of all parts are
    // joined.
    if (spec.contains("byArgument")) {
        for (const auto& [key, part] : data.items()) add(part);
    } else {
        add(data);
    }
    return out;
}

Value pricesOfProducts(const nlohmann::json& products, const nlohmann::json& prices, const std::set<long long>& ids,
                       const std::string& origin) {
    nlohmann::json links = nlohmann::json::array();
    for (const nlohmann::json& p : rowsWithIds(products, "product_id", ids)) {
        // Only the add-on's id is linked. Its price is included only if the caller asked for that
        // id too.
        links.push_back({{"product_id", p["product_id"]}, {"add_on_product_id", p["prod_id_add_on"]}});
    }
    return Value::object({{"products", stockRows(links, "", origin)},
                          {"prices", stockRows(rowsWithIds(prices, "product_id", ids), "", origin)}});
}

void addCartCalls(AmfGateway& gateway, const RetailerConfig& config, const nlohmann::json& stock,
                  const std::string& origin) {
    // Add-on products are products too: the cart asks for them by id.
    nlohmann::json products = stockRowsOf(stock, "getProducts", "data");
    // Nothing is merged: a product found in both lists is answered twice.
    for (const nlohmann::json& addOn : stockRowsOf(stock, "getProducts", "prod_id_add_on")) products.push_back(addOn);
    nlohmann::json prices = stockRowsOf(stock, "getProductPrices");
    nlohmann::json paperTypes = stockRowsOf(stock, "getPaperTypes");
    // Everything used is copied except origin, whose string must outlive the registered handlers.
    gateway.add("getPricesByProducts", remoteMethod(2, [=, &origin](const Value::Array& own) {
                    checkUserGroup(own[0], config);
                    return pricesOfProducts(products, prices, idList(own[1]), origin);
                }));
    gateway.add("getPaperTypesByIds", remoteMethod(2, [=, &origin](const Value::Array& own) {
                    checkUserGroup(own[0], config);
                    return stockRows(rowsWithIds(paperTypes, "paper_type_id", idList(own[1])), "", origin);
                }));
    // The arguments are the other way round here: the ids come first and the user group second.
    gateway.add("getProductsById", remoteMethod(2, [=, &origin](const Value::Array& own) {
                    checkUserGroup(own[1], config);
                    return stockRows(rowsWithIds(products, "product_id", idList(own[0])), "", origin);
                }));
}

}  // namespace demo::backend
