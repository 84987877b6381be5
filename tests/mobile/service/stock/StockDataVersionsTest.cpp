/*
 * These tests drive StockDataVersions, which records per entity, or per entity and value, the
 * version held locally and the latest one announced, against a real temporary database. A version
 * set or completed changes the keeper's memory at once, while its row is written later through the
 * store's queue. Tests therefore check memory directly, call settle() before they look at rows,
 * and use reloaded() to see what a restart would find. All keepers of a test share one store.
 */
#include "mobile/service/stock/StockDataVersions.h"

#include <gtest/gtest.h>

#include "mobile/service/stock/StockStoreFixture.h"
#include "platform/core/Clock.h"
#include "support/SqlOnFile.h"

using mobile::model::domain::DataVersion;
using mobile::service::stock::StockDataVersions;

namespace {

class StockDataVersionsTest : public stock_test::StockStoreTest {
protected:
    void SetUp() override {
        StockStoreTest::SetUp();
        // The lambda reads the flag at each call, so a test can switch kiosk after the keeper has
        // been built.
        versions = std::make_unique<StockDataVersions>(*store, [this] { return kiosk; });
    }
    // A fresh keeper over the rows stored so far.
    std::unique_ptr<StockDataVersions> reloaded() {
        // Writes still queued have to reach the table first, or the new keeper would load an older
        // state than the one under test.
        settle();
        auto fresh = std::make_unique<StockDataVersions>(*store);
        bool done = false;
        fresh->initialise([&] { done = true; });
        until([&] { return done; });
        EXPECT_TRUE(done);
        return fresh;
    }
    platform::ScopedVirtualClock clock{1'000'000};
    bool kiosk = false;
    // The keeper works on the store it was given, so it must not outlive it. As a member of the
    // derived class it is destroyed before the base's store.
    std::unique_ptr<StockDataVersions> versions;
};

TEST_F(StockDataVersionsTest, EntityNamesJoinTheValueWithAnUnderscore) {
    EXPECT_EQ(StockDataVersions::entityName("Product", "D"), "Product_D");
    EXPECT_EQ(StockDataVersions::entityName("Maincat"), "Maincat");
}

TEST_F(StockDataVersionsTest, APendingVersionCountsAsLocalAtOnceAndIsStoredOnlyByItsCompletion) {
    EXPECT_FALSE(versions->hasLocalVersion("Product", "D"));
    auto done = versions->createCallbackForVersionUpdate("Product", 12, "D");
    ASSERT_TRUE(done);
    EXPECT_TRUE(versions->hasLocalVersion("Product", "D"));
    EXPECT_FALSE(versions->hasLocalVersion("Product", "F"));
    // The pending version is known only in memory: a keeper that loads the table finds no record
    // until done() has run.
    EXPECT_TRUE(reloaded()->find("Product_D") == nullptr);
    done();
    auto stored = reloaded()->find("Product_D");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->versionNumber, 12);
    EXPECT_EQ(stored->lastUpdated, 1'000'000);
}

// Between a download's completion and the version row's insert the entity's
// rows are held: a source that looked in that gap failed its load.
TEST_F(StockDataVersionsTest, ACompletedVersionStaysLocalWhileItsRowIsStillQueued) {
    auto done = versions->createCallbackForVersionUpdate("Product", 12, "F");
    ASSERT_TRUE(done);
    done();
    // There is deliberately no settle() between done() and these checks, so the insert is still
    // waiting in the queue.
    EXPECT_FALSE(versions->find("Product_F")->hasBeenPersisted());
    EXPECT_TRUE(versions->hasLocalVersion("Product", "F"));
    settle();
    EXPECT_TRUE(versions->find("Product_F")->hasBeenPersisted());
    EXPECT_TRUE(versions->hasLocalVersion("Product", "F"));
}

TEST_F(StockDataVersionsTest, AVersionWhoseFirstInsertFailedIsNotLocal) {
    // The trigger sits in the database itself, so the insert fails inside SQLite and the error
    // comes back through the store's own path.
    test_support::runSqlOn(tmp / "brisola_database_cache.db", "CREATE TRIGGER refuse BEFORE INSERT ON `DataVersion` "
                                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto done = versions->createCallbackForVersionUpdate("Product", 12, "F");
    done();
    // The failure is known only once the queue has run. Before that the version would still count
    // as local, as the test above shows.
    settle();
    EXPECT_FALSE(versions->hasLocalVersion("Product", "F"));
}

TEST_F(StockDataVersionsTest, VersionsSetBeforeTheFirstRowIsSavedKeepOneRow) {
    // The second set arrives while the insert of the first is still queued and the record has no
    // row key yet.
    versions->setVersionNumber("Maincat", 1);
    versions->setVersionNumber("Maincat", 2);
    settle();
    // A second insert would have failed and left the record without its row
    // key, so this one would insert a second row.
    versions->setVersionNumber("Maincat", 3);
    settle();
    auto rows = read<DataVersion>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->entityName, "Maincat");
    EXPECT_EQ(rows[0]->versionNumber, 3);
    // A positive key shows that the record is tied to its row, which later sets need in order to
    // update rather than insert.
    EXPECT_GT(versions->find("Maincat")->primaryKey(), 0);
}

