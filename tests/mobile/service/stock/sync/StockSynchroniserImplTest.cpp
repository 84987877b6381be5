#include "mobile/service/stock/sync/StockSynchroniserImpl.h"

#include "mobile/model/events/StockEvent.h"
#include "mobile/service/stock/sync/AppModeEvent.h"
#include "mobile/service/stock/sync/SyncFixture.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"

namespace {

using namespace sync_test;
using mobile::model::events::StockEvent;
using mobile::service::stock::sync::AppModeEvent;
using mobile::service::stock::sync::StockSynchroniserImpl;
using mobile::service::stock::sync::SynchronisationEvent;
using platform::Value;
using Res = mobile::service::events::UpdateServiceResponseEvent;
using Fail = mobile::service::events::UpdateServiceFailureEvent;

Value entry(const char* service, const char* version, Value values = Value()) {
    return Value::object({{"service_name", Value(service)}, {"version_no", Value(version)}, {"values", std::move(values)}});
}

class StockSynchroniserTest : public SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        synchroniser = std::make_shared<StockSynchroniserImpl>(injector);
        synchroniser->initialise();
        for (const char* type : {SynchronisationEvent::UPDATES_CHECK_COMPLETE, SynchronisationEvent::UPDATES_CHECK_FAILED,
                                 SynchronisationEvent::LOCAL_STOCK_DATA_UPDATED,
                                 SynchronisationEvent::UPDATE_ALL_PROCESS_FAILED,
                                 AppModeEvent::APP_MODE_SETTINGS_UPDATE_REQUESTED})
            subs.push_back(bus->subscribe(type, [this](platform::Event& e) { heard.push_back(e.type()); }));
    }
    void updateList(std::vector<Value> entries) {
        auto list = Value::array();
        for (auto& e : entries) list.asArray().push_back(std::move(e));
        bus->dispatchEvent(std::make_shared<Res>(Res::GET_UPDATE_RESPONSE, std::move(list)));
    }
    Lines queued() {
        Lines out;
        for (const auto& q : synchroniser->queue()) out.push_back(q.entity + (q.value ? ":" + *q.value : ""));
        return out;
    }
    Lines takeHeard() { return std::exchange(heard, {}); }

    std::shared_ptr<StockSynchroniserImpl> synchroniser;
    Lines heard;
};

struct ValuesCase {
    Value values;
    Lines list;
};

