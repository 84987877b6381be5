#pragma once

#include <string>
#include <vector>

#include "platform/orm/Condition.h"

namespace mobile::service::local {

// The list condition: the column IN a list of values, written into the
// statement as "`key` IN(4,7,9)" or "`key` IN('a','it''s')". Each value is
// written by its own kind (numbers bare, everything else as a quoted text
// with inner quotes doubled), so no value can change the statement.
//
// The constructor throws std::invalid_argument "Key can not be null" (no
// key), "Key can not be empty" or "Values can not be null or empty"; build()
// throws "Schema can not be null" or "Statement can not be null".
class InExpression : public platform::orm::WhereCondition {
public:
    InExpression(const std::string* key, const std::vector<platform::Value>* values,
                 platform::orm::Join join = platform::orm::Join::And);
    InExpression(const std::string& key, const std::vector<platform::Value>& values,
                 platform::orm::Join join = platform::orm::Join::And)
        : InExpression(&key, &values, join) {}

    std::string build(const platform::orm::TableInfo* schema, const std::string* statement) const;
    std::string sql(const platform::orm::TableInfo& schema, const std::string& statement,
                    std::vector<platform::Value>& values) const override;

private:
    std::string key_;
    std::vector<platform::Value> values_;
};

}  // namespace mobile::service::local
