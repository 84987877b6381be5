#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/orm/Table.h"

namespace platform::orm {

// How a where-condition joins the condition before it. The database's usual
// precedence applies: AND binds before OR.
enum class Join { And, Or };

// A condition of a select or delete: where-conditions, an ordering, a limit.
// Conditions are given in that order; the mapper builds one statement from
// them and binds every value it can (no value can change the statement).
class Condition {
public:
    enum class Kind { Where, Order, Limit };
    virtual ~Condition() = default;
    virtual Kind kind() const = 0;
};

using ConditionPtr = std::shared_ptr<const Condition>;
using Conditions = std::vector<ConditionPtr>;

// A where-condition: its SQL text for a table, appending the values it binds
// (one "?" each) to `values`. `statement` is the statement built so far.
class WhereCondition : public Condition {
public:
    explicit WhereCondition(Join join = Join::And) : join_(join) {}
    Kind kind() const override { return Kind::Where; }
    Join join() const { return join_; }
    virtual std::string sql(const TableInfo& schema, const std::string& statement,
                            std::vector<Value>& values) const = 0;

private:
    Join join_;
};

// column = value (a boolean compares as 0 or 1; null matches NULL).
class Equals : public WhereCondition {
public:
    Equals(std::string column, Value value, Join join = Join::And);
    std::string sql(const TableInfo& schema, const std::string& statement,
                    std::vector<Value>& values) const override;

private:
    std::string column_;
    Value value_;
};

// column differs from value (NULL differs from every value but NULL).
class NotEquals : public WhereCondition {
public:
    NotEquals(std::string column, Value value, Join join = Join::And);
    std::string sql(const TableInfo& schema, const std::string& statement,
                    std::vector<Value>& values) const override;

private:
    std::string column_;
    Value value_;
};

// Rows sorted by a column, largest first.
class Descending : public Condition {
public:
    explicit Descending(std::string column) : column_(std::move(column)) {}
    Kind kind() const override { return Kind::Order; }
    const std::string& column() const { return column_; }

private:
    std::string column_;
};

// At most n rows.
class Limit : public Condition {
public:
    explicit Limit(std::int64_t n) : n_(n) {}
    Kind kind() const override { return Kind::Limit; }
    std::int64_t count() const { return n_; }

private:
    std::int64_t n_;
};

// Short forms: where::eq("customerId", 4), where::ne("remoteId", 0, Join::Or)...
namespace where {
ConditionPtr eq(std::string column, Value value, Join join = Join::And);
ConditionPtr ne(std::string column, Value value, Join join = Join::And);
ConditionPtr desc(std::string column);
ConditionPtr limit(std::int64_t n);
}  // namespace where

// A name quoted with backticks, inner backticks doubled.
std::string quoted(const std::string& name);

// " WHERE ... ORDER BY ... LIMIT n" for the conditions (empty for none),
// appended to `statement`; the bound values go to `values`.
std::string conditionClause(const TableInfo& schema, const std::string& statement, const Conditions& conditions,
                            std::vector<Value>& values);

}  // namespace platform::orm