// A refused insert must not leave the record marked as inserting, or every
// later version of the entity would stay in memory only.
TEST_F(StockDataVersionsTest, AVersionWhoseInsertFailedIsInsertedByTheNextSet) {
    const auto file = tmp / "brisola_database_cache.db";
    test_support::runSqlOn(file, "CREATE TRIGGER refuse BEFORE INSERT ON `DataVersion` "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    versions->setVersionNumber("Maincat", 1);
    versions->setVersionNumber("Maincat", 2);  // while the insert is queued
    settle();
    EXPECT_TRUE(read<DataVersion>().empty());
    EXPECT_FALSE(versions->find("Maincat")->hasBeenPersisted());

    // With the trigger gone, version 3 is inserted and gives the record its row key. Version 4
    // then updates that row, so one row with 4 remains; a record stuck as inserting would leave
    // the table empty.
    test_support::runSqlOn(file, "DROP TRIGGER refuse");
    versions->setVersionNumber("Maincat", 3);
    settle();
    versions->setVersionNumber("Maincat", 4);
    settle();
    auto rows = read<DataVersion>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->versionNumber, 4);
}

TEST_F(StockDataVersionsTest, AnUnversionedAnswerRecordsNothing) {
    versions->setVersionNumber("Maincat", DataVersion::UNVERSIONED);
    // The returned function is empty here, so a caller has to test it before calling it.
    EXPECT_FALSE(versions->createCallbackForVersionUpdate("Maincat", DataVersion::UNVERSIONED));
    EXPECT_FALSE(versions->hasLocalVersion("Maincat"));
    EXPECT_EQ(versions->find("Maincat"), nullptr);
}

TEST_F(StockDataVersionsTest, AStoredVersionIsCurrentUntilANewerOneIsAnnounced) {
    // Without any record an entity is not current. Stored 5 is current with nothing announced and
    // with 5 announced, is outdated by 7, and becomes current again once 7 is stored.
    EXPECT_FALSE(versions->isEntityUpToDate("Maincat"));
    versions->setVersionNumber("Maincat", 5);
    EXPECT_TRUE(versions->isEntityUpToDate("Maincat"));
    versions->setLatestVersion("Maincat", 5);
    EXPECT_TRUE(versions->isEntityUpToDate("Maincat"));
    versions->setLatestVersion("Maincat", 7);
    EXPECT_FALSE(versions->isEntityUpToDate("Maincat"));
    versions->setVersionNumber("Maincat", 7);
    EXPECT_TRUE(versions->isEntityUpToDate("Maincat"));
}

// An announcement tells what the backend has, not what is held here, so it must not make a source
// skip its download.
TEST_F(StockDataVersionsTest, AnAnnouncementAloneIsNeitherLocalNorCurrent) {
    versions->setLatestVersion("Country", 3);
    EXPECT_FALSE(versions->hasLocalVersion("Country"));
    EXPECT_FALSE(versions->isEntityUpToDate("Country"));
}

