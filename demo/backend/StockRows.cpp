/*
 * Turns JSON rows into newly built Values for an answer, and checks the user group and id
 * arguments of calls, throwing a RemoteFault for those it does not accept.
 */
#include "demo/backend/StockRows.h"

#include "demo/backend/RemoteFault.h"

namespace demo::backend {

using platform::Value;

namespace {

// Texts of the data file may hold "{origin}", which stands for the
// backend's own https://127.0.0.1:PORT, known only once it is bound.
Value withOrigin(const std::string& text, const std::string& origin) {
    // Only the first placeholder of a text is replaced; 8 is the length of "{origin}".
    auto at = text.find("{origin}");
    if (at == std::string::npos) return Value(text);
    return Value(std::string(text).replace(at, 8, origin));
}

}  // namespace

Value stockRows(const nlohmann::json& node, const std::string& alias, const std::string& origin) {
    if (node.is_array()) {
        Value list = Value::array();
        for (const nlohmann::json& item : node) list.push(stockRows(item, alias, origin));
        return list;
    }
    if (node.is_string()) return withOrigin(node.get<std::string>(), origin);
    if (!node.is_object()) return Value::fromJson(node);
    Value record = Value::object();
    for (const auto& [key, value] : node.items()) {
        // Members are passed an empty alias, so a nested object is typed only by its own "$alias";
        // items of an array do take over the caller's.
        if (key != "$alias") record.set(key, stockRows(value, "", origin));
    }
    std::string own = node.value("$alias", alias);
    if (!own.empty()) record.asObject().setClassAlias(own);
    return record;
}

void checkUserGroup(const Value& argument, const RetailerConfig& config) {
    // Text has to equal the decimal form exactly: for group 7, "7" matches and "07" does not.
    auto matches = [&argument](long long group) {
        return argument.isNumber() ? argument.toInt64() == group
                                   : argument.isText() && argument.asText() == std::to_string(group);
    };
    bool same = matches(config.userGroupId);
    for (long long store : config.storeUserGroups) same = same || matches(store);
    if (!same) throw RemoteFault("INVALID_USER_GROUP", "No retailer has this user group");
}

std::set<long long> idList(const Value& argument) {
    if (!argument.isArray()) throw RemoteFault(kRuntimeErrorCode, "Ids are not a list");
    std::set<long long> ids;
    // One entry that is not a number refuses the whole list. Duplicates collapse, the order sent
    // is lost, and an empty list gives an empty set.
    for (const Value& id : argument.asArray()) {
        if (!id.isNumber()) throw RemoteFault(kRuntimeErrorCode, "An id is not a number");
        ids.insert(id.toInt64());
    }
    return ids;
}

}  // namespace demo::backend
