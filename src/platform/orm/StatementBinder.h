#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/orm/Column.h"

struct sqlite3_stmt;

namespace platform::orm {

// Binds a statement's parameters one after another, from 1, straight from
// the values handed to it; texts without a copy, so they must outlive the
// statement's run. A parameter marked for substitution that is handed unset
// (NULL, a NaN) gets "" (a text column) or 0 instead: a NOT NULL column
// without a default takes no NULL.
class StatementBinder final : public ParameterSink {
public:
    explicit StatementBinder(sqlite3_stmt* stmt) : stmt_(stmt) {}
    // The next parameter's column kind, and whether an unset value is substituted.
    void next(ColumnType type, bool substituteUnset) {
        type_ = type;
        substitute_ = substituteUnset;
    }
    void integer(std::int64_t value) override;
    void real(double value) override;
    void text(std::string_view value) override;
    void null() override;
    // A value of any kind.
    void value(const Value& value);
    // SQLite's result of the first binding that failed, 0 when none did.
    int failure() const { return failure_; }

private:
    void bound(int rc);

    sqlite3_stmt* stmt_;
    int index_ = 1;
    int failure_ = 0;
    ColumnType type_ = ColumnType::Text;
    bool substitute_ = false;
};

}  // namespace platform::orm