// The values held locally for one entity: announced-only ones, other
// entities and the entity's own whole-stock record stay out.
TEST_F(StockDataVersionsTest, LocalValuesAreThoseOfTheEntitysStoredPerValueVersions) {
    versions->setVersionNumber("Localization", 1, "3");
    versions->setLatestVersion("Localization", 2, "5");
    versions->setVersionNumber("Localization", 1);
    // LocalizationX_4 also starts with "Localization", so the match has to include the underscore.
    versions->setVersionNumber("LocalizationX", 1, "4");
    versions->setVersionNumber("Product", 1, "7");
    versions->setVersionNumber("Localization", 2, "1");
    // The values come in the order in which they were set, "3" before "1", not sorted, and a
    // reload keeps that order.
    EXPECT_EQ(versions->localValues("Localization"), (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(reloaded()->localValues("Localization"), (std::vector<std::string>{"3", "1"}));
    EXPECT_TRUE(versions->localValues("Country").empty());
}

TEST_F(StockDataVersionsTest, CategoryLinksFollowTheVersionAnnouncedForAllCategories) {
    versions->setVersionNumber("GroupLevelProductLk", 4, "D");
    versions->setLatestVersion("GroupLevelProductLk", 4, "D");
    EXPECT_TRUE(versions->isEntityUpToDate("GroupLevelProductLk", "D"));
    // An announcement without a value outdates the links of each category: D holds 4 and was
    // itself announced as 4, but 6 for the whole entity now counts.
    versions->setLatestVersion("GroupLevelProductLk", 6);
    EXPECT_FALSE(versions->isEntityUpToDate("GroupLevelProductLk", "D"));
    // Other entities with a value keep their own announcement.
    versions->setVersionNumber("Product", 4, "D");
    versions->setLatestVersion("Product", 6);
    EXPECT_TRUE(versions->isEntityUpToDate("Product", "D"));
}

TEST_F(StockDataVersionsTest, AgeIsCountedInWholeSecondsAgainstTheExpiryInterval) {
    versions->setVersionNumber("GeneralSettings", 1);
    const double stored = 1'000'000;
    // Ages are in milliseconds and the interval of 3600 is in seconds. An age of 3'600'900 counts
    // as 3600 whole seconds and is still within it, while 3'601'000 gives 3601 and has expired.
    const struct {
        double ageMs;
        bool current;
    } cases[] = {{3'600'000, true}, {3'600'900, true}, {3'601'000, false}, {0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(versions->isEntityUpToDate("GeneralSettings", std::nullopt, stored + c.ageMs, 3600), c.current)
            << c.ageMs;
    EXPECT_TRUE(versions->isEntityUpToDate("GeneralSettings"));
}

// A reset comes at start-up, before the backend announced anything.
TEST_F(StockDataVersionsTest, AResetKeepsDataUsableUntilAnyVersionIsAnnounced) {
    versions->setVersionNumber("PaperType", 9);
    // The reset is run on a keeper that has loaded its records from the table, as at start-up.
    versions = reloaded();
    versions->reset();
    EXPECT_TRUE(versions->hasLocalVersion("PaperType"));
    EXPECT_TRUE(versions->isEntityUpToDate("PaperType"));
    // The reset is written to the row too, so a second restart before any announcement finds the
    // same state.
    auto stored = reloaded()->find("PaperType");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->versionNumber, StockDataVersions::RESET_VERSION);
    EXPECT_EQ(stored->lastUpdated, 0);
    // Even an announced version of 0 outdates a reset record, so any announcement leads to a fresh
    // download.
    versions->setLatestVersion("PaperType", 0);
    EXPECT_FALSE(versions->isEntityUpToDate("PaperType"));
}

TEST_F(StockDataVersionsTest, OnlyKiosksRefreshTheStoreTimeWhenTheStoredVersionIsAnnounced) {
    for (bool inKiosk : {false, true}) {
        kiosk = inKiosk;
        // Each pass has its own entity, so the record of the first cannot affect the second.
        const std::string entity = inKiosk ? "State" : "Logistic";
        versions->setVersionNumber(entity, 3);
        settle();
        clock.advance(5000);
        versions->setLatestVersion(entity, 3);
        // The first pass stores at 1'000'000 and announces at 1'005'000, and the time stays
        // 1'000'000. The kiosk pass stores at 1'005'000 and announces at 1'010'000, which becomes
        // the new time.
        const double expected = inKiosk ? clock.now() : clock.now() - 5000;
        EXPECT_EQ(versions->find(entity)->lastUpdated, expected) << entity;
        EXPECT_EQ(reloaded()->find(entity)->lastUpdated, expected) << entity;
    }
}

TEST_F(StockDataVersionsTest, ASecondInitialiseReadsNothing) {
    versions->setVersionNumber("Language", 2);
    settle();
    auto fresh = reloaded();
    // This announcement is the marker: reading the table again would replace the record and lose
    // the 8.
    fresh->setLatestVersion("Language", 8);
    bool called = false;
    fresh->initialise([&] { called = true; });
    // There is no wait here, so a repeated initialise has to call back before it returns.
    EXPECT_TRUE(called);
    EXPECT_EQ(fresh->find("Language")->getLatestVersion(), 8);
}

TEST_F(StockDataVersionsTest, ClearForgetsRecordsAndDisarmsTheirCompletions) {
    auto done = versions->createCallbackForVersionUpdate("ProductPriceBreak", 3, "D");
    versions->clear();
    EXPECT_FALSE(versions->hasLocalVersion("ProductPriceBreak", "D"));
    // A download may finish after the clear. Its completion must then neither bring the record
    // back nor write a row.
    done();
    EXPECT_EQ(reloaded()->find("ProductPriceBreak_D"), nullptr);
}

}  // namespace
