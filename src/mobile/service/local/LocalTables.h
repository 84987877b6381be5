#pragma once

#include <string>
#include <vector>

#include "platform/orm/Table.h"

namespace mobile::service::local {

// The local database's tables: one per record class, created in this order
// (Installation as soon as the database opens, the others by initialise).
const std::vector<std::string>& localTableOrder();
// The stock tables the stock erase empties, in that order ("Store" only when asked).
// The retailer's assets go with their data version: an asset list kept
// without its version would be stored a second time by the next download.
const std::vector<std::string>& stockEraseOrder();

}  // namespace mobile::service::local
