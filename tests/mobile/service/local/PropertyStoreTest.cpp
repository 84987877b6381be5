/*
 * Checks how properties keyed by entity and attribute are held in memory and kept in step with the
 * MutableProperty table, and how the app-mode settings are built on them. A set changes the value
 * in memory at once and queues the write, so reads may follow directly while checks of the table
 * come after settle(). Loading merges stored rows with values set earlier. The app-mode tests add
 * a helper that reads its settings from the same property store and passes them to the
 * application's properties.
 */
#include "mobile/service/local/LocalStoreFixture.h"

#include "mobile/service/local/AppModeSettingsHelper.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/MutablePropertyStoreImpl.h"
#include "support/CapturedDiagnostics.h"
#include "support/SqlOnFile.h"

using namespace local_test;
using mobile::service::local::AppModeSettingsHelper;
using mobile::service::local::ApplicationPropertiesImpl;
using mobile::service::local::MutablePropertyStoreImpl;
using platform::Value;

namespace {

// A store sharing the database fixture's store without owning it.
std::shared_ptr<mobile::service::local::LocalPersistence> borrow(mobile::service::local::LocalDataStore& s) {
    // The empty deleter leaves ownership with the fixture. The pointer must not be used once that
    // store has been closed or replaced.
    return std::shared_ptr<mobile::service::local::LocalPersistence>(&s, [](auto*) {});
}

class PropertyStoreTest : public LocalStoreTest {
protected:
    // The property store is created but not loaded, so a test can insert rows or set values first
    // and choose when to load.
    void SetUp() override {
        open();
        props = std::make_shared<MutablePropertyStoreImpl>(borrow(*store), tableNamed("MutableProperty"));
    }
    // Waits for the load callback and then settles, because loading can itself queue writes for
    // values that were set beforehand.
    void loadProps() {
        bool loaded = false;
        props->load([&] { loaded = true; });
        until([&] { return loaded; });
        settle();
    }
    std::shared_ptr<MutablePropertyStoreImpl> props;
};

// Nothing has been loaded at this point, and reads still answer: with the given default, or with
// no value when there is none.
TEST_F(PropertyStoreTest, ReadsGiveTheDefaultWhenNothingIsStored) {
    EXPECT_EQ(props->getProperty("AppSettings", "uploadAllowPause", "false"), std::optional<std::string>("false"));
    EXPECT_EQ(props->getProperty("AppSettings", "uploadAllowPause"), std::nullopt);
}

// The return value tells whether the property changed. Repeating "18.4" gives false and adds no
// row, while "18.5" gives true and rewrites the existing row, so the table holds one value
// throughout.
TEST_F(PropertyStoreTest, SettingTheSameValueTwiceWritesOneRecord) {
    loadProps();
    EXPECT_TRUE(props->setProperty("Server", "serverVersion", "18.4"));
    EXPECT_FALSE(props->setProperty("Server", "serverVersion", "18.4"));
    settle();
    EXPECT_EQ(read("MutableProperty").size(), 1u);
    EXPECT_TRUE(props->setProperty("Server", "serverVersion", "18.5"));
    settle();
    EXPECT_EQ(columnOf("MutableProperty", "value"), (std::vector<std::string>{"18.5"}));
}

// The first set only queues its insert; the sets that follow before it is
// committed change that one row instead of inserting another.
TEST_F(PropertyStoreTest, SettingAPropertyAgainBeforeItsInsertIsCommittedKeepsOneRow) {
    loadProps();
    test_support::CapturedDiagnostics diags;
    EXPECT_TRUE(props->setProperty("Server", "serverVersion", "18.4"));
    EXPECT_TRUE(props->setProperty("Server", "serverVersion", "18.5"));
    EXPECT_TRUE(props->setProperty("Server", "serverVersion", "18.6"));
    EXPECT_EQ(props->getProperty("Server", "serverVersion"), std::optional<std::string>("18.6"));
    settle();
    EXPECT_EQ(diags.count(platform::DiagnosticLevel::Error), 0u);
    EXPECT_EQ(columnOf("MutableProperty", "value"), (std::vector<std::string>{"18.6"}));
    EXPECT_TRUE(props->setProperty("Server", "serverVersion", "18.7"));
    settle();
    EXPECT_EQ(columnOf("MutableProperty", "value"), (std::vector<std::string>{"18.7"}));

    // A second property store reads the table afresh, so this value comes from the database and
    // not from the memory of the first one.
    auto reread = std::make_shared<MutablePropertyStoreImpl>(borrow(*store), tableNamed("MutableProperty"));
    bool loaded = false;
    reread->load([&] { loaded = true; });
    until([&] { return loaded; });
    EXPECT_EQ(reread->getProperty("Server", "serverVersion"), std::optional<std::string>("18.7"));
}

// A refused insert leaves the property without a row: the sets that follow
// it, also one made while it was queued, insert it again instead of waiting
// for an insert that will never complete.
TEST_F(PropertyStoreTest, APropertyWhoseInsertFailedIsInsertedByTheNextSet) {
    loadProps();
    // The trigger makes the database abort every insert into this table. Updates are not affected,
    // so the failure hits just the step under test.
    test_support::runSqlOn(localFile(), "CREATE TRIGGER refuse BEFORE INSERT ON `MutableProperty` "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    test_support::CapturedDiagnostics diags;
    EXPECT_TRUE(props->setProperty("Server", "serverVersion", "18.4"));
    EXPECT_TRUE(props->setProperty("Server", "serverVersion", "18.5"));  // while the insert is queued
    settle();
    EXPECT_GE(diags.count(platform::DiagnosticLevel::Error), 1u);
    EXPECT_TRUE(read("MutableProperty").empty());
    // The value in memory outlives the failed write: reads give "18.5" although the table is
    // empty.
    EXPECT_EQ(props->getProperty("Server", "serverVersion"), std::optional<std::string>("18.5"));

    test_support::runSqlOn(localFile(), "DROP TRIGGER refuse");
    EXPECT_TRUE(props->setProperty("Server", "serverVersion", "18.6"));
    settle();
    EXPECT_EQ(columnOf("MutableProperty", "value"), (std::vector<std::string>{"18.6"}));
    // The set before this one inserted the row. This one must update it, which the single
    // remaining value confirms.
    EXPECT_TRUE(props->setProperty("Server", "serverVersion", "18.7"));
    settle();
    EXPECT_EQ(columnOf("MutableProperty", "value"), (std::vector<std::string>{"18.7"}));
}

// Two rows share the pair E and a. The later row, "two", supplies the value and is also the one
// rewritten to "three"; the earlier row stays in the table as it was.
TEST_F(PropertyStoreTest, TheLastStoredOfTwoEqualPairsIsUsedAndUpdated) {
    insert({make("MutableProperty", {{"entity", Value("E")}, {"attribute", Value("a")}, {"value", Value("one")}}),
            make("MutableProperty", {{"entity", Value("E")}, {"attribute", Value("a")}, {"value", Value("two")}})});
    loadProps();
    EXPECT_EQ(props->getProperty("E", "a"), std::optional<std::string>("two"));
    props->setProperty("E", "a", "three");
    settle();
    EXPECT_EQ(columnOf("MutableProperty", "value"), (std::vector<std::string>{"one", "three"}));
}

// A value set between creating the storage and initialising it has to survive the load. Loading
// finds "old" for the same pair, must not put it over "new" in memory, and must write "new" into
// the existing row, so that one row remains.
TEST_F(PropertyStoreTest, AValueSetBeforeTheDatabaseIsInitialisedIsWrittenAfterLoad) {
    insert({make("MutableProperty", {{"entity", Value("E")}, {"attribute", Value("a")}, {"value", Value("old")}})});
    close();
    store = makeStore();
    bool opened = false;
    store->createStorage([&](bool) { opened = true; });
    until([&] { return opened; });
    // The property store made in SetUp borrowed the store that has just been replaced, so a new
    // one is needed.
    props = std::make_shared<MutablePropertyStoreImpl>(borrow(*store), tableNamed("MutableProperty"));
    EXPECT_TRUE(props->setProperty("E", "a", "new"));
    EXPECT_EQ(props->getProperty("E", "a"), std::optional<std::string>("new"));
    bool ready = false;
    store->initialise([&] { ready = true; });
    until([&] { return ready; });
    loadProps();
    EXPECT_EQ(props->getProperty("E", "a"), std::optional<std::string>("new")) << "the newer value wins";
    EXPECT_EQ(columnOf("MutableProperty", "value"), (std::vector<std::string>{"new"}));
}

// A row without an entity has no complete key. It is passed over with one warning, and the load
// goes on to the next row, whose value "y" is then found.
TEST_F(PropertyStoreTest, ARowWithoutEntityIsSkippedWithAWarning) {
    insert({make("MutableProperty", {{"attribute", Value("a")}, {"value", Value("x")}}),
            make("MutableProperty", {{"entity", Value("E")}, {"attribute", Value("a")}, {"value", Value("y")}})});
    test_support::CapturedDiagnostics diags;
    loadProps();
    EXPECT_EQ(props->getProperty("E", "a"), std::optional<std::string>("y"));
    EXPECT_EQ(diags.count(platform::DiagnosticLevel::Warn), 1u);
}

// --- app-mode settings ------------------------------------------------------------

class AppModeSettingsTest : public PropertyStoreTest {
protected:
    // The base SetUp has to run first because it creates the property store that is loaded here.
    // The helper shares both objects with the fixture: tests write settings through props and see
    // the outcome in app.
    void SetUp() override {
        PropertyStoreTest::SetUp();
        loadProps();
        app = std::make_shared<ApplicationPropertiesImpl>();
        helper = std::make_unique<AppModeSettingsHelper>(props, app);
    }
    std::shared_ptr<ApplicationPropertiesImpl> app;
    std::unique_ptr<AppModeSettingsHelper> helper;
};

// A version of -1 marks that no settings have been stored, which differs from a stored text that
// cannot be read and gives 0.
TEST_F(AppModeSettingsTest, LoadWithNothingStoredLeavesTheDefaults) {
    helper->load();
    EXPECT_EQ(helper->version(), -1);
    EXPECT_FALSE(helper->hasSettings());
    EXPECT_FALSE(app->allowMobileMode() || app->allowByodMode() || app->allowDeviceTransfers());
}

// No value is stored for allowDeviceTransfers, and it must come out as not allowed.
TEST_F(AppModeSettingsTest, LoadReadsTheStoredSettings) {
    props->setProperty("AppModeSettings", "modeDataVersion", "12");
    props->setProperty("AppModeSettings", "allowMobileMode", "true");
    props->setProperty("AppModeSettings", "allowByodMode", "false");
    helper->load();
    EXPECT_EQ(helper->version(), 12);
    EXPECT_TRUE(helper->hasSettings());
    EXPECT_EQ((std::vector<bool>{app->allowMobileMode(), app->allowByodMode(), app->allowDeviceTransfers()}),
              (std::vector<bool>{true, false, false}));
}

// The accepted texts are "true", "TRUE" and "1", compared exactly. "True" is refused, so this is
// not a comparison that ignores case.
TEST_F(AppModeSettingsTest, PermissionTexts) {
    struct Case {
        const char* text;
        bool allowed;
    } cases[] = {{"true", true}, {"TRUE", true}, {"1", true}, {"True", false}, {"yes", false}, {"", false}};
    for (const auto& c : cases) {
        // From the second pass on the version is unchanged, so the permission text is what differs
        // between the loads.
        props->setProperty("AppModeSettings", "modeDataVersion", "1");
        props->setProperty("AppModeSettings", "allowByodMode", c.text);
        helper->load();
        EXPECT_EQ(app->allowByodMode(), c.allowed) << c.text;
    }
}

// Text that is not a number gives version 0 instead of an error. Negative numbers are read as they
// stand, so the -2 left by a reset survives a load.
TEST_F(AppModeSettingsTest, VersionTexts) {
    struct Case {
        const char* text;
        int version;
    } cases[] = {{"", 0}, {"null", 0}, {"NULL", 0}, {"-2", -2}, {"abc", 0}};
    for (const auto& c : cases) {
        props->setProperty("AppModeSettings", "modeDataVersion", c.text);
        helper->load();
        EXPECT_EQ(helper->version(), c.version) << c.text;
    }
}

// A reset before any settings exist must not create rows. After an update with version 7 it
// replaces just the version with -2, and the permissions read back as they were given.
TEST_F(AppModeSettingsTest, ResetVersionStoresMinusTwoWithTheSamePermissions) {
    helper->resetVersion();
    settle();
    EXPECT_TRUE(read("MutableProperty").empty()) << "nothing before settings exist";
    helper->update(true, true, false, 7);
    helper->resetVersion();
    settle();
    EXPECT_EQ(props->getProperty("AppModeSettings", "modeDataVersion"), std::optional<std::string>("-2"));
    EXPECT_EQ(props->getProperty("AppModeSettings", "allowMobileMode"), std::optional<std::string>("true"));
    EXPECT_EQ(props->getProperty("AppModeSettings", "allowDeviceTransfers"), std::optional<std::string>("false"));
    EXPECT_EQ(helper->version(), -2);
}

// The first update stores four rows: three permissions and the version. Repeating it with equal
// values must add no row and leave no transaction waiting, yet the call still has to reach the
// application's properties, where wasBrisolaAir() must then be true.
TEST_F(AppModeSettingsTest, AnUnchangedUpdateWritesNothingButStillMovesWasBrisolaAirOn) {
    helper->update(false, false, true, 3);
    settle();
    auto rows = read("MutableProperty").size();
    EXPECT_EQ(rows, 4u);
    helper->update(false, false, true, 3);
    settle();
    EXPECT_EQ(store->mapper()->waitingTransactions(), 0u);
    EXPECT_EQ(read("MutableProperty").size(), rows);
    EXPECT_TRUE(app->wasBrisolaAir());
}

}  // namespace
