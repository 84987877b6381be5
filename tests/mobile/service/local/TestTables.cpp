/*
 * Builds the test tables from plain lists of columns and finds them by name. specs() joins the
 * columns with the table order of the local database, and a table's place in that order is the N
 * of its TestRow<N> class. Each class reads its name and columns through specOf() when its table
 * is first used. allTables() gathers the classes, and tableNamed() and make() let tests work with
 * names instead of numbers.
 */
#include "mobile/service/local/TestTables.h"

#include <stdexcept>

#include "mobile/service/local/LocalTables.h"

namespace local_test {

namespace {

using C = ColumnType;

const std::vector<TableSpec>& specs() {
    // Built once on first use and then kept, so references handed out by specOf() stay valid.
    static const std::vector<TableSpec> s = [] {
        // Used only for lookup by name. The order of the entries does not matter, and an entry
        // whose name is not in localTableOrder() gives no table.
        std::map<std::string, std::vector<std::pair<std::string, ColumnType>>> cols = {
            {"Installation", {{"firstRunAt", C::Date}, {"migratedAt", C::Date}, {"softwareVersionString", C::Text}}},
            {"Customer", {{"remoteId", C::Integer}, {"isGuest", C::Boolean}, {"customerId", C::Integer},
                          {"loggedInAt", C::Date}, {"firstName", C::Text}}},
            {"CustomerPreference", {{"customerId", C::Integer}, {"name", C::Text}, {"value", C::Text}}},
            {"Album", {{"customerId", C::Integer}, {"remoteId", C::Integer}, {"name", C::Text}}},
            {"AlbumImage", {{"albumId", C::Integer}, {"albumRemoteId", C::Integer}, {"remoteId", C::Integer},
                            {"nativeUrl", C::Text}, {"mediaSource", C::Text}, {"externalSourceId", C::Text},
                            {"createdAt", C::Date}, {"uploadStatus", C::Text}, {"areDimensionsMaximum", C::Boolean}}},
            {"SavedCartItem", {{"customerId", C::Integer}, {"projectId", C::Text}}},
            {"SavedCartOptionLkItem", {{"cartUniqueId", C::Text}}},
            {"PendingUpload", {{"customerId", C::Integer}, {"albumImageId", C::Integer}, {"remoteAlbumId", C::Integer}}},
            {"Product", {{"remoteId", C::Integer}, {"maincatCode", C::Text}, {"objId", C::Integer}, {"name", C::Text}}},
            {"DesignViewModel", {{"remoteId", C::Integer}, {"productRemoteId", C::Integer}, {"maincatCode", C::Text}}},
            {"DesignHolder", {{"designViewModelId", C::Integer}, {"productRemoteId", C::Integer}, {"maincatCode", C::Text}}},
            {"AdditionalObjProdLk", {{"objRemoteId", C::Integer}, {"productRemoteId", C::Integer}, {"maincatCode", C::Text}}},
            {"ProductPriceBreak", {{"productRemoteId", C::Integer}, {"maincatCode", C::Text}, {"price", C::Real}}},
            {"GroupLevelProductLk", {{"maincatCode", C::Text}, {"productRemoteId", C::Integer}}},
            {"DataVersion", {{"serviceName", C::Text}, {"versionNumber", C::Integer}, {"lastUpdated", C::Date}}},
            {"MutableProperty", {{"attribute", C::Text}, {"entity", C::Text}, {"value", C::Text}}},
            {"Store", {{"userGroupRemoteId", C::Integer}, {"name", C::Text}}},
            {"Localization", {{"languageRemoteId", C::Integer}}},
            {"FairyStyle", {{"remoteId", C::Integer}, {"name", C::Text}}},
            {"FairyStyleField", {{"remoteId", C::Integer}, {"fairyStyleRemoteId", C::Integer}, {"hasContent", C::Boolean}}},
            {"FairyStyleFieldContent", {{"fairyFieldRemoteId", C::Integer}, {"name", C::Text}}},
        };
        std::vector<TableSpec> out;
        // This loop fixes the numbering: the first name becomes TestRow<0>, the second TestRow<1>,
        // and so on.
        for (const auto& name : mobile::service::local::localTableOrder()) {
            auto it = cols.find(name);
            // A table without an entry above still gets remoteId and name, so it can be created
            // and queried like the others.
            out.push_back({name, it != cols.end() ? it->second
                                                  : std::vector<std::pair<std::string, ColumnType>>{
                                                        {"remoteId", C::Integer}, {"name", C::Text}}});
        }
        return out;
    }();
    return s;
}

template <int... N>
std::vector<const platform::orm::TableInfo*> tablesOf(std::integer_sequence<int, N...>) {
    // Expands to one table() call for each number from 0 up. The tables are static objects, so the
    // pointers stay valid.
    return {&TestRow<N>::table()...};
}

}  // namespace

// at() throws for a number outside the list instead of reading past its end.
const TableSpec& specOf(int n) { return specs().at(static_cast<std::size_t>(n)); }

std::vector<const platform::orm::TableInfo*> allTables() {
    // The count has to match the length of localTableOrder(). If it is larger, specOf() throws
    // while the tables are built; if it is smaller, the last tables cannot be found by name.
    static const auto tables = tablesOf(std::make_integer_sequence<int, 43>());
    return tables;
}

const platform::orm::TableInfo& tableNamed(const std::string& name) {
    for (const auto* t : allTables())
        if (t->name() == name) return *t;
    // A misspelt table name stops the test with the name in the message, so callers never have to
    // check for null.
    throw std::logic_error("no test table " + name);
}

// The record exists only in memory until a test stores it. Columns that are not given have no
// entry in its values and read back as null, and the key id stays 0 unless it is set.
platform::orm::RecordPtr make(const std::string& table, std::initializer_list<std::pair<const char*, Value>> values) {
    auto r = tableNamed(table).create();
    for (const auto& [k, v] : values) platform::orm::setField(*r, k, v);
    return r;
}

}  // namespace local_test
