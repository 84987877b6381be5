/*
 * Exercises the mapper on real SQLite files, from single inserts to prioritised transactions,
 * rollback and changes of table layout. A call on the mapper only queues work; the statements run
 * and the callbacks fire while the loop turns, so tests queue, drain and then check. Calls made
 * between begin and commit form one transaction, and a call made outside them is queued on its
 * own. Results are read back through the mapper, as records or as raw rows, so later checks also
 * depend on reading being right.
 */
#include "platform/orm/OrmFixture.h"


using namespace platform::orm;
using orm_test::Item;
using orm_test::MapperTest;
using platform::Value;

namespace {

// Reads the layout over a second connection to the file, so it shows what is really stored and not
// what the mapper believes. The table name goes into the statement unquoted, so pass plain names
// only.
std::vector<std::string> tableColumns(const std::filesystem::path& file, const std::string& table) {
    SqliteDatabase db;
    DatabaseError e;
    EXPECT_TRUE(db.open(file, &e));
    std::vector<Row> rows;
    db.run("PRAGMA table_info(" + table + ")", {}, &rows, &e);
    std::vector<std::string> out;
    for (auto& r : rows) out.push_back(r.get("name").toString());
    return out;
}

}  // namespace

TEST_F(MapperTest, InsertSetsTheKeyAndNotifiesOnALaterTurn) {
    auto item = Item::make(7, "seven");
    int notified = 0;
    item->insertCompleted().connect([&](Record& r) {
        ++notified;
        EXPECT_GT(r.primaryKey(), 0);
    });
    mapper->insert(item);
    // Right after the call the insert is only queued: the key is still 0 and no one has been told.
    // Both change during the drain, and the first row of a fresh table gets key 1.
    EXPECT_EQ(item->id, 0);
    EXPECT_EQ(notified, 0);
    drain();
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(item->id, 1);
}

TEST_F(MapperTest, ValuesRoundTripByKind) {
    auto item = Item::make(3, "it's \"quoted\"");
    item->price = 2.25;
    item->active = true;
    item->note = "n";
    item->createdAt = common::util::date::Date(1700000000123.0);
    // This item leaves price and note unset, to show that missing values come back as missing and
    // not as 0 or an empty text.
    auto never = Item::make(4, "never");
    never->createdAt = common::util::date::Date(0);
    mapper->insert(item);
    mapper->insert(never);
    drain();
    auto rows = selectItems();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->name, "it's \"quoted\"");
    EXPECT_DOUBLE_EQ(rows[0]->price, 2.25);
    EXPECT_TRUE(rows[0]->active);
    EXPECT_EQ(rows[0]->note, std::optional<std::string>("n"));
    EXPECT_EQ(rows[0]->createdAt.time(), 1700000000123.0);
    EXPECT_TRUE(std::isnan(rows[1]->price)) << "an unset number stays unset";
    EXPECT_FALSE(rows[1]->note.has_value());
    EXPECT_EQ(rows[1]->createdAt.time(), 0.0) << "the never date round-trips";
}

TEST_F(MapperTest, BooleansAreStoredAsZeroAndOne) {
    auto a = Item::make(1, "a");
    a->active = true;
    mapper->insert(a);
    mapper->insert(Item::make(2, "b"));
    std::optional<std::vector<Row>> rows;
    // Queued after both inserts with the same priority, so it runs after them and sees their rows.
    mapper->raw("SELECT active FROM Item ORDER BY id", [&](auto r) { rows = std::move(r); });
    drain();
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0].get("active").asInteger(), 1);
    EXPECT_EQ((*rows)[1].get("active").asInteger(), 0);
}

