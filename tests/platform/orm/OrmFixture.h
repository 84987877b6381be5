/*
 * Supplies the record class and the fixture that the mapper tests build on. Each test gets a
 * mapper on a new file with the Item table already created. Work queued on the mapper runs as
 * drain turns the main loop, and the select helpers drain for themselves, so they return finished
 * results.
 */
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/util/date/DateColumn.h"
#include "platform/orm/Mapper.h"
#include "support/ScopedTempFolder.h"

namespace orm_test {

// A small record with one column of every kind.
class Item : public platform::orm::Record {
public:
    std::int32_t id = 0;
    std::int32_t remoteId = 0;
    std::string name;
    // NaN stands for a price that was not set.
    double price = std::nan("");
    bool active = false;
    std::optional<std::string> note;
    common::util::date::Date createdAt;

    static const platform::orm::Table<Item>& table() {
        // Built once, on first use. The order of the columns here is the order in which they are
        // created in the file.
        static const auto t = platform::orm::Table<Item>("Item")
                                  .key("id", &Item::id)
                                  .column("remoteId", &Item::remoteId)
                                  .column("name", &Item::name)
                                  .column("price", &Item::price)
                                  .column("active", &Item::active)
                                  .column("note", &Item::note)
                                  .column("createdAt", &Item::createdAt);
        return t;
    }
    const platform::orm::TableInfo& tableInfo() const override { return table(); }

    static std::shared_ptr<Item> make(std::int32_t remoteId, std::string name = "") {
        auto i = std::make_shared<Item>();
        i->remoteId = remoteId;
        i->name = std::move(name);
        return i;
    }
};

// A mapper on a fresh file in a temporary folder, pumped by the main loop.
class MapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        mapper = platform::orm::Mapper::create();
        platform::orm::DatabaseError error;
        ASSERT_TRUE(mapper->open(file(), &error)) << error.details();
        mapper->createTable(Item::table());
        drain();
    }
    void TearDown() override { mapper->close(); }

    std::filesystem::path file() const { return folder.path() / "test.db"; }

    // Turns the loop until no transaction waits.
    void drain() {
        // The limit keeps a stuck transaction from hanging the test; the checks after it then fail
        // instead. Only the main loop is turned, so a mapper created on another loop would not
        // move.
        for (int i = 0; i < 1000 && mapper->waitingTransactions() > 0; ++i) platform::FrameLoop::main().turn(false);
    }

    std::vector<std::shared_ptr<Item>> selectItems(platform::orm::Conditions c = {}) {
        std::vector<std::shared_ptr<Item>> out;
        bool answered = false;
        // The callback writes to local variables by reference, which holds because the drain below
        // runs it before this method returns. Anything queued earlier is drained along with it.
        mapper->select(Item::table(), std::move(c), [&](std::vector<platform::orm::RecordPtr> rs) {
            answered = true;
            // The cast is valid because rows selected through Item's table are built as Items.
            for (auto& r : rs) out.push_back(std::static_pointer_cast<Item>(r));
        });
        drain();
        EXPECT_TRUE(answered);
        return out;
    }

    std::vector<std::string> names(platform::orm::Conditions c = {}) {
        std::vector<std::string> out;
        for (auto& i : selectItems(std::move(c))) out.push_back(i->name);
        return out;
    }

    // Declared before the mapper so that it is destroyed after it, when nothing uses the file any
    // more.
    test_support::ScopedTempFolder folder{"orm-test"};
    std::shared_ptr<platform::orm::Mapper> mapper;
};

}  // namespace orm_test