TEST_F(StockSynchroniserTest, ValuesTextsParseIntoLists) {
    const std::vector<ValuesCase> cases = {
        {Value(), {}},
        {Value(""), {}},
        {Value("[ ]"), {}},
        {Value(" [ \"3\" , '4' ] "), {"3", "4"}},
        {Value("[C]"), {"C"}},
        {Value("7"), {"7"}},
        {Value("[1,,2]"), {"1", "", "2"}},
        {Value("[[1]]"), {"[1]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values.toString());
        EXPECT_EQ(StockSynchroniserImpl::parseValues(c.values), c.list);
    }
}

TEST_F(StockSynchroniserTest, TextsOfTheCurrentLanguageAloneAreQueued) {
    props->language = 3;
    versions->setVersionNumber("Localization", 1, "3");
    updateList({entry("GET_TRANSLATION_MOBILE", "2", Value("[\"3\"]"))});
    EXPECT_EQ(queued(), Lines{"Localization:3"});
    EXPECT_EQ(versions->find("Localization_3")->getLatestVersion(), 2);
    updateList({entry("GET_TRANSLATION_MOBILE", "5", Value("[4]"))});
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(versions->find("Localization_4"), nullptr);
    // Texts whose locale file went missing are fetched although current.
    auto texts = std::make_shared<domain::Localization>();
    texts->invalidate();
    stock->setLocalization(texts);
    settle();
    versions->setVersionNumber("Localization", 9, "3");
    updateList({entry("GET_TRANSLATION_MOBILE", "9", Value("3"))});
    EXPECT_EQ(queued(), Lines{"Localization:3"});
}

// The backend may answer texts in another language than asked (the default
// one for a language it lacks): that answer still ends the queued entry, so
// a successful run leaves nothing to update.
TEST_F(StockSynchroniserTest, ATextsAnswerInAnotherLanguageEndsTheQueuedTextsEntry) {
    props->language = 3;
    updateList({entry("GET_TRANSLATION_MOBILE", "2", Value("[\"3\"]")), entry("GET_LANGUAGES_MOBILE", "2")});
    EXPECT_EQ(queued(), (Lines{"Localization:3", "Language"}));
    takeHeard();
    synchroniser->updateEntities();
    EXPECT_EQ(takeRequests(), (Lines{"getLocalizationRequested:3", "getLanguagesRequested"}));
    answer(Res::GET_LOCALIZATION_RESPONSE, "1");
    EXPECT_EQ(queued(), Lines{"Language"});
    EXPECT_TRUE(synchroniser->isAmidstUpdate());
    answer(Res::GET_LOCALIZATION_RESPONSE, "3");  // nobody waits for a second texts answer
    EXPECT_TRUE(synchroniser->isAmidstUpdate());
    stock->setLanguages(listOf<domain::Language>());
    EXPECT_EQ(takeHeard(), Lines{"localStockDataUpdated"});
    EXPECT_FALSE(synchroniser->hasEntitiesToUpdate());
}

TEST_F(StockSynchroniserTest, EntitiesFetchedWhenNeededAreOnlyMarked) {
    versions->setVersionNumber("Product", 1, "C");
    updateList({entry("C_GET_PRODUCTS_MOBILE", "4"), entry("NOT_A_SERVICE", "3")});
    EXPECT_EQ(versions->find("Product_C")->getLatestVersion(), 4);
    EXPECT_FALSE(versions->isEntityUpToDate("Product", std::string("C")));
    EXPECT_TRUE(queued().empty());
    EXPECT_FALSE(synchroniser->hasEntitiesToUpdate());
    EXPECT_EQ(takeHeard(), Lines{"updatesCheckComplete"});
}

TEST_F(StockSynchroniserTest, AnUpdateRunFetchesTheQueueAndEndsWhenEveryAnswerCame) {
    updateList({entry("GET_STORE_INFO_MOBILE", "2"), entry("GET_LANGUAGES_MOBILE", "2"),
                entry("SCREEN_TEMPLATE_ASSETS_MOBILE", "2"), entry("GET_STORE_INFO_MOBILE", "3")});
    EXPECT_EQ(queued(), (Lines{"GeneralSettings", "Language", "RetailerAsset"}));
    takeHeard();
    synchroniser->updateEntities();
    EXPECT_EQ(takeRequests(),
              (Lines{"getGeneralSettingsRequested", "getLanguagesRequested", "getAssetsRequested"}));
    stock->setGeneralSettings(std::make_shared<domain::GeneralSettings>());
    fail(Fail::GET_LANGUAGES_FAILURE);
    fail(Fail::GET_LANGUAGES_FAILURE);  // more answers than asked for move nothing
    stock->setGeneralSettings(std::make_shared<domain::GeneralSettings>());
    EXPECT_TRUE(synchroniser->isAmidstUpdate());
    stock->setAssets(listOf<domain::RetailerAsset>());
    EXPECT_FALSE(synchroniser->isAmidstUpdate());
    EXPECT_EQ(takeHeard(), Lines{"updateAllProcessFailed"});
    EXPECT_EQ(queued(), Lines{"Language"});  // a Retry fetches what failed
    synchroniser->updateEntities();
    stock->setLanguages(listOf<domain::Language>());
    EXPECT_EQ(takeHeard(), Lines{"localStockDataUpdated"});
}

TEST_F(StockSynchroniserTest, AnEmptyQueueEndsTheRunAtOnce) {
    synchroniser->updateEntities();
    EXPECT_EQ(takeHeard(), Lines{"localStockDataUpdated"});
    EXPECT_FALSE(synchroniser->isAmidstUpdate());
}

TEST_F(StockSynchroniserTest, ADataCheckAnswerDuringARunWaitsForItsEnd) {
    updateList({entry("GET_STORE_INFO_MOBILE", "2")});
    synchroniser->updateEntities();
    takeHeard();
    updateList({entry("GET_LANGUAGES_MOBILE", "2")});
    EXPECT_EQ(queued(), Lines{"GeneralSettings"});
    EXPECT_TRUE(takeHeard().empty());
    stock->setGeneralSettings(std::make_shared<domain::GeneralSettings>());
    EXPECT_EQ(takeHeard(), (Lines{"localStockDataUpdated", "updatesCheckComplete"}));
    EXPECT_EQ(queued(), Lines{"Language"});
}

TEST_F(StockSynchroniserTest, OutOfDateModeSettingsAreUpdatedBeforeTheEntities) {
    updateList({entry("APP_SETTINGS_MOBILE", "3"), entry("GET_STORE_INFO_MOBILE", "2")});
    EXPECT_TRUE(synchroniser->isModeSettingsUpdateRequired());
    takeHeard();
    synchroniser->updateEntities();
    EXPECT_EQ(takeHeard(), Lines{"appModeSettingsUpdateRequested"});
    EXPECT_TRUE(takeRequests().empty());
    bus->dispatchEvent(std::make_shared<AppModeEvent>(AppModeEvent::APP_MODE_SETTINGS_UPDATE_COMPLETE));
    EXPECT_FALSE(synchroniser->isModeSettingsUpdateRequired());
    EXPECT_EQ(takeRequests(), Lines{"getGeneralSettingsRequested"});

    // The stored version again clears the flag; a failed update ends the run.
    updateList({entry("APP_SETTINGS_MOBILE", "0")});
    EXPECT_FALSE(synchroniser->isModeSettingsUpdateRequired());
    try {
        synchroniser->updateModeSettings();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No update available for mode settings");
    }
}

TEST_F(StockSynchroniserTest, AFailedModeSettingsUpdateFailsTheRunAndKeepsTheFlag) {
    updateList({entry("APP_SETTINGS_MOBILE", "3")});
    takeHeard();
    synchroniser->updateEntities();
    bus->dispatchEvent(std::make_shared<AppModeEvent>(AppModeEvent::APP_MODE_SETTINGS_UPDATE_FAILED));
    EXPECT_EQ(takeHeard(), (Lines{"appModeSettingsUpdateRequested", "updateAllProcessFailed"}));
    EXPECT_TRUE(synchroniser->isModeSettingsUpdateRequired());
}

TEST_F(StockSynchroniserTest, AFailedDataCheckDropsTheHeldAnswer) {
    updateList({entry("GET_STORE_INFO_MOBILE", "2")});
    synchroniser->updateEntities();
    updateList({entry("GET_LANGUAGES_MOBILE", "2")});
    takeHeard();
    fail(Fail::GET_UPDATES_FAILURE);
    EXPECT_EQ(takeHeard(), Lines{"updatesCheckFailed"});
    stock->setGeneralSettings(std::make_shared<domain::GeneralSettings>());
    EXPECT_EQ(takeHeard(), Lines{"localStockDataUpdated"});
    EXPECT_TRUE(queued().empty());
}

}  // namespace
