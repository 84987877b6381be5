/*
 * Both functions look the column up by name in the record's own table and go through its read and
 * write functions, so the usual conversions apply.
 */
#include "platform/orm/Fields.h"

#include <stdexcept>
#include <string>

namespace platform::orm {

Value field(const Record& record, std::string_view column) {
    const Column* c = record.tableInfo().find(column);
    return c ? c->read(record) : Value();
}

void setField(Record& record, std::string_view column, const Value& value) {
    const Column* c = record.tableInfo().find(column);
    if (!c) throw std::logic_error("table " + record.tableInfo().name() + " has no column " + std::string(column));
    c->write(record, value);
}

}  // namespace platform::orm
