/*
 * Gives tests a LocalDataStore over files in a temporary folder, with helpers that turn its
 * deferred answers into plain return values. A test opens the store, works through insert(),
 * read() and columnOf(), and can close() it so that query() sees the finished file.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "mobile/service/local/StoreTurns.h"
#include "common/util/io/FileUtil.h"
#include "mobile/service/local/LocalDataStore.h"
#include "mobile/service/local/TestTables.h"
#include "platform/core/FrameLoop.h"
#include "platform/orm/Fields.h"
#include "platform/orm/SqliteDatabase.h"
#include "support/ScopedTempFolder.h"

namespace local_test {

// The rows of a query on a database file, read over a connection of its own.
inline std::vector<platform::orm::Row> query(const std::filesystem::path& file, const std::string& sql) {
    platform::orm::SqliteDatabase db;
    platform::orm::DatabaseError e;
    // EXPECT is used because gtest's ASSERT macros can't leave a function that returns a value;
    // after a failure the rows simply stay empty.
    EXPECT_TRUE(db.open(file, &e)) << e.details();
    std::vector<platform::orm::Row> rows;
    EXPECT_TRUE(db.run(sql, {}, &rows, &e)) << e.details();
    return rows;
}

// A local database in a temporary folder over the stand-in tables.
class LocalStoreTest : public ::testing::Test {
protected:
    std::filesystem::path localFile() const { return tmp / "storage/brisola_database_cache.db"; }
    std::filesystem::path seedFile() const { return tmp / "app/assets/bundle/brisola_database_cache.db"; }

    std::unique_ptr<mobile::service::local::LocalDataStore> makeStore() {
        return std::make_unique<mobile::service::local::LocalDataStore>(
            mobile::service::local::LocalDataStore::Files{localFile(), seedFile()}, allTables(), nullptr, relations);
    }

    template <class F>
    void until(F done) {
        local_test::turnUntil(done);
    }
    void settle() { local_test::settleStore(store.get()); }

    // The order is fixed: initialise() throws unless createStorage() was called first. A failed
    // ASSERT leaves this method only, not the test that called it.
    void open() {
        store = makeStore();
        std::optional<bool> opened;
        store->createStorage([&](bool ok) { opened = ok; });
        until([&] { return opened.has_value(); });
        ASSERT_EQ(opened, std::optional<bool>(true));
        bool ready = false;
        store->initialise([&] { ready = true; });
        until([&] { return ready; });
        ASSERT_TRUE(ready);
    }

    void close() {
        if (!store) return;
        // Lets queued work finish, since a destroyed store drops its waiting reads. With no store
        // the method does nothing, so TearDown() can call it after a test has closed already.
        settle();
        store.reset();
    }

    void TearDown() override { close(); }

    mobile::service::local::Records read(const std::string& table, platform::orm::Conditions c = {}) {
        std::optional<mobile::service::local::Records> out;
        store->retrieveRecords(tableNamed(table), [&](auto rs) { out = std::move(rs); }, std::move(c));
        until([&] { return out.has_value(); });
        // If no answer came, the caller gets an empty list.
        return out.value_or(mobile::service::local::Records{});
    }

    // The values of one column of the records, in their order.
    static std::vector<std::string> column(const mobile::service::local::Records& rs, const char* name) {
        std::vector<std::string> out;
        for (const auto& r : rs) out.push_back(platform::orm::field(*r, name).toString());
        return out;
    }

    std::vector<std::string> columnOf(const std::string& table, const char* name, platform::orm::Conditions c = {}) {
        return column(read(table, std::move(c)), name);
    }

    void insert(std::initializer_list<platform::orm::RecordPtr> records) {
        for (const auto& r : records) store->createRecord(r);
        settle();
    }


    // Members are destroyed in reverse order, so the folder goes last, after the store that has
    // files open in it.
    test_support::ScopedTempFolder tmp{"localstore"};
    std::shared_ptr<mobile::service::local::RecordRelations> relations =
        std::make_shared<mobile::service::local::RecordRelations>();
    std::unique_ptr<mobile::service::local::LocalDataStore> store;
};

}  // namespace local_test
