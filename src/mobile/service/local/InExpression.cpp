/*
 * Builds an IN condition by writing its values into the SQL text instead of binding them. The
 * constructor copies and checks the key and list, so sql() and build() can rely on both being
 * non-empty.
 */
#include "mobile/service/local/InExpression.h"

#include <cmath>
#include <stdexcept>

namespace mobile::service::local {

namespace {

// The kinds are tested in order: integer 4 gives 4, true gives 1. A real that is not finite has no
// bare SQL form, so it falls through to the quoted text.
std::string literal(const platform::Value& v) {
    if (v.isInteger()) return std::to_string(v.asInteger());
    if (v.isReal() && std::isfinite(v.asDouble())) return platform::Value::numberToText(v.asDouble());
    if (v.isBoolean()) return v.asBool() ? "1" : "0";
    std::string out = "'";
    for (char c : v.toString()) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

}  // namespace

InExpression::InExpression(const std::string* key, const std::vector<platform::Value>* values,
                           platform::orm::Join join)
    : WhereCondition(join) {
    if (!key) throw std::invalid_argument("Key can not be null");
    if (key->empty()) throw std::invalid_argument("Key can not be empty");
    if (!values || values->empty()) throw std::invalid_argument("Values can not be null or empty");
    key_ = *key;
    values_ = *values;
}

std::string InExpression::build(const platform::orm::TableInfo* schema, const std::string* statement) const {
    if (!schema) throw std::invalid_argument("Schema can not be null");
    if (!statement) throw std::invalid_argument("Statement can not be null");
    std::string joined;
    // An empty string marks the first value. This works because literal() never returns empty
    // text: even an empty value gives two quotes.
    for (const auto& v : values_) joined += (joined.empty() ? "" : ",") + literal(v);
    return platform::orm::quoted(key_) + " IN(" + joined + ")";
}

std::string InExpression::sql(const platform::orm::TableInfo& schema, const std::string& statement,
                              std::vector<platform::Value>&) const {
    return build(&schema, &statement);
}

}  // namespace mobile::service::local
