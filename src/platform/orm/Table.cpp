/*
 * Looks up a table's columns by name and adds new ones, refusing a second column of the same name
 * and a second primary key.
 */
#include "platform/orm/Table.h"

namespace platform::orm {

const Column* TableInfo::find(std::string_view name) const {
    for (const auto& c : columns_)
        if (c.name == name) return &c;
    return nullptr;
}

void TableInfo::noPrimaryKey() const { throw std::logic_error("table " + name_ + " declares no primary key"); }

void TableInfo::add(Column c) {
    if (find(c.name)) throw std::logic_error("table " + name_ + " declares column " + c.name + " twice");
    if (c.primaryKey) {
        for (const auto& other : columns_)
            if (other.primaryKey) throw std::logic_error("table " + name_ + " declares two primary keys");
    }
    // Taken before the push: a key declared after two other columns gets index 2.
    if (c.primaryKey) key_ = columns_.size();
    columns_.push_back(std::move(c));
}

}  // namespace platform::orm
