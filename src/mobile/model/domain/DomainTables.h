#pragma once

#include <vector>

#include "platform/orm/Table.h"

namespace mobile::model::domain {

// Every table of the local database, one per record class, in the order in
// which the database creates them (Installation first: it is made as soon
// as the database opens).
const std::vector<const platform::orm::TableInfo*>& allTables();

}  // namespace mobile::model::domain
