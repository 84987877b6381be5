#include "mobile/service/stock/sync/StockDownloaderImpl.h"

#include "mobile/model/events/StockEvent.h"
#include "mobile/service/stock/sync/SyncFixture.h"

namespace {

using mobile::model::events::StockEvent;
using mobile::service::stock::sync::StockDownloaderImpl;
using Res = mobile::service::events::UpdateServiceResponseEvent;
using Fail = mobile::service::events::UpdateServiceFailureEvent;
using namespace sync_test;

class StockDownloaderTest : public SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        subs.push_back(bus->subscribe(StockEvent::STOCK_DATA_FAILURE, [this](platform::Event&) { ++failures; }));
    }
    std::shared_ptr<StockDownloaderImpl> downloader() {
        if (!downloader_) downloader_ = std::make_shared<StockDownloaderImpl>(injector);
        return downloader_;
    }
    std::shared_ptr<StockDownloaderImpl> downloader_;
    int failures = 0;
};

struct ModeCase {
    const char* name;
    bool brisolaAir, byod, dataMode;
    Lines requests;
};

TEST_F(StockDownloaderTest, AnEmptyStockAsksForWhatTheModeNeedsInOrder) {
    const Lines common = {"getGeneralSettingsRequested", "getLanguagesRequested", "getAssetsRequested"};
    auto with = [&](Lines more) {
        Lines all = common;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const Lines standard = {"getMaincatsRequested", "getGroupLevelsRequested", "getStatesRequested",
                            "getCountriesRequested"};
    const std::vector<ModeCase> cases = {
        {"standard", false, false, false, with(standard)},
        {"BrisolaAir", true, false, false, common},
        {"BrisolaAir data build", true, false, true, common},
        {"standard data build", false, false, true,
         with({"getMaincatsRequested", "getGroupLevelsRequested", "getStatesRequested", "getCountriesRequested",
               "getLogisticsRequested", "getPaperTypesRequested", "getPromotionsRequested",
               "getPageLayoutRequested"})},
        {"kiosk data build: no logistics", false, true, true,
         with({"getMaincatsRequested", "getGroupLevelsRequested", "getStatesRequested", "getCountriesRequested",
               "getPaperTypesRequested", "getPromotionsRequested", "getPageLayoutRequested"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        props->brisolaAir = c.brisolaAir;
        props->byod = c.byod;
        props->dataMode = c.dataMode;
        StockDownloaderImpl fresh(injector);
        fresh.load();
        EXPECT_EQ(takeRequests(), c.requests);
        EXPECT_EQ(fresh.pendingCount(), static_cast<int>(c.requests.size()));
    }
}

TEST_F(StockDownloaderTest, MissingTextsAloneAreAskedForInTheCurrentLanguage) {
    stock->setGeneralSettings(std::make_shared<domain::GeneralSettings>());
    stock->setLanguages(listOf<domain::Language>());
    stock->setAssets(listOf<domain::RetailerAsset>());
    props->brisolaAir = true;
    props->language = 3;
    downloader()->load();
    EXPECT_EQ(takeRequests(), Lines{"getLocalizationRequested:3"});
    // A texts answer naming another language still ends the request.
    answer(Res::GET_LOCALIZATION_RESPONSE, "4");
    EXPECT_FALSE(downloader()->isLoading());
    EXPECT_EQ(failures, 0);
}

TEST_F(StockDownloaderTest, NothingMissingSendsNothingAndStaysIdle) {
    fillStandardParts();
    stock->setGroupLevels(listOf<domain::GroupLevel>());
    downloader()->load();
    EXPECT_TRUE(takeRequests().empty());
    EXPECT_FALSE(downloader()->isLoading());
}

TEST_F(StockDownloaderTest, PerCategoryRequestsGoLastToFirstSkippingLocalVersions) {
    fillStandardParts();
    stock->setGroupLevels(listOf<domain::GroupLevel>());
    stock->setMaincats(listOf<domain::Maincat>({maincat("C"), maincat("D")}));
    stock->setLogistics(listOf<domain::Logistic>());
    stock->setProductPaperTypes(listOf<domain::PaperType>());
    stock->setPromotions(listOf<domain::Promotion>());
    stock->setPageLayoutsGroups(listOf<domain::PageLayoutGroup>());
    versions->setVersionNumber("Product", 7, "C");
    settle();
    props->dataMode = true;
    downloader()->load();
    EXPECT_EQ(takeRequests(), (Lines{"getProductsRequested:D", "getProductsPricesRequested:D",
                                     "getMainCatGroupLevelProductsRequested:D", "getProductsPricesRequested:C",
                                     "getMainCatGroupLevelProductsRequested:C"}));
}

TEST_F(StockDownloaderTest, InterleavedAnswersCountOnlyForTheRequestThatAsked) {
    fillStandardParts();
    stock->setMaincats(nullptr);
    stock->setGroupLevels(listOf<domain::GroupLevel>());
    stock->setLogistics(listOf<domain::Logistic>());
    stock->setProductPaperTypes(listOf<domain::PaperType>());
    stock->setPromotions(listOf<domain::Promotion>());
    stock->setPageLayoutsGroups(listOf<domain::PageLayoutGroup>());
    props->dataMode = true;
    downloader()->load();
    EXPECT_EQ(takeRequests(), Lines{"getMaincatsRequested"});
    // The main categories arrive: their per-category wave joins the download
    // before the count is tested.
    stock->setMaincats(listOf<domain::Maincat>({maincat("C"), maincat("D")}));
    EXPECT_EQ(takeRequests().size(), 6u);
    EXPECT_EQ(downloader()->pendingCount(), 6);

    answer(Res::GET_PRODUCTS_RESPONSE, "C");
    answer(Res::GET_PRODUCTS_RESPONSE, "G");  // nobody here asked for G
    answer(Res::GET_PRODUCTS_RESPONSE, "C");  // a second answer for C
    answer(Res::GET_STATES_RESPONSE);         // states were not asked for
    EXPECT_EQ(downloader()->pendingCount(), 5);
    answer(Res::GET_PRODUCTS_PRICES_RESPONSE, "D");
    answer(Res::GET_GROUP_LEVEL_PRODUCTS_RESPONSE, "C");
    answer(Res::GET_PRODUCTS_RESPONSE, "D");
    answer(Res::GET_GROUP_LEVEL_PRODUCTS_RESPONSE, "D");
    EXPECT_EQ(downloader()->pendingCount(), 1);
    answer(Res::GET_PRODUCTS_PRICES_RESPONSE, "D");  // already answered
    EXPECT_EQ(downloader()->pendingCount(), 1);
    answer(Res::GET_PRODUCTS_PRICES_RESPONSE, "C");
    EXPECT_EQ(downloader()->pendingCount(), 0);
    // Nothing left to hear: later answers leave the counts alone.
    answer(Res::GET_PRODUCTS_RESPONSE, "C");
    EXPECT_EQ(downloader()->pendingCount(), 0);
    EXPECT_EQ(failures, 0);
}

TEST_F(StockDownloaderTest, AnswersForAnotherUserGroupAreNotCounted) {
    fillStandardParts();
    stock->setStates(nullptr);
    stock->setGroupLevels(listOf<domain::GroupLevel>());
    downloader()->load();
    EXPECT_EQ(takeRequests(), Lines{"getStatesRequested"});
    props->userGroup = 9;
    answer(Res::GET_STATES_RESPONSE);
    EXPECT_TRUE(downloader()->isLoading());
    props->userGroup = 5;
    answer(Res::GET_STATES_RESPONSE);
    EXPECT_FALSE(downloader()->isLoading());
}

TEST_F(StockDownloaderTest, StatesAndCountriesFailuresEachCountOnceAndEndTheDownloadAsFailed) {
    fillStandardParts();
    stock->setStates(nullptr);
    stock->setCountries(nullptr);
    stock->setGroupLevels(nullptr);
    downloader()->load();
    EXPECT_EQ(takeRequests(), (Lines{"getGroupLevelsRequested", "getStatesRequested", "getCountriesRequested"}));
    fail(Fail::GET_COUNTRIES_FAILURE);
    fail(Fail::GET_COUNTRIES_FAILURE);  // only one countries request is open
    fail(Fail::GET_STATES_FAILURE);
    EXPECT_EQ(downloader()->pendingCount(), 1);
    EXPECT_EQ(failures, 0);
    answer(Res::GET_GROUP_LEVELS_RESPONSE);
    EXPECT_EQ(downloader()->errorCount(), 2);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(stock->failureCount(), 1);
}

TEST_F(StockDownloaderTest, LoadDuringADownloadChangesNothing) {
    fillStandardParts();
    stock->setStates(nullptr);
    stock->setGroupLevels(nullptr);
    downloader()->load();
    takeRequests();
    fail(Fail::GET_STATES_FAILURE);
    downloader()->load();
    EXPECT_TRUE(takeRequests().empty());
    EXPECT_EQ(downloader()->errorCount(), 1);
    answer(Res::GET_GROUP_LEVELS_RESPONSE);
    EXPECT_EQ(failures, 1);
}

TEST_F(StockDownloaderTest, LanguagesVerifiedAsksForTheConfirmedLanguagesTexts) {
    fillStandardParts();
    stock->setLanguages(nullptr);
    stock->setLocalization(nullptr);
    stock->setGroupLevels(listOf<domain::GroupLevel>());
    downloader()->load();
    EXPECT_EQ(takeRequests(), Lines{"getLanguagesRequested"});
    props->language = 2;
    bus->dispatchEvent(std::make_shared<StockEvent>(StockEvent::STOCK_LANGUAGES_VERIFIED));
    EXPECT_EQ(takeRequests(), Lines{"getLocalizationRequested:2"});
    EXPECT_TRUE(downloader()->isLoading());
    fail(Fail::GET_LOCALIZATION_FAILURE);
    EXPECT_FALSE(downloader()->isLoading());
    EXPECT_EQ(failures, 1);
}

TEST_F(StockDownloaderTest, RecordsRefusedAfterTheirAnswerEndTheDownloadAsFailed) {
    fillStandardParts();
    stock->setStates(nullptr);
    stock->setCountries(nullptr);
    stock->setGroupLevels(listOf<domain::GroupLevel>());
    downloader()->load();
    takeRequests();
    answer(Res::GET_STATES_RESPONSE);
    fail(Fail::GET_STATES_FAILURE);  // the database refused the states
    answer(Res::GET_COUNTRIES_RESPONSE);
    EXPECT_EQ(failures, 1);

    // The same after the download ended: one load failure, so it is retried.
    stock->setStates(nullptr);
    stock->setCountries(std::make_shared<std::vector<std::shared_ptr<domain::Country>>>());
    stock->resetFailures();
    failures = 0;
    downloader()->load();
    EXPECT_EQ(takeRequests(), Lines{"getStatesRequested"});
    answer(Res::GET_STATES_RESPONSE);
    EXPECT_EQ(failures, 0);
    fail(Fail::GET_STATES_FAILURE);
    fail(Fail::GET_STATES_FAILURE);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(downloader()->isLoading());
}

}  // namespace
