// Database rows read back into records: a row of arbitrary stored values
// (what SQLite hands back: integers, numbers, texts, NULL) written into a
// fresh record of every table of the local database through its columns,
// as the mapper does for a select. Nothing may throw, and every column
// reads back from the filled record.
#include <cstring>
#include <string>
#include <vector>

#include "mobile/model/domain/DomainTables.h"
#include "platform/core/Value.h"
#include "platform/orm/Record.h"
#include "support/FuzzSupport.h"

namespace {

// Tag byte, then the value: 0 NULL, 1 eight-byte integer, 2 eight-byte
// double, 3 a length byte and that many bytes of text.
std::vector<platform::Value> decodeRow(const uint8_t* data, size_t size) {
    std::vector<platform::Value> row;
    size_t at = 0;
    while (at < size) {
        uint8_t tag = data[at++] % 4;
        if (tag == 0) {
            row.push_back(platform::Value::null());
        } else if (tag == 1 || tag == 2) {
            uint8_t bytes[8] = {};
            size_t n = std::min<size_t>(8, size - at);
            std::memcpy(bytes, data + at, n);
            at += n;
            if (tag == 1) {
                std::int64_t i;
                std::memcpy(&i, bytes, 8);
                row.emplace_back(i);
            } else {
                double d;
                std::memcpy(&d, bytes, 8);
                row.emplace_back(d);
            }
        } else {
            size_t length = at < size ? data[at++] : 0;
            length = std::min(length, size - at);
            row.emplace_back(std::string(reinterpret_cast<const char*>(data + at), length));
            at += length;
        }
    }
    return row;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    std::vector<platform::Value> row = decodeRow(data, size);
    if (row.empty()) return 0;
    for (const platform::orm::TableInfo* table : mobile::model::domain::allTables()) {
        auto record = table->create();
        fuzz::require(record != nullptr, "every table makes its record");
        const auto& columns = table->columns();
        for (size_t i = 0; i < columns.size(); ++i) columns[i].write(*record, row[i % row.size()]);
        for (const auto& column : columns) column.read(*record);
    }
    return 0;
}
