#include "mobile/controller/stock/RecordOrder.h"

namespace mobile::controller::stock {

void sortByKey(std::vector<platform::orm::RecordPtr>& records, const RecordKey& key) {
    const std::size_t n = records.size();
    if (n < 2) return;
    // Each entry: the key (sign bit flipped, so that unsigned order is the
    // signed one) above the record's position, which keeps equal keys in
    // their order through the stable passes below.
    std::vector<std::uint64_t> entries(n), scratch(n);
    for (std::size_t i = 0; i < n; ++i)
        entries[i] = (std::uint64_t{static_cast<std::uint32_t>(key(records[i])) ^ 0x80000000u} << 32) | i;
    for (int shift : {32, 48}) {
        std::vector<std::size_t> start(65537, 0);
        for (std::uint64_t e : entries) ++start[((e >> shift) & 0xFFFF) + 1];
        if (start[((entries[0] >> shift) & 0xFFFF) + 1] == n) continue;  // one digit for all
        for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
        for (std::uint64_t e : entries) scratch[start[(e >> shift) & 0xFFFF]++] = e;
        entries.swap(scratch);
    }
    std::vector<platform::orm::RecordPtr> sorted;
    sorted.reserve(n);
    for (std::uint64_t e : entries) sorted.push_back(std::move(records[e & 0xFFFFFFFFu]));
    records = std::move(sorted);
}

}  // namespace mobile::controller::stock
