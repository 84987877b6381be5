/*
 * Drives a LocalDataStore over real SQLite files in a temporary folder and checks both what its
 * callbacks report and what stays on disk. The usual path is open() from the fixture, a call that
 * queues work, then settle() or until() to turn the frame loop until it is done. Results are read
 * back through the store, or after close() over a separate connection. Since answers normally come
 * on a later turn, a local captured by reference records each one. The InExpression tests use no
 * database, only a table's schema and the text built from it.
 */
#include "mobile/service/local/LocalStoreFixture.h"

#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/InExpression.h"
#include "mobile/service/local/LocalTables.h"
#include "platform/orm/SqliteDatabase.h"
#include "support/CapturedDiagnostics.h"

using namespace local_test;
using mobile::service::local::InExpression;
using mobile::service::local::Records;
using platform::Value;
namespace where = platform::orm::where;

namespace {

// Ordering by rowid follows the order in which the tables entered the schema, so a caller can
// compare the order of creation and not just the set of names.
std::vector<std::string> tablesIn(const std::filesystem::path& file) {
    std::vector<std::string> out;
    for (auto& r : query(file, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"))
        out.push_back(r.get("name").toString());
    return out;
}

}  // namespace

TEST_F(LocalStoreTest, WithNoFileAtAllANewDatabaseHoldsOnlyInstallation) {
    store = makeStore();
    std::optional<bool> opened;
    store->createStorage([&](bool ok) { opened = ok; });
    // opened is an optional, so this checks that no answer has come yet, not that the answer was
    // false.
    EXPECT_FALSE(opened) << "answers on a later turn";
    until([&] { return opened.has_value(); });
    EXPECT_EQ(opened, std::optional<bool>(true));
    EXPECT_FALSE(store->didDatabaseExist());
    // Only createStorage() has run, without initialise(), so the file shows what that first step
    // creates by itself.
    close();
    EXPECT_EQ(tablesIn(localFile()), (std::vector<std::string>{"Installation"}));
}

TEST_F(LocalStoreTest, TheSeedIsCopiedOnceAndTheLocalFileUsedAfterwards) {
    open();
    insert({make("Customer", {{"firstName", Value("seeded")}})});
    close();
    std::filesystem::create_directories(seedFile().parent_path());
    // Moving the closed file makes it the seed and also leaves the local path empty, so the next
    // open() can find "seeded" only by way of the seed.
    std::filesystem::rename(localFile(), seedFile());
    open();
    EXPECT_TRUE(store->didDatabaseExist());
    EXPECT_EQ(columnOf("Customer", "firstName"), (std::vector<std::string>{"seeded"}));
    insert({make("Customer", {{"firstName", Value("local")}})});
    close();
    open();
    EXPECT_TRUE(store->didDatabaseExist());
    // Both rows must be there: copying the seed a second time would have overwritten the local
    // file and lost "local".
    EXPECT_EQ(columnOf("Customer", "firstName"), (std::vector<std::string>{"seeded", "local"}));
}

TEST_F(LocalStoreTest, AFileThatIsNotADatabaseIsMovedAsideAndANewOneStarted) {
    // A run of 'z' has no SQLite header, so the file can be opened on disk but not read as a
    // database.
    tmp.write("storage/brisola_database_cache.db", std::string(8192, 'z'));
    test_support::CapturedDiagnostics diags;
    open();
    EXPECT_FALSE(store->didDatabaseExist());
    std::vector<std::string> aside;
    for (auto& e : std::filesystem::directory_iterator(tmp / "storage"))
        if (e.path().extension() == ".aside") aside.push_back(tmp.read(e.path().lexically_relative(tmp.path())));
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0], std::string(8192, 'z')) << "nothing is lost";
    EXPECT_TRUE(diags.anyContains("moved the database aside"));
}

TEST_F(LocalStoreTest, InitialiseCreatesEveryTableInOrderAndKeepsRows) {
    open();
    insert({make("Album", {{"name", Value("kept")}})});
    close();
    EXPECT_EQ(tablesIn(localFile()), mobile::service::local::localTableOrder());
    store = makeStore();
    bool opened = false;
    store->createStorage([&](bool) { opened = true; });
    until([&] { return opened; });
    int calls = 0;
    store->initialise([&] { ++calls; });
    store->initialise([&] { ++calls; });  // a second call does nothing
    until([&] { return calls > 0; });
    // calls is already 1 when the wait above ends. Turning the loop further gives a second
    // callback the chance to arrive, without which the count would prove nothing.
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(columnOf("Album", "name"), (std::vector<std::string>{"kept"}));
}

