/*
 * Sends service responses to the direct store commands and checks that the rows replace a table,
 * that the version is recorded with them, and that one event tells the outcome. Conversion and
 * commit take place after dispatch, so respond moves a virtual clock and the frame loop by hand
 * until something is heard. The listeners gather event types in heard and the last announced
 * records in announced. A test that responds more than once has to clear heard in between, or the
 * wait ends before it starts.
 */
#include "mobile/controller/stock/DirectStoreCommands.h"

#include <gtest/gtest.h>

#include "common/util/logging/Log.h"
#include "mobile/model/domain/DataVersion.h"
#include "mobile/model/domain/Language.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "mobile/service/stock/StockStoreFixture.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "platform/core/Clock.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "support/SqlOnFile.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace d = mobile::model::domain;
using mobile::service::events::UpdateServiceFailureEvent;
using mobile::service::events::UpdateServiceResponseEvent;
using mobile::service::local::LocalPersistenceEvent;
using mobile::service::stock::StockDataVersions;
using platform::Value;

namespace {

// Builds a row under the alias registered for its transfer class, as the real translator is used
// here. The name must be a registered one, because the lookup result is dereferenced directly.
Value typed(const char* transferClass, std::initializer_list<Value::Entry> fields) {
    return Value::typedObject(mobile::service::remote::vo::transferClass(transferClass)->alias, fields);
}

class DirectStoreCommandsTest : public stock_test::StockStoreTest {
protected:
    void SetUp() override {
        StockStoreTest::SetUp();
        // Built on the store, so it has to follow the base SetUp that provides it, and it must be
        // mapped before a command asks for it.
        versions = std::make_shared<StockDataVersions>(*store);
        injector.mapValue<mobile::service::local::LocalPersistence>(store);
        injector.mapValue<mobile::service::local::RawDataManipulator>(store);
        injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(
            std::make_shared<mobile::service::stock::translator::ObjectTranslatorImpl>());
        injector.mapValue(versions);
        mobile::controller::stock::mapDirectStoreCommands(commands);
        for (const char* type : {LocalPersistenceEvent::LOCAL_STATES_UPDATED, LocalPersistenceEvent::LOCAL_MAINCATS_UPDATED,
                                 UpdateServiceFailureEvent::GET_STATES_FAILURE})
            subscriptions.push_back(bus.subscribe(type, [this](platform::Event& e) {
                heard.push_back(e.type());
                // A failure event carries no records and leaves the previous value standing, so a
                // test that expects no announcement has to reset this field first.
                if (auto* update = dynamic_cast<const LocalPersistenceEvent*>(&e)) announced = update->data;
            }));
    }
    // Conversions still in progress are cancelled before the base fixture takes the store down, so
    // no later time slice works for a test that is over.
    void TearDown() override {
        util::concurrency::AsyncTaskExecutor::cancelAll();
        StockStoreTest::TearDown();
    }
    // Requires heard to be empty on entry. Each round moves the clock by 40, runs a frame for the
    // conversion and a loop turn for the commit. After 500 rounds without an event it gives up
    // quietly, and the caller's expectations then fail.
    void respond(const char* type, Value rows, int version) {
        bus.dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(type, std::move(rows), version));
        // Conversion runs time-sliced on frames, the commit on later turns.
        for (int i = 0; i < 500 && heard.empty(); ++i) {
            clock.advance(40);
            platform::FrameLoop::main().runFrame();
            platform::FrameLoop::main().turn(false);
        }
        settle();
    }
    // The rows differ in their id alone, so the tests can identify them by id.
    Value states(std::initializer_list<int> ids) {
        auto list = Value::array();
        for (int id : ids) list.asArray().push_back(typed("StateVO", {{"state_id", id}, {"state_code", "S"}}));
        return list;
    }
    // Left unsorted on purpose: the response {7, 5} is expected back in that order.
    std::vector<int> storedStateIds() {
        std::vector<int> ids;
        for (const auto& s : read<d::State>()) ids.push_back(s->getRemoteId());
        return ids;
    }
    // Reads the version from the database, not from the StockDataVersions object, so a test can
    // check the two separately. No row for the entity gives nullopt.
    std::optional<int> storedVersion(const std::string& name) {
        for (const auto& v : read<d::DataVersion>())
            if (v->entityName == name) return v->versionNumber;
        return std::nullopt;
    }

    // Declared ahead of the bus and the commands, so virtual time is in force before they are
    // built and until they are gone.
    platform::ScopedVirtualClock clock{5000};
    platform::EventDispatcher bus;
    platform::Injector injector;
    platform::CommandMap commands{bus, injector};
    std::shared_ptr<StockDataVersions> versions;
    std::vector<platform::Subscription> subscriptions;
    std::vector<std::string> heard;
    std::optional<mobile::service::local::Records> announced;
};

