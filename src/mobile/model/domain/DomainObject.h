#pragma once

#include <cstdint>

#include "platform/orm/Record.h"
#include "platform/orm/Table.h"

namespace mobile::model::domain {

// The contract of every stored record: its local primary key `id` (0 until
// the row is inserted, then the key the database gave it) and update(),
// the mapper's write of the current column values to that row.
//
// Each concrete record class declares its table once, in a static table()
// with the columns named as the table holds them, and answers tableInfo()
// with it. Members that are not declared columns keep their initial values
// when a row is read back into a new object.
class DomainObject : public platform::orm::Record {
public:
    int32_t id = 0;

    // True once the record has a row (its insert has completed).
    bool hasBeenPersisted() const { return id > 0; }
};

}  // namespace mobile::model::domain

// The two members every record class adds for its table.
#define BRISOLA_RECORD_TABLE(Class)                                  \
    static const platform::orm::Table<Class>& table();               \
    const platform::orm::TableInfo& tableInfo() const override { return table(); }
