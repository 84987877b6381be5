#pragma once

#include <string_view>

#include "platform/core/Value.h"
#include "platform/orm/Record.h"

namespace platform::orm {

// A record's column by name, read or written through its table's accessors,
// for code that knows a table by its columns rather than by its class.
// Reading a column the table does not declare gives undefined; writing one
// throws std::logic_error.
Value field(const Record& record, std::string_view column);
void setField(Record& record, std::string_view column, const Value& value);

}  // namespace platform::orm