TEST_F(MapperTest, ConditionsSelectOrderAndLimit) {
    for (int i = 1; i <= 5; ++i) {
        auto it = Item::make(i, "n" + std::to_string(i));
        // Odd numbers are active, so n1, n3 and n5 match the first query below.
        it->active = i % 2 == 1;
        mapper->insert(it);
    }
    drain();
    EXPECT_EQ(names({where::eq("active", true)}), (std::vector<std::string>{"n1", "n3", "n5"}));
    // Conditions are joined by AND unless told otherwise: the active rows 1, 3 and 5 without 3
    // leave n1 and n5.
    EXPECT_EQ(names({where::ne("remoteId", 3), where::eq("active", true)}), (std::vector<std::string>{"n1", "n5"}));
    EXPECT_EQ(names({where::desc("remoteId"), where::limit(2)}), (std::vector<std::string>{"n5", "n4"}));
    // AND binds before OR: remoteId = 2 OR (active AND remoteId = 5)
    EXPECT_EQ(names({where::eq("remoteId", 2), where::eq("active", true, Join::Or), where::eq("remoteId", 5)}),
              (std::vector<std::string>{"n2", "n5"}));
}

TEST_F(MapperTest, AValueCannotChangeTheStatement) {
    mapper->insert(Item::make(1, "a"));
    mapper->insert(Item::make(2, "b"));
    drain();
    // Spliced in as text, this value would make the condition true for every row. As a bound value
    // it is merely a name that no row has.
    EXPECT_TRUE(names({where::eq("name", "a' OR '1'='1")}).empty());
    // The same for a delete: as text it would empty the table, so the two rows left at the end are
    // the proof.
    mapper->remove(Item::table(), {where::eq("name", "x' OR 1=1 --")});
    drain();
    EXPECT_EQ(names().size(), 2u);
}

// A record name is spliced into statements only quoted: a backtick in it is
// doubled, so the name stays one name.
class OddlyNamed : public Record {
public:
    std::int32_t id = 0;
    std::int32_t size = 0;
    static const Table<OddlyNamed>& table() {
        static const auto t = Table<OddlyNamed>("Odd`Table").key("id", &OddlyNamed::id).column("size`mm", &OddlyNamed::size);
        return t;
    }
    const TableInfo& tableInfo() const override { return table(); }
};

TEST_F(MapperTest, ANameWithABacktickStaysOneName) {
    // The inner backtick is doubled and one is put at each end.
    EXPECT_EQ(quoted("size`mm"), "`size``mm`");
    mapper->createTable(OddlyNamed::table());
    // Two rows with different sizes, so that a count of exactly 1 shows the condition really
    // compares the column.
    for (int size : {10, 20}) {
        auto row = std::make_shared<OddlyNamed>();
        row->size = size;
        mapper->insert(row);
    }
    drain();
    std::optional<std::size_t> found;
    mapper->selectChecked(OddlyNamed::table(), {where::eq("size`mm", 20)},
                          [&](std::optional<std::vector<RecordPtr>> rows) {
                              // After a failed statement found stays empty, which the check below
                              // tells apart from a count of 0.
                              if (rows) found = rows->size();
                          });
    drain();
    EXPECT_EQ(found, std::optional<std::size_t>(1));
}

TEST_F(MapperTest, UpdateWritesTheRowAndNotifies) {
    auto item = Item::make(1, "before");
    mapper->insert(item);
    drain();
    int updated = 0;
    item->updateCompleted().connect([&](Record&) { ++updated; });
    item->name = "after";
    item->update();  // through the record's store link
    drain();
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"after"}));
    // A record that came from a select can also update itself, just like one that was inserted.
    auto read = selectItems()[0];
    read->name = "again";
    read->update();
    drain();
    EXPECT_EQ(names(), (std::vector<std::string>{"again"}));
}