// The first answer stores 1, 2 and 3 at version 4, the second 7 and 5 at version 6. Nothing of the
// first may remain, so the rows are replaced and not merged.
TEST_F(DirectStoreCommandsTest, AResponseReplacesTheRowsRecordsItsVersionAndAnnouncesTheRecords) {
    respond(UpdateServiceResponseEvent::GET_STATES_RESPONSE, states({1, 2, 3}), 4);
    heard.clear();
    respond(UpdateServiceResponseEvent::GET_STATES_RESPONSE, states({7, 5}), 6);
    EXPECT_EQ(heard, (std::vector<std::string>{"localStatesUpdated"}));
    EXPECT_EQ(storedStateIds(), (std::vector<int>{7, 5}));
    ASSERT_TRUE(announced.has_value());
    EXPECT_EQ(announced->size(), 2u);
    EXPECT_EQ(storedVersion("State"), 6);
    EXPECT_TRUE(versions->isEntityUpToDate("State"));
}

// An unversioned answer swaps the rows but leaves version 4 on record. An empty one with version 9
// clears the table, records 9 and announces a list that is present but empty, which is different
// from announcing no list.
TEST_F(DirectStoreCommandsTest, AnUnversionedOrEmptyResponseStillReplacesTheRows) {
    respond(UpdateServiceResponseEvent::GET_STATES_RESPONSE, states({1}), 4);
    heard.clear();
    respond(UpdateServiceResponseEvent::GET_STATES_RESPONSE, states({2}), d::DataVersion::UNVERSIONED);
    EXPECT_EQ(storedStateIds(), (std::vector<int>{2}));
    EXPECT_EQ(storedVersion("State"), 4);
    heard.clear();
    respond(UpdateServiceResponseEvent::GET_STATES_RESPONSE, Value::array(), 9);
    EXPECT_TRUE(storedStateIds().empty());
    ASSERT_TRUE(announced.has_value());
    EXPECT_TRUE(announced->empty());
    EXPECT_EQ(storedVersion("State"), 9);
}

// Of D, EP and X only D is stored and announced, and the other two give one warning each. The log
// history is shared by the whole process, so it is cleared before counting and again afterwards.
TEST_F(DirectStoreCommandsTest, OnlySupportedMaincatsAreStoredAndEachOtherIsWarnedAbout) {
    using common::util::logging::Log;
    Log::setRecordingHistory(true);
    Log::clearHistory();
    auto rows = Value::array({typed("MaincatVO", {{"maincat", "D"}, {"description", "Prints"}}),
                              typed("MaincatVO", {{"maincat", "EP"}, {"description", "Extra pages"}}),
                              typed("MaincatVO", {{"maincat", "X"}, {"description", "Other"}})});
    respond(UpdateServiceResponseEvent::GET_MAINCATS_RESPONSE, rows, 2);
    std::vector<std::string> codes;
    for (const auto& m : read<d::Maincat>()) codes.push_back(m->code);
    EXPECT_EQ(codes, (std::vector<std::string>{"D"}));
    ASSERT_TRUE(announced.has_value());
    EXPECT_EQ(announced->size(), 1u);
    int warnings = 0;
    for (const auto& line : Log::lines())
        if (line.message.find("Ignoring unsupported maincat: ") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 2);
    Log::clearHistory();
}

// The database refuses the transaction: nothing of it may survive anywhere.
TEST_F(DirectStoreCommandsTest, AFailedCommitKeepsTheOldVersionAndEndsWithTheEntitysFailure) {
    respond(UpdateServiceResponseEvent::GET_STATES_RESPONSE, states({1}), 4);
    heard.clear();
    // The first, successful response has filled this, so without the reset the later check could
    // not show that the failed one announced nothing.
    announced.reset();
    // If the trigger could not be created, the second response would simply succeed, so the test
    // stops here on a fatal failure. The trigger aborts inserts into State only.
    ASSERT_NO_FATAL_FAILURE(
        test_support::runSqlOn(tmp / "brisola_database_cache.db",
                               "CREATE TRIGGER refuse BEFORE INSERT ON `State` BEGIN SELECT RAISE(ABORT, 'no'); END"));
    respond(UpdateServiceResponseEvent::GET_STATES_RESPONSE, states({2}), 8);
    EXPECT_EQ(heard, (std::vector<std::string>{"getStatesFailure"}));
    EXPECT_FALSE(announced.has_value());
    // Row 1 can only still be there if removing the old rows was undone together with the refused
    // insert.
    EXPECT_EQ(storedStateIds(), (std::vector<int>{1}));
    EXPECT_EQ(storedVersion("State"), 4);
    // The version held in memory is checked as well as the stored one: had it moved to 8, the
    // entity would seem newer than its rows.
    EXPECT_EQ(versions->find("State")->versionNumber, 4);
}

}  // namespace
