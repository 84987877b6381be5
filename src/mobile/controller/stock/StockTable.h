#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "mobile/model/domain/DomainTables.h"

namespace mobile::controller::stock {

// The table of a record type named as the store commands name it.
inline const platform::orm::TableInfo& tableNamed(std::string_view name) {
    for (const auto* table : model::domain::allTables())
        if (table->name() == name) return *table;
    throw std::logic_error("No table for record type " + std::string(name));
}

}  // namespace mobile::controller::stock