TEST_F(MapperTest, HigherPriorityRunsFirstAndEqualPrioritiesInTheOrderBegun) {
    std::vector<std::string> order;
    // Queues one complete transaction that inserts a row. Its name is noted when it completes,
    // with "!" added if it failed, so a failure shows up in the compared list.
    auto commitAs = [&](int priority, std::string name) {
        mapper->begin(priority);
        mapper->insert(Item::make(0, name));
        mapper->commit([&order, name](bool ok) { order.push_back(name + (ok ? "" : "!")); });
    };
    commitAs(-500, "low1");
    commitAs(0, "mid1");
    commitAs(-500, "low2");
    commitAs(500, "high");
    commitAs(0, "mid2");
    EXPECT_TRUE(order.empty()) << "nothing completes during the call";
    drain();
    // The one with 500 goes first, then the two with 0, then the two with -500. Within a priority
    // the order of begin holds, so mid1 precedes mid2 although other work was begun between them.
    EXPECT_EQ(order, (std::vector<std::string>{"high", "mid1", "mid2", "low1", "low2"}));
    // The rows were stored in the same order, so the statements themselves followed the priorities
    // and not just the callbacks.
    EXPECT_EQ(names(), (std::vector<std::string>{"high", "mid1", "mid2", "low1", "low2"}));
}

TEST_F(MapperTest, AReleasedTransactionNeverRunsNorCallsBack) {
    auto token = mapper->begin(-500);
    mapper->insert(Item::make(1, "dropped"));
    bool called = false;
    mapper->commit([&](bool) { called = true; });
    mapper->begin();
    mapper->insert(Item::make(2, "kept"));
    mapper->commit();
    // The transaction is already committed but has not run, as the loop has not turned. Releasing
    // it takes it out of the queue without an answer, while the one begun after it still goes
    // through.
    mapper->release(token);
    drain();
    EXPECT_FALSE(called);
    EXPECT_EQ(names(), (std::vector<std::string>{"kept"}));
}

TEST_F(MapperTest, AFailedStatementRollsBackTheWholeTransaction) {
    auto first = Item::make(1, "first");
    auto clash = Item::make(2, "clash");
    mapper->insert(first);
    drain();
    clash->id = first->id;  // the same key: the insert fails
    auto fresh = Item::make(3, "fresh");
    std::optional<bool> result;
    bool otherNotified = false;
    fresh->insertCompleted().connect([&](Record&) { otherNotified = true; });
    mapper->begin();
    // This insert comes before the one that clashes, so there is finished work to undo when the
    // second one fails. Its key must go back to 0 and its listeners must hear nothing.
    mapper->insert(fresh);
    mapper->insert(clash);
    mapper->commit([&](bool ok) { result = ok; });
    drain();
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_FALSE(otherNotified);
    EXPECT_EQ(fresh->id, 0) << "a rolled-back insert leaves no key behind";
    EXPECT_EQ(names(), (std::vector<std::string>{"first"}));
}

TEST_F(MapperTest, ToleratedRawFailureReachesItsHandlerAndTheTransactionCommits) {
    std::string failure;
    std::optional<bool> result;
    // The second argument lets the transaction go on after a failed raw statement. Without it, a
    // failure undoes everything, as in the test above.
    mapper->begin(0, true);
    // The column exists already, so SQLite is certain to refuse this.
    mapper->raw("ALTER TABLE Item ADD COLUMN name TEXT", {}, [&](const DatabaseError& e) { failure = e.message; });
    mapper->insert(Item::make(1, "still"));
    mapper->commit([&](bool ok) { result = ok; });
    drain();
    EXPECT_NE(failure.find("duplicate column"), std::string::npos) << failure;
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_EQ(names(), (std::vector<std::string>{"still"}));
}

TEST_F(MapperTest, RawAnswersNullWithoutRows) {
    bool called = false;
    // Starts out holding an empty list, so finding no value afterwards proves that the callback
    // delivered one without rows.
    std::optional<std::vector<Row>> rows{std::vector<Row>{}};
    mapper->raw("DELETE FROM Item", [&](auto r) {
        called = true;
        rows = std::move(r);
    });
    drain();
    EXPECT_TRUE(called);
    EXPECT_FALSE(rows.has_value());
}

