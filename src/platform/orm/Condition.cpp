/*
 * Turns condition objects into the tail of a SELECT or DELETE. conditionClause walks the list once
 * and gathers where, order and limit text apart, so the clauses come out in SQL's order. Each
 * where-condition appends its value as it writes its mark, which keeps values and marks in step.
 * Column names go through quoted(), since SQL cannot bind a name.
 */
#include "platform/orm/Condition.h"

#include <stdexcept>

namespace platform::orm {

namespace {

// Booleans compare as the 0 or 1 they are stored as.
Value stored(const Value& v) {
    if (v.isBoolean()) return Value(static_cast<std::int64_t>(v.asBool() ? 1 : 0));
    return v;
}

}  // namespace

std::string quoted(const std::string& name) {
    std::string out = "`";
    for (char c : name) {
        if (c == '`') out += '`';
        out += c;
    }
    return out + "`";
}

Equals::Equals(std::string column, Value value, Join join)
    : WhereCondition(join), column_(std::move(column)), value_(stored(value)) {}

std::string Equals::sql(const TableInfo&, const std::string&, std::vector<Value>& values) const {
    // In SQL "= NULL" is never true, so null needs its own form, which binds nothing.
    if (value_.isNullish()) return quoted(column_) + " IS NULL";
    values.push_back(value_);
    return quoted(column_) + " = ?";
}

NotEquals::NotEquals(std::string column, Value value, Join join)
    : WhereCondition(join), column_(std::move(column)), value_(stored(value)) {}

std::string NotEquals::sql(const TableInfo&, const std::string&, std::vector<Value>& values) const {
    if (value_.isNullish()) return quoted(column_) + " IS NOT NULL";
    values.push_back(value_);
    // With "<>" a row holding NULL would compare as NULL and be left out; IS NOT counts it as
    // different.
    return quoted(column_) + " IS NOT ?";
}

namespace where {
ConditionPtr eq(std::string column, Value value, Join join) {
    return std::make_shared<Equals>(std::move(column), std::move(value), join);
}
ConditionPtr ne(std::string column, Value value, Join join) {
    return std::make_shared<NotEquals>(std::move(column), std::move(value), join);
}
ConditionPtr desc(std::string column) { return std::make_shared<Descending>(std::move(column)); }
ConditionPtr limit(std::int64_t n) { return std::make_shared<Limit>(n); }
}  // namespace where

std::string conditionClause(const TableInfo& schema, const std::string& statement, const Conditions& conditions,
                            std::vector<Value>& values) {
    std::string where, order, limit;
    for (const auto& c : conditions) {
        if (!c) throw std::logic_error("a condition can not be null");
        switch (c->kind()) {
        case Condition::Kind::Where: {
            const auto& w = static_cast<const WhereCondition&>(*c);
            std::string text = w.sql(schema, statement + where, values);
            // The first condition's join is not used. For a, then b with Or, then c, the text is
            // "a OR b AND c", which the database reads as a OR (b AND c).
            if (where.empty()) where = " WHERE " + text;
            else where += (w.join() == Join::Or ? " OR " : " AND ") + text;
            break;
        }
        case Condition::Kind::Order: {
            // The kind alone decides the cast, so a class that reports Order must be a Descending,
            // and one that reports Limit a Limit.
            const auto& o = static_cast<const Descending&>(*c);
            order += (order.empty() ? " ORDER BY " : ", ") + quoted(o.column()) + " DESC";
            break;
        }
        case Condition::Kind::Limit:
            // A later limit replaces an earlier one, whereas orderings add up.
            limit = " LIMIT " + std::to_string(static_cast<const Limit&>(*c).count());
            break;
        }
    }
    return where + order + limit;
}

}  // namespace platform::orm
