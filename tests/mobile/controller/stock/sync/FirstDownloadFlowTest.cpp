// The first download through its commands on one bus: the downloader, the
// completeness test and the retry, with a backend stand-in that answers each
// stock request on a later turn as the store and load commands would (the
// answer event first, then the stock model's change).
#include "mobile/controller/stock/build/BuildDataEvent.h"
#include "mobile/controller/stock/sync/StockSyncMappings.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/stock/sync/SyncFixture.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/CommandMap.h"

namespace {

using namespace sync_test;
using mobile::controller::stock::build::BuildDataEvent;
using mobile::model::events::StockEvent;
using mobile::service::stock::RemoteDataEvent;
using R = mobile::service::stock::UpdateServiceRequestEvent;
using Res = mobile::service::events::UpdateServiceResponseEvent;
using Fail = mobile::service::events::UpdateServiceFailureEvent;

// Wires the services and commands through their mapping functions and plays the backend by
// listening for requests on the bus. Answers are posted to the main frame loop, so a download
// makes progress only while download() waits and lets the loop turn. Tests steer it through
// failing and read the result from outcome.
class FirstDownloadFlowTest : public SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        mobile::controller::stock::sync::mapStockSyncServices(injector);
        // Mapped before the recorders below subscribe, so on a shared event a command runs ahead
        // of the recorder. The order expected in the data build test depends on this.
        mobile::controller::stock::sync::mapStockSyncCommands(commands);
        using S = mobile::model::Stock;
        // The social integrations go in first because their own change does not run the
        // completeness test; the settings change that follows does, and then sees both.
        answerWith(R::GET_GENERAL_SETTINGS_REQUESTED, Res::GET_GENERAL_SETTINGS_RESPONSE, [](S& s, const auto&) {
            s.setSocialIntegrations(listOf<domain::SocialIntegrationConfig>());
            s.setGeneralSettings(std::make_shared<domain::GeneralSettings>());
        });
        // Languages have no response event here. The verified event closes the request and makes
        // the downloader ask for the localization.
        answerWith(R::GET_LANGUAGES_REQUESTED, nullptr, [this](S& s, const auto&) {
            s.setLanguages(listOf<domain::Language>());
            bus->dispatchEvent(std::make_shared<StockEvent>(StockEvent::STOCK_LANGUAGES_VERIFIED));
        });
        answerWith(R::GET_LOCALIZATION_REQUESTED, Res::GET_LOCALIZATION_RESPONSE,
                   [](S& s, const auto&) { s.setLocalization(std::make_shared<domain::Localization>()); });
        answerWith(R::GET_ASSETS_REQUESTED, Res::GET_ASSETS_RESPONSE,
                   [](S& s, const auto&) { s.setAssets(listOf<domain::RetailerAsset>()); });
        // Two categories, so a data build sends requests per code, such as getProductsRequested:C
        // and getProductsRequested:L. The stock change itself closes this request, hence no answer
        // type.
        answerWith(R::GET_MAINCATS_REQUESTED, nullptr,
                   [](S& s, const auto&) { s.setMaincats(listOf<domain::Maincat>({maincat("C"), maincat("L")})); });
        answerWith(R::GET_GROUP_LEVELS_REQUESTED, Res::GET_GROUP_LEVELS_RESPONSE,
                   [](S& s, const auto&) { s.setGroupLevels(listOf<domain::GroupLevel>()); });
        answerWith(R::GET_STATES_REQUESTED, Res::GET_STATES_RESPONSE, [](S& s, const auto&) { s.setStates(listOf<domain::State>()); });
        answerWith(R::GET_COUNTRIES_REQUESTED, Res::GET_COUNTRIES_RESPONSE, [](S& s, const auto&) {
            s.setCountries(std::make_shared<std::vector<std::shared_ptr<domain::Country>>>());
        });
        answerWith(R::GET_LOGISTICS_REQUESTED, Res::GET_LOGISTICS_RESPONSE,
                   [](S& s, const auto&) { s.setLogistics(listOf<domain::Logistic>()); });
        answerWith(R::GET_PAPER_TYPES_REQUESTED, Res::GET_PAPER_TYPES_RESPONSE,
                   [](S& s, const auto&) { s.setProductPaperTypes(listOf<domain::PaperType>()); });
        answerWith(R::GET_PROMOTIONS_REQUESTED, Res::GET_PROMOTIONS_RESPONSE,
                   [](S& s, const auto&) { s.setPromotions(listOf<domain::Promotion>()); });
        answerWith(R::GET_PAGE_LAYOUT_REQUESTED, Res::GET_PAGE_LAYOUTS_RESPONSE,
                   [](S& s, const auto&) { s.setPageLayoutsGroups(listOf<domain::PageLayoutGroup>()); });
        // The code is the value carried by the request, so each answer fills the category that was
        // asked for.
        answerWith(R::GET_PRODUCTS_REQUESTED, Res::GET_PRODUCTS_RESPONSE,
                   [](S& s, const std::string& code) { s.updateProducts(listOf<domain::Product>(), code); });
        answerWith(R::GET_PRODUCTS_PRICES_REQUESTED, Res::GET_PRODUCTS_PRICES_RESPONSE,
                   [](S& s, const std::string& code) { s.updatePriceBreaks(listOf<domain::ProductPriceBreak>(), code); });
        answerWith(R::GET_GROUP_LEVEL_PRODUCTS_REQUESTED, Res::GET_GROUP_LEVEL_PRODUCTS_RESPONSE,
                   [](S& s, const std::string& code) {
                       s.updateGroupLevelProdLks(listOf<domain::GroupLevelProductLk>(), code);
                   });
        // The loading event is recorded although it ends nothing; download() skips over it when
        // deciding whether the run is finished.
        for (const char* type : {StockEvent::STOCK_COMPLETE, StockEvent::STOCK_DATA_FAILURE,
                                 RemoteDataEvent::ALL_STOCK_DATA_LOADING})
            subs.push_back(bus->subscribe(type, [this](platform::Event& e) { outcome.push_back(e.type()); }));
        subs.push_back(bus->subscribe(BuildDataEvent::LOAD_COMPLETE, [this](platform::Event& e) {
            // Keeps the error text with the event, so a test can compare the exact lines reported
            // at the end of a run.
            outcome.push_back("end " + static_cast<BuildDataEvent&>(e).errors);
        }));
    }
    // Answers `request` on a later turn: its answer event (or, for a request
    // in `failing`, its failure), then the model change.
    template <class F>
    void answerWith(const char* request, const char* answerType, F change) {
        // Both names are captured as bare pointers and must outlive the subscription, which the
        // event constants passed in do. A null answerType means that only the model change is
        // made.
        subs.push_back(bus->subscribe(request, [this, request, answerType, change](platform::Event& e) {
            // Copied now, because the posted task runs on a later turn, when the event may no
            // longer exist.
            const auto value = static_cast<R&>(e).value;
            platform::FrameLoop::main().post([this, request, answerType, change, value] {
                // Looked up when the answer is due and not when subscribing, so a test can fill or
                // clear the map after SetUp.
                if (auto f = failing.find(request); f != failing.end()) {
                    fail(f->second.c_str());
                    // Leaves the stock untouched, so the part stays missing and a retry has to ask
                    // for it again.
                    return;
                }
                // The answer closes the request before the change runs the completeness test. The
                // other way round, the last part to arrive would be tested while its request was
                // still pending, and no further change would come to repeat the test.
                if (answerType) answer(answerType, value);
                change(*stock, value.value_or(""));
            });
        }));
    }
    void download() {
        bus->dispatchEvent(std::make_shared<RemoteDataEvent>(RemoteDataEvent::RETRIEVE_ALL_STOCK_REQUESTED));
        // Waits until the latest entry is something other than the loading event. An entry left
        // from an earlier run would end the wait at once, so outcome must be cleared before a
        // second download.
        until([&] { return !outcome.empty() && outcome.back() != RemoteDataEvent::ALL_STOCK_DATA_LOADING; });
    }

    platform::CommandMap commands{*bus, injector};
    // Maps a request type to the failure event sent in place of its answer; a request without an
    // entry succeeds.
    std::map<std::string, std::string> failing;
    Lines outcome;
};