TEST_F(MapperTest, PreparedStatementBindsNamedParametersFromFields) {
    mapper->insert(Item::make(1, "a"));
    drain();
    // Each pair names a parameter and the field that fills it: :n takes newName and :r takes rid.
    // The quote and the DROP inside the new name must end up in the row as plain text.
    PreparedStatement st{"UPDATE Item SET name = :n WHERE remoteId = :r", {{":n", "newName"}, {":r", "rid"}}};
    mapper->prepared(st, Value::object({{"newName", Value("b'; DROP TABLE Item; --")}, {"rid", Value(1)}}));
    drain();
    EXPECT_EQ(names(), (std::vector<std::string>{"b'; DROP TABLE Item; --"}));
}

TEST_F(MapperTest, CreateTableKeepsRowsAndAddsMissingColumns) {
    mapper->raw("DROP TABLE Item");
    // An older layout with only two of the record's seven columns, holding one row that must
    // survive.
    mapper->raw("CREATE TABLE Item (id INTEGER PRIMARY KEY, name TEXT)");
    mapper->raw("INSERT INTO Item (name) VALUES ('old')");
    drain();
    bool done = false;
    mapper->createTable(Item::table(), [&](bool ok) { done = ok; });
    drain();
    EXPECT_TRUE(done);
    // The existing columns stay where they are and the missing ones follow in the order the record
    // declares them. That is why name comes before remoteId here.
    EXPECT_EQ(tableColumns(file(), "Item"),
              (std::vector<std::string>{"id", "name", "remoteId", "price", "active", "note", "createdAt"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"old"}));
}

TEST_F(MapperTest, UnsetValuesIntoNotNullColumnsWithoutDefaultDoNotFailTheInsert) {
    mapper->raw("DROP TABLE Item");
    mapper->raw(
        "CREATE TABLE Item (id INTEGER PRIMARY KEY, remoteId INTEGER NOT NULL, name TEXT NOT NULL, price REAL NOT "
        "NULL, active BOOLEAN NOT NULL, note TEXT NOT NULL, createdAt DATE NOT NULL)");
    drain();
    auto item = Item::make(1, "x");  // price NaN, note absent
    std::optional<bool> result;
    mapper->begin();
    mapper->insert(item);
    mapper->commit([&](bool ok) { result = ok; });
    drain();
    EXPECT_EQ(result, std::optional<bool>(true));
    auto rows = selectItems();
    ASSERT_EQ(rows.size(), 1u);
    // The absent note became an empty text because this column takes no null. In a column that
    // allows null it stays absent, as the round-trip test shows.
    EXPECT_EQ(rows[0]->note, std::optional<std::string>(""));
}

TEST_F(MapperTest, StoredColumnsTheRecordLacksGetAValueWhenTheyTakeNoNull) {
    mapper->raw("DROP TABLE Item");
    mapper->raw(
        "CREATE TABLE Item (id INTEGER PRIMARY KEY, remoteId INTEGER, name TEXT, price REAL, active BOOLEAN, note "
        "TEXT, createdAt DATE, legacyText TEXT NOT NULL, legacyNumber INTEGER NOT NULL, kept TEXT NOT NULL DEFAULT 'd')");
    drain();
    mapper->insert(Item::make(1, "x"));
    drain();
    std::optional<std::vector<Row>> rows;
    mapper->raw("SELECT legacyText, legacyNumber, kept FROM Item", [&](auto r) { rows = std::move(r); });
    drain();
    ASSERT_TRUE(rows);
    // The record knows nothing of these columns, so the insert has to supply an empty text and a
    // 0. A column with its own default, such as kept, must get that default instead.
    EXPECT_EQ((*rows)[0].get("legacyText").toString(), "");
    EXPECT_EQ((*rows)[0].get("legacyNumber").asInteger(), 0);
    EXPECT_EQ((*rows)[0].get("kept").toString(), "d");
}