TEST_F(LocalStoreTest, InitialiseBeforeCreateStorageIsAProgrammingError) {
    store = makeStore();
    try {
        store->initialise([] {});
        // Reached only when initialise() did not throw.
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "A storage needs to be created first by calling createStorage()");
    }
}

TEST_F(LocalStoreTest, AQueryBeforeTheStorageIsOpenAnswersEmptyLater) {
    store = makeStore();
    test_support::CapturedDiagnostics diags;
    std::optional<Records> out;
    store->retrieveRecords(tableNamed("Customer"), [&](Records rs) { out = std::move(rs); });
    EXPECT_FALSE(out);
    until([&] { return out.has_value(); });
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->empty());
    // The caller gets an empty list, just as for a query that finds nothing, so the diagnostic is
    // what tells the failure apart.
    EXPECT_TRUE(diags.anyContains("Local database error: "));
}

// Every stock entity goes with its data version (the retailer's assets too:
// kept without their version, the next download stored them a second time).
TEST_F(LocalStoreTest, EraseStockDataKeepsUserDataAndStoreUnlessAsked) {
    open();
    std::vector<std::string> user = {"Customer", "CustomerPreference", "Album", "AlbumImage", "SavedCartItem",
                                     "SavedCartOptionLkItem", "MutableProperty", "Installation"};
    // One default record goes into each table, so every later count is 1 for a kept table and 0
    // for an erased one.
    for (const auto& name : mobile::service::local::localTableOrder()) store->createRecord(tableNamed(name).create());
    settle();
    std::optional<bool> erased;
    store->eraseStockData(false, [&](bool ok) { erased = ok; });
    until([&] { return erased.has_value(); });
    EXPECT_EQ(erased, std::optional<bool>(true));
    for (const auto& name : mobile::service::local::localTableOrder()) {
        // Store is not in the user list because its fate depends on the argument: it stays after
        // eraseStockData(false) and goes after eraseStockData(true).
        bool kept = std::count(user.begin(), user.end(), name) || name == "Store";
        EXPECT_EQ(read(name).size(), kept ? 1u : 0u) << name;
    }
    erased.reset();
    store->eraseStockData(true, [&](bool ok) { erased = ok; });
    until([&] { return erased.has_value(); });
    EXPECT_TRUE(read("Store").empty());
    EXPECT_EQ(read("Customer").size(), 1u);
}

TEST_F(LocalStoreTest, ResetDataVersionsMarksEveryVersion) {
    open();
    insert({make("DataVersion", {{"versionNumber", Value(5)}, {"lastUpdated", Value(1000)}}),
            make("DataVersion", {{"versionNumber", Value(-9999)}, {"lastUpdated", Value(2000)}})});
    store->resetDataVersions();
    settle();
    // The old version does not matter: 5 and -9999 both become -2, and both dates go back to 0.
    EXPECT_EQ(columnOf("DataVersion", "versionNumber"), (std::vector<std::string>{"-2", "-2"}));
    EXPECT_EQ(columnOf("DataVersion", "lastUpdated"), (std::vector<std::string>{"0", "0"}));
}

TEST_F(LocalStoreTest, EmptyListsIssueNoStatement) {
    open();
    // Work left over from open() has to finish first, or it would be counted among the waiting
    // transactions below.
    settle();
    store->createRecords({});
    store->saveDomainObjects({});
    store->deleteRecords(tableNamed("Customer"), {});
    store->removeCartItems({});
    store->destroyPricesByProductRemoteIds({});
    // Read before the loop turns again, so a transaction queued by one of the five calls above
    // would still be waiting here.
    EXPECT_EQ(store->mapper()->waitingTransactions(), 0u);
    bool answered = false;
    // No until() follows: the callback has to run inside the call itself, and answered turns true
    // only if the list it gets is empty.
    store->retrieveImagesByIds({}, [&](Records rs) { answered = rs.empty(); });
    EXPECT_TRUE(answered) << "answers at once";
}

