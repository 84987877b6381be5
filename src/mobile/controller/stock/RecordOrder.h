#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/orm/Record.h"

namespace mobile::controller::stock {

using RecordKey = std::function<std::int32_t(const platform::orm::RecordPtr&)>;

// Puts records in ascending order of an integer key, keeping the order of
// records with equal keys (as std::stable_sort would). The key is read once
// per record and the order found by radix over the keys alone: a category's
// 100,000 price breaks take about a millisecond here, against ten through a
// comparison that reaches into two records at every step, and that time
// falls into the frame in which their conversion ends.
void sortByKey(std::vector<platform::orm::RecordPtr>& records, const RecordKey& key);

}  // namespace mobile::controller::stock