TEST_F(MapperTest, StatementsAreCachedAndReused) {
    for (int i = 0; i < 50; ++i) mapper->insert(Item::make(i, "n"));
    drain();
    // The count itself does not matter, only that fifty more inserts of the same form leave it
    // unchanged.
    std::size_t afterInserts = mapper->database().cachedStatements();
    for (int i = 0; i < 50; ++i) mapper->insert(Item::make(i, "n"));
    drain();
    EXPECT_EQ(mapper->database().cachedStatements(), afterInserts);
}

TEST_F(MapperTest, CloseAnswersWaitingWorkWithFailure) {
    std::optional<bool> committed;
    bool answered = false;
    // A value no answer would give, so the 0 below must have come from the callback.
    std::size_t count = 99;
    mapper->begin();
    mapper->select(Item::table(), {}, [&](auto rs) {
        answered = true;
        count = rs.size();
    });
    mapper->commit([&](bool ok) { committed = ok; });
    // Nothing is drained in this test: both answers have to arrive during the close itself.
    // TearDown closes the mapper again, so a second close must be harmless too.
    mapper->close();
    EXPECT_TRUE(answered);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(committed, std::optional<bool>(false));
}

TEST_F(MapperTest, ACheckedSelectTellsAFailedStatementFromNoRows) {
    std::vector<std::optional<std::size_t>> answers;
    // Keeps a failure as an empty optional and a success as its row count, so the two runs read as
    // 0 and nothing.
    auto record = [&](std::optional<std::vector<RecordPtr>> rs) {
        answers.push_back(rs ? std::optional(rs->size()) : std::nullopt);
    };
    mapper->selectChecked(Item::table(), {}, record);
    drain();
    mapper->raw("DROP TABLE Item");
    // The drop was queued first at the same priority, so the table is gone when this select runs.
    mapper->selectChecked(Item::table(), {}, record);
    std::optional<std::size_t> plain = 99;
    mapper->select(Item::table(), {}, [&](auto rs) { plain = rs.size(); });
    drain();
    EXPECT_EQ(answers, (std::vector<std::optional<std::size_t>>{0u, std::nullopt}));
    EXPECT_EQ(plain, std::optional<std::size_t>(0u)) << "the plain select still answers an empty list";
}

TEST(MapperOpen, AFileThatIsNotADatabaseIsRefused) {
    test_support::ScopedTempFolder folder;
    // The content matters: SQLite accepts an empty file as a new database, but not one filled with
    // other bytes.
    auto path = folder.write("bad.db", std::string(4096, 'x'));
    auto mapper = Mapper::create();
    DatabaseError error;
    EXPECT_FALSE(mapper->open(path, &error));
    EXPECT_FALSE(error.message.empty());
}

TEST(MapperBegin, BeginWhileOpenIsAProgrammingError) {
    auto mapper = Mapper::create();
    mapper->begin();
    try {
        mapper->begin();
        // Reached only if the second begin did not throw. An exception of another type is not
        // caught here and fails the test as well.
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "a transaction is already open");
    }
}

// Each transaction of a chain is committed by the one before it; under the
// running loop the next one runs at the next turn, without a sleep between.
TEST(MapperPacing, AChainOfTransactionsRunsInTheRunningLoopWithoutASleep) {
    platform::FrameLoop loop;
    test_support::ScopedTempFolder folder{"brisola-mapper-pacing"};
    // The mapper works on this test's own loop and not on the main one, so the loop's sleep count
    // reflects this chain alone.
    auto mapper = Mapper::create(loop);
    DatabaseError e;
    ASSERT_TRUE(mapper->open(folder.path() / "chain.db", &e)) << e.details();
    int done = 0;
    // The function refers to itself by reference, so it must outlive the running loop. Each
    // callback queues the following transaction only after its own has completed.
    std::function<void()> next = [&] {
        mapper->createTable(orm_test::Item::table(), [&](bool) {
            // The first call starts transaction 1 and each completion below 43 starts one more, so
            // exactly 43 run before the loop is told to quit.
            if (++done == 43)
                loop.quit();
            else
                next();
        });
    };
    next();
    loop.run();
    EXPECT_EQ(done, 43);
    // A pause between two transactions would be counted here.
    EXPECT_EQ(loop.sleeps(), 0u);
    mapper->close();
}