TEST_F(LocalStoreTest, DeleteRecordsByOneIdOrSeveral) {
    open();
    // The table is new, so the ids run from 1 to 5 and id n holds the name a(n-1). Deleting 2
    // removes a1, deleting 4 and 5 removes a3 and a4, and a0 and a2 remain.
    for (int i = 0; i < 5; ++i) store->createRecord(make("Album", {{"name", Value("a" + std::to_string(i))}}));
    settle();
    store->deleteRecords(tableNamed("Album"), {2});
    store->deleteRecords(tableNamed("Album"), {4, 5});
    settle();
    EXPECT_EQ(columnOf("Album", "name"), (std::vector<std::string>{"a0", "a2"}));
}

TEST_F(LocalStoreTest, SaveDomainObjectInsertsNewAndUpdatesStored) {
    open();
    auto album = make("Album", {{"name", Value("first")}});
    store->saveDomainObject(album);
    settle();
    // The insert writes the new key into the same object. With that key the second save changes
    // the stored row, so one row named "second" is left instead of two rows.
    EXPECT_GT(album->primaryKey(), 0);
    platform::orm::setField(*album, "name", Value("second"));
    store->saveDomainObject(album);
    settle();
    EXPECT_EQ(columnOf("Album", "name"), (std::vector<std::string>{"second"}));
}

// A new record the store cannot take (here: never opened) hears that its
// insert failed, later rather than inside the call, as it would hear a
// completed one; a stored record is only logged.
TEST_F(LocalStoreTest, ANewRecordSavedBeforeTheStoreIsOpenHearsItsInsertFailedLater) {
    store = makeStore();
    auto album = make("Album", {{"name", Value("first")}});
    int failed = 0;
    album->insertFailed().connect([&](platform::orm::Record&) { ++failed; });
    store->saveDomainObject(album);
    EXPECT_EQ(failed, 0);
    until([&] { return failed > 0; });
    EXPECT_EQ(failed, 1);
    // The failed insert gives the record no key.
    EXPECT_EQ(album->primaryKey(), 0);
}

TEST_F(LocalStoreTest, RemoveDeletesTheFileAndCallsBackEvenWhenNeverOpened) {
    // The single byte is no database, which shows that remove() works on the file without having
    // to open it.
    tmp.write("storage/brisola_database_cache.db", "x");
    store = makeStore();
    std::optional<bool> removed;
    store->remove([&](bool ok) { removed = ok; });
    until([&] { return removed.has_value(); });
    EXPECT_EQ(removed, std::optional<bool>(true));
    EXPECT_FALSE(std::filesystem::exists(localFile()));
}

TEST_F(LocalStoreTest, TransactionsOfTheStoreFollowPriority) {
    open();
    std::vector<std::string> order;
    for (auto [priority, name] : {std::pair{-500, "low"}, {0, "mid"}, {500, "high"}}) {
        // The transactions are queued lowest first and nothing turns the loop until settle(), so
        // all three compete: 500 completes before 0, and 0 before -500.
        store->begin(priority);
        store->createRecord(make("Album", {{"name", Value(name)}}));
        // n is a copy because the callback runs after the loop variables are gone; order outlives
        // settle() and can be held by reference.
        store->commit([&order, n = std::string(name)](bool) { order.push_back(n); });
    }
    settle();
    EXPECT_EQ(order, (std::vector<std::string>{"high", "mid", "low"}));
}

// --- InExpression -----------------------------------------------------------------

TEST(InExpressionTest, WritesEachValueByItsOwnKind) {
    const auto& schema = tableNamed("Album");
    // build() refuses a null statement, so one is passed although its text does not show up in the
    // expected results.
    std::string statement = "SELECT";
    EXPECT_EQ(InExpression("id", {Value(4), Value(7), Value(9)}).build(&schema, &statement), "`id` IN(4,7,9)");
    // Texts are put in single quotes and a quote inside is doubled, so it's is written as 'it''s'.
    EXPECT_EQ(InExpression("projectId", {Value("a"), Value("it's")}).build(&schema, &statement),
              "`projectId` IN('a','it''s')");
    // A text after a number is still a quoted text: it cannot change the statement.
    EXPECT_EQ(InExpression("id", {Value(1), Value("1) OR (1=1")}).build(&schema, &statement),
              "`id` IN(1,'1) OR (1=1')");
}

