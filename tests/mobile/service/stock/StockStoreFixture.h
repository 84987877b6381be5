/*
 * Opens a real LocalDataStore in a temporary folder for each test and turns its asynchronous calls
 * into blocking ones. Calls report through callbacks that run while until() turns the loop, so
 * each helper starts a call and then waits on a flag. Derived fixtures that override SetUp() have
 * to call this one first, since store is null before it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "mobile/service/local/StoreTurns.h"
#include "common/util/io/FileUtil.h"
#include "mobile/model/domain/DataVersion.h"
#include "mobile/model/domain/DomainTables.h"
#include "mobile/service/local/DomainRecordRelations.h"
#include "mobile/service/local/LocalDataStore.h"
#include "platform/core/FrameLoop.h"
#include "support/ScopedTempFolder.h"

namespace stock_test {

// The application's local database, over its own record classes, in a
// temporary folder.
class StockStoreTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    void open() {
        store = std::make_shared<mobile::service::local::LocalDataStore>(
            mobile::service::local::LocalDataStore::Files{tmp / "brisola_database_cache.db", tmp / "seed.db"},
            mobile::model::domain::allTables(), nullptr,
            std::make_shared<mobile::service::local::DomainRecordRelations>());
        bool opened = false, ready = false;
        // The storage has to exist before initialise() is started, so the two calls are waited for
        // one after the other.
        store->createStorage([&](bool) { opened = true; });
        until([&] { return opened; });
        store->initialise([&] { ready = true; });
        until([&] { return ready; });
        ASSERT_TRUE(ready);
    }
    void reopen() {
        // Queued writes are finished before the store is dropped, so the reopened one finds them
        // in the same files.
        settle();
        store.reset();
        open();
    }
    template <class F>
    void until(F done) {
        local_test::turnUntil(done);
    }
    void settle() { local_test::settleStore(store.get()); }
    void TearDown() override {
        if (store) settle();
    }
    template <class R>
    std::vector<std::shared_ptr<R>> read() {
        std::optional<mobile::service::local::Records> out;
        store->retrieveRecords(R::table(), [&](auto rs) { out = std::move(rs); });
        until([&] { return out.has_value(); });
        std::vector<std::shared_ptr<R>> typed;
        // A record of another class would give a null entry here, not be left out.
        for (auto& r : out.value_or(mobile::service::local::Records{}))
            typed.push_back(std::dynamic_pointer_cast<R>(r));
        return typed;
    }

    // The stored data version of an entity ("Product_F"), none without a row.
    std::optional<int> storedVersion(const std::string& name) {
        for (const auto& v : read<mobile::model::domain::DataVersion>())
            if (v->entityName == name) return v->versionNumber;
        return std::nullopt;
    }

    // Declared before store, so that the store is destroyed first and its files still have their
    // folder until then.
    test_support::ScopedTempFolder tmp{"stockstore"};
    std::shared_ptr<mobile::service::local::LocalDataStore> store;
};

}  // namespace stock_test