// A record shared by two others is queued for insertion twice before either
// insert ran (once inside one transaction, once in a later one): it goes in
// once and tells of it once; the rest of the work is not refused.
// A second record class, for transactions that write two tables.
class Tag : public Record {
public:
    std::int32_t id = 0;
    std::string label;
    static const platform::orm::Table<Tag>& table() {
        static const auto t = platform::orm::Table<Tag>("Tag").key("id", &Tag::id).column("label", &Tag::label);
        return t;
    }
    const platform::orm::TableInfo& tableInfo() const override { return table(); }
};

TEST_F(MapperTest, RowsOfTwoTablesWithAStepBetweenThemInOneTransactionAreAllStored) {
    mapper->createTable(Tag::table());
    drain();
    auto tag = [](std::string label) {
        auto t = std::make_shared<Tag>();
        t->label = std::move(label);
        return t;
    };
    // The tables alternate, so each insert needs a different statement from the one before it.
    std::vector<RecordPtr> records{Item::make(1, "a"), tag("t1"), Item::make(2, "b")};
    std::optional<bool> committed;
    mapper->begin();
    for (auto& r : records) mapper->insert(r);
    // A step that makes the mapper forget the item table's statements, then more rows of both tables.
    mapper->createTable(Item::table());
    // The new rows are added to the list as well, so the key check below covers those queued
    // before and after the step.
    for (auto& r : std::vector<RecordPtr>{Item::make(3, "c"), tag("t2")}) {
        records.push_back(r);
        mapper->insert(r);
    }
    mapper->commit([&](bool ok) { committed = ok; });
    drain();
    EXPECT_EQ(committed, std::optional<bool>(true));
    // Every record must have received its key, whichever side of the step it was queued on.
    for (const auto& r : records) EXPECT_GT(r->primaryKey(), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
    std::optional<std::vector<Row>> tags;
    mapper->raw("SELECT label FROM Tag ORDER BY id", [&](auto rows) { tags = std::move(rows); });
    drain();
    ASSERT_TRUE(tags);
    ASSERT_EQ(tags->size(), 2u);
    EXPECT_EQ((*tags)[0].get("label").toString(), "t1");
    EXPECT_EQ((*tags)[1].get("label").toString(), "t2");
}

TEST_F(MapperTest, ARecordQueuedTwiceWithoutAKeyIsInsertedOnce) {
    for (bool oneTransaction : {true, false}) {
        SCOPED_TRACE(oneTransaction ? "one transaction" : "two transactions");
        auto shared = Item::make(5, "shared");
        auto other = Item::make(6, "other");
        int notified = 0;
        shared->insertCompleted().connect([&](Record&) { ++notified; });
        std::vector<bool> committed;
        mapper->begin();
        mapper->insert(shared);
        // In the second pass the two inserts of the shared record fall into separate transactions.
        // Both are still queued before the loop turns, so the record has no key either time.
        if (!oneTransaction) {
            mapper->commit([&](bool ok) { committed.push_back(ok); });
            mapper->begin();
        }
        mapper->insert(shared);
        mapper->insert(other);
        mapper->commit([&](bool ok) { committed.push_back(ok); });
        drain();
        // One commit answers in the first pass and two in the second, all with success: the
        // repeated insert must not fail its transaction.
        EXPECT_EQ(committed, std::vector<bool>(oneTransaction ? 1 : 2, true));
        EXPECT_EQ(notified, 1);
        EXPECT_GT(other->id, 0);
        std::size_t rows = 0;
        mapper->select(Item::table(), {}, [&](auto rs) { rows = rs.size(); });
        drain();
        // Both passes use the same table and each adds two rows, shared and other. That makes 2,
        // then 4; a doubled insert would already give 3 in the first pass.
        EXPECT_EQ(rows, oneTransaction ? 2u : 4u);
    }
}
