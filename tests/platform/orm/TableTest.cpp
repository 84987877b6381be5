/*
 * Checks how records map to table columns without opening a database. The fixture records declare
 * their columns through a chained Table builder, and the tests then read and write members through
 * the Column objects it yields, with Value as the common currency. A record reaches its table
 * through tableInfo(), which returns the same static object as table(). Saving is observed through
 * FakeStore, which has to be attached to a record before update() can reach it.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/orm/Record.h"

using platform::Value;
using namespace platform::orm;

namespace {

// Declares no table of its own, so Sample has to register these inherited members itself.
// remoteId_ is private and has no member pointer to offer, which is why Sample maps it with a
// getter and setter pair.
class BaseRecord : public Record {
public:
    std::int32_t id = 0;
    std::int32_t remoteId() const { return remoteId_; }
    void setRemoteId(std::int32_t v) { remoteId_ = v; }

private:
    std::int32_t remoteId_ = 0;
};

class Sample : public BaseRecord {
public:
    std::string name = "initial";
    double price = 1.5;
    bool active = false;
    std::optional<std::string> note;
    int notAColumn = 7;

    static const Table<Sample>& table() {
        // Built once, on the first call, and returned by reference, so a Column taken from it
        // stays valid for the whole run. The order of these calls is the order columns() reports.
        static const auto t = Table<Sample>("Sample")
                                  .key("id", &Sample::id)
                                  .property("remoteId", &Sample::remoteId, &Sample::setRemoteId)
                                  .column("name", &Sample::name)
                                  .column("price", &Sample::price)
                                  .column("active", &Sample::active)
                                  .column("note", &Sample::note);
        return t;
    }
    const TableInfo& tableInfo() const override { return table(); }
};

class Other : public Record {
public:
    std::int32_t id = 0;
    static const Table<Other>& table() {
        static const auto t = Table<Other>("Other").key("id", &Other::id);
        return t;
    }
    const TableInfo& tableInfo() const override { return table(); }
};

class FakeStore : public RecordStore {
public:
    std::vector<std::shared_ptr<Record>> written;
    // Keeps the pointer itself, so a test can check which object was saved and not just that
    // something was.
    void updateRecord(const std::shared_ptr<Record>& r) override { written.push_back(r); }
};

}  // namespace

TEST(RecordTable, ColumnsInDeclarationOrderWithInheritedProperty) {
    std::vector<std::string> names;
    std::vector<ColumnType> types;
    for (const auto& c : Sample::table().columns()) {
        names.push_back(c.name);
        types.push_back(c.type);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"id", "remoteId", "name", "price", "active", "note"}));
    // The type follows from the C++ member: the optional string is Text just like the plain one.
    EXPECT_EQ(types, (std::vector<ColumnType>{ColumnType::Integer, ColumnType::Integer, ColumnType::Text,
                                               ColumnType::Real, ColumnType::Boolean, ColumnType::Text}));
    EXPECT_EQ(Sample::table().primaryKey().name, "id");
}

TEST(RecordTable, RowValuesRoundTripIntoAFreshObject) {
    Sample s;
    s.id = 4;
    s.setRemoteId(77);
    s.name = "Matte";
    s.price = std::numeric_limits<double>::quiet_NaN();
    s.active = true;
    auto fresh = Sample::table().create();
    // note is left unset on purpose, so the copy also carries an empty optional through Value.
    for (const auto& c : Sample::table().columns()) c.write(*fresh, c.read(s));
    auto& back = static_cast<Sample&>(*fresh);
    EXPECT_EQ(back.id, 4);
    EXPECT_EQ(back.remoteId(), 77);
    EXPECT_EQ(back.name, "Matte");
    // NaN compares unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(back.price));
    EXPECT_TRUE(back.active);
    EXPECT_FALSE(back.note.has_value());
    EXPECT_EQ(back.notAColumn, 7);  // not a column: stays at its initial value
}

TEST(RecordTable, NullAndOutOfRangeStoredValuesReadAsDefaults) {
    Sample s;
    const auto& t = Sample::table();
    // Sample starts with price 1.5 and name "initial", so the NaN and empty string expected below
    // show that null overwrites a member and does not leave it as it was.
    t.find("price")->write(s, Value::null());
    t.find("name")->write(s, Value::null());
    t.find("id")->write(s, Value(1e20));
    t.find("active")->write(s, Value(0));
    EXPECT_TRUE(std::isnan(s.price));
    EXPECT_EQ(s.name, "");
    EXPECT_EQ(s.id, 0);
    EXPECT_FALSE(s.active);
    t.find("id")->write(s, Value(std::int64_t{1} << 40));
    EXPECT_EQ(s.id, 0);
}

TEST(RecordTable, DeclaringAColumnTwiceOrTwoKeysIsRefused) {
    EXPECT_THROW(Table<Sample>("Bad").column("name", &Sample::name).column("name", &Sample::name),
                 std::logic_error);
    // The two names differ, so it is the second key that is refused here, not a repeated name.
    EXPECT_THROW(Table<Sample>("Bad").key("id", &Sample::id).key("other", &Sample::id), std::logic_error);
    // The message is checked as well as the type, hence the try block; FAIL() is reached only when
    // nothing is thrown.
    try {
        (void)Table<Other>("Keyless").primaryKey();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "table Keyless declares no primary key");
    }
}

TEST(RecordTable, UpdateWritesThroughTheStoreOnlyForAStoredRow) {
    auto store = std::make_shared<FakeStore>();
    auto s = std::make_shared<Sample>();
    s->attachTo(store);
    s->update();  // id 0: nothing to write
    EXPECT_TRUE(store->written.empty());
    s->id = 3;
    s->update();
    // ASSERT stops the test here if nothing was written, before the next line indexes the vector.
    ASSERT_EQ(store->written.size(), 1u);
    EXPECT_EQ(store->written[0].get(), s.get());
}

TEST(RecordTable, TakingTheRowOfAStoredRecordTakesKeyAndStore) {
    auto store = std::make_shared<FakeStore>();
    auto stored = std::make_shared<Sample>();
    stored->id = 9;
    stored->attachTo(store);
    auto fresh = std::make_shared<Sample>();
    fresh->takeRowOf(*stored);
    EXPECT_EQ(fresh->id, 9);
    // fresh was never attached itself, so this save can reach the store only because takeRowOf
    // brought the store along with the key.
    fresh->update();
    ASSERT_EQ(store->written.size(), 1u);
    EXPECT_EQ(store->written[0].get(), fresh.get());
    Other other;
    EXPECT_THROW(other.takeRowOf(*stored), std::logic_error);
}

TEST(RecordTable, CompletionSignalsReachListeners) {
    Sample s;
    int inserted = 0, updated = 0;
    // Adds 1 only when the signal passes this very record, so the totals check the argument as
    // well as the number of calls.
    s.insertCompleted().connect([&](Record& r) { inserted += (&r == &s); });
    s.updateCompleted().connect([&](Record& r) { updated += (&r == &s); });
    s.notifyInsertCompleted();
    s.notifyUpdateCompleted();
    s.notifyUpdateCompleted();
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(updated, 2);
}

// The key read and set directly agrees with the column read and written as a
// value: a key that does not fit the member is written as 0.
TEST(RecordTable, TheKeyReadsAndSetsAsItsColumnDoes) {
    Sample s;
    const Column& key = Sample::table().primaryKey();
    // Covers both ends of the 32-bit range and the first value past each: 2147483647 is kept,
    // while 2147483648 and -2147483649 become 0.
    for (std::int64_t k : {std::int64_t(0), std::int64_t(42), std::int64_t(-7), std::int64_t(2147483647),
                           std::int64_t(2147483648), std::int64_t(-2147483649), std::int64_t(1) << 40}) {
        s.setPrimaryKey(k);
        // viaValue is new for each key, whereas s keeps the previous one: when 2147483648 comes
        // up, s.id still holds 2147483647 and must really be reset to 0.
        Sample viaValue;
        key.write(viaValue, Value(k));
        EXPECT_EQ(s.id, viaValue.id) << k;
        EXPECT_EQ(s.primaryKey(), key.read(s).toInt64()) << k;
        EXPECT_EQ(s.primaryKey(), k >= INT32_MIN && k <= INT32_MAX ? k : 0) << k;
    }
}
