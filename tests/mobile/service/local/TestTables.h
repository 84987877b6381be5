#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/orm/Fields.h"
#include "platform/orm/Record.h"
#include "platform/orm/Table.h"

// Stand-in record classes for the local database's tables: the same table
// names and the columns the queries use, values held by column name.
namespace local_test {

using platform::Value;
using platform::orm::ColumnType;

struct TableSpec {
    std::string name;
    std::vector<std::pair<std::string, ColumnType>> columns;
};

const TableSpec& specOf(int n);

template <int N>
class TestRow : public platform::orm::Record {
public:
    std::int32_t id = 0;
    std::map<std::string, Value> values;

    static const platform::orm::Table<TestRow>& table() {
        static const auto t = [] {
            platform::orm::Table<TestRow> t(specOf(N).name);
            t.key("id", &TestRow::id);
            for (const auto& [name, type] : specOf(N).columns) {
                std::string n = name;
                t.custom(n.c_str(), type,
                         [n](const TestRow& r) {
                             auto it = r.values.find(n);
                             return it == r.values.end() ? Value::null() : it->second;
                         },
                         [n](TestRow& r, const Value& v) { r.values[n] = v; });
            }
            return t;
        }();
        return t;
    }
    const platform::orm::TableInfo& tableInfo() const override { return table(); }
};

// Every table of the local database, in its creation order.
std::vector<const platform::orm::TableInfo*> allTables();
const platform::orm::TableInfo& tableNamed(const std::string& name);

// A new record of the named table with the given column values.
platform::orm::RecordPtr make(const std::string& table, std::initializer_list<std::pair<const char*, Value>> values);

}  // namespace local_test