TEST(InExpressionTest, RefusesMissingParts) {
    const auto& schema = tableNamed("Album");
    std::string statement;
    std::vector<Value> some{Value(1)}, none;
    std::string key = "id", empty;
    // Turns the outcome into a text, so a call that throws nothing fails the comparison with "no
    // error". An exception of another type is not caught here and fails the test.
    auto message = [](auto fn) {
        try {
            fn();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { InExpression(nullptr, &some); }), "Key can not be null");
    EXPECT_EQ(message([&] { InExpression(&empty, &some); }), "Key can not be empty");
    EXPECT_EQ(message([&] { InExpression(&key, &none); }), "Values can not be null or empty");
    EXPECT_EQ(message([&] { InExpression(&key, nullptr); }), "Values can not be null or empty");
    // Key and values are checked when the expression is constructed, schema and statement only in
    // build(), so these two cases need a valid expression first.
    EXPECT_EQ(message([&] { InExpression(key, some).build(nullptr, &statement); }), "Schema can not be null");
    EXPECT_EQ(message([&] { InExpression(key, some).build(&schema, nullptr); }), "Statement can not be null");
}

namespace {

class DebuggerProperties : public mobile::service::local::ApplicationPropertiesImpl {
public:
    bool isDebugger() const override { return true; }
};

}  // namespace

TEST_F(LocalStoreTest, DatabaseErrorsAreLoggedAndInADebuggingRuntimeRaisedOnTheNextTurn) {
    // makeStore() passes no application properties, so the store is built by hand here to hand it
    // the debugger answer.
    store = std::make_unique<mobile::service::local::LocalDataStore>(
        mobile::service::local::LocalDataStore::Files{localFile(), seedFile()}, allTables(),
        std::make_shared<DebuggerProperties>(), relations);
    bool opened = false, ready = false;
    store->createStorage([&](bool) { opened = true; });
    until([&] { return opened; });
    store->initialise([&] { ready = true; });
    until([&] { return ready; });
    // Capturing starts after the store is ready, so the messages belong to the failing statement
    // and not to the opening.
    test_support::CapturedDiagnostics diags;
    std::optional<bool> result;
    store->begin();
    store->executeRawSql("SELECT * FROM NoSuchTable");
    store->commit([&](bool ok) { result = ok; });
    until([&] { return result.has_value(); });
    // The error is raised one turn after the callback, so the loop has to turn once more before
    // the messages are examined.
    platform::FrameLoop::main().turn(false);
    EXPECT_EQ(result, std::optional<bool>(false));
    bool logged = false, raised = false;
    for (const auto& m : diags.messages) {
        logged |= m.tag == "LocalDataStore" && m.text.find("no such table") != std::string::npos;
        // The raised error is recognised by its FrameLoop tag, the logged one above by the store's
        // own tag.
        raised |= m.tag == "FrameLoop" && m.text.find("Local database error: ") != std::string::npos;
    }
    EXPECT_TRUE(logged) << diags.all();
    EXPECT_TRUE(raised) << diags.all();
}

// Something that waits on a read of the store it owns: when it is destroyed
// the store goes with it and must not answer into the half-destroyed owner.
TEST_F(LocalStoreTest, AStoreDestroyedWithAReadWaitingAnswersNobody) {
    open();
    insert({make("Customer", {{"firstName", Value("waiting")}})});
    struct Owner {
        std::unique_ptr<mobile::service::local::LocalDataStore> store;
    };
    bool answered = false;
    {
        // Takes the store out of the fixture, whose pointer is then null, so close() in TearDown()
        // has nothing to do. The loop is not turned before the block ends, so the read is still
        // waiting when the owner is destroyed. answered is declared outside the block to outlive
        // both.
        Owner owner{std::move(store)};
        owner.store->retrieveRecords(tableNamed("Customer"), [&answered](Records) { answered = true; });
    }
    EXPECT_FALSE(answered) << "a read still waiting when its store is destroyed is dropped";
}