TEST_F(FirstDownloadFlowTest, AStandardDownloadEndsWithAStockCompleteOnce) {
    download();
    EXPECT_EQ(outcome, (Lines{"allStockDataLoading", "stockComplete"}));
    // Seven requests go out together, and the localization follows last because it needs the
    // verified languages; the 1 after the colon is the value that request carries.
    EXPECT_EQ(takeRequests(), (Lines{"getGeneralSettingsRequested", "getLanguagesRequested", "getAssetsRequested",
                                     "getMaincatsRequested", "getGroupLevelsRequested", "getStatesRequested",
                                     "getCountriesRequested", "getLocalizationRequested:1"}));
}

TEST_F(FirstDownloadFlowTest, ADataBuildFetchesEveryCategoryAndAFailedPartEndsTheRunWithItsLine) {
    props->dataMode = true;
    // One part that is fetched once and one that is fetched per category, so both kinds of request
    // fail in the same run.
    failing[R::GET_STATES_REQUESTED] = Fail::GET_STATES_FAILURE;
    failing[R::GET_GROUP_LEVEL_PRODUCTS_REQUESTED] = Fail::GET_GROUP_LEVEL_PRODUCTS_FAILURE;
    download();
    // The retry command, mapped before this test listened, ends the run first.
    EXPECT_EQ(outcome, (Lines{"allStockDataLoading",
                              "end - Failed to download states data\r\n"
                              "- Failed to download group level products data\r\n",
                              "stockDataFailure"}));
    const auto asked = takeRequests();
    // Looked up one by one rather than as a full ordered list, so other requests may lie between
    // them and their order is left open.
    for (const char* r : {"getProductsRequested:L", "getProductsRequested:C", "getProductsPricesRequested:C",
                          "getMainCatGroupLevelProductsRequested:L", "getPageLayoutRequested", "getLogisticsRequested"})
        EXPECT_NE(std::find(asked.begin(), asked.end(), r), asked.end()) << r;
    // Two parts failed, but the count goes up by one: it counts runs, not requests.
    EXPECT_EQ(stock->failureCount(), 1);
}

TEST_F(FirstDownloadFlowTest, ARetryAsksOnlyForWhatIsStillMissingAndCompletes) {
    failing[R::GET_COUNTRIES_REQUESTED] = Fail::GET_COUNTRIES_FAILURE;
    download();
    EXPECT_EQ(outcome, (Lines{"allStockDataLoading", "stockDataFailure"}));
    takeRequests();
    failing.clear();
    // Without this the old stockDataFailure entry would satisfy the wait in download() before the
    // retry had done anything.
    outcome.clear();
    download();  // the retry prompt's answer, without prompts bound here
    // A retry sends no loading event, so completion is the only entry.
    EXPECT_EQ(outcome, Lines{"stockComplete"});
    // The other seven parts were stored by the first run. The localization is not fetched again
    // either, since the languages are not.
    EXPECT_EQ(takeRequests(), Lines{"getCountriesRequested"});
    // The failed first run had raised the count to 1; completing the stock brings it back to 0.
    EXPECT_EQ(stock->failureCount(), 0);
}

}  // namespace
