// The stock pipeline end to end: request events through the real services to
// the demo backend, store commands into a real SQLite database, load
// commands into the stock model, and the same entities read back from the
// database.
#include <gtest/gtest.h>

#include "mobile/controller/stock/StockPipelineDemoFixture.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/DataVersion.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"

namespace d = mobile::model::domain;
namespace remote = mobile::service::remote;
using mobile::model::events::StockEvent;
using mobile::service::local::LocalPersistenceEvent;
using mobile::service::stock::UpdateServiceRequestEvent;

namespace {

// Adds a record of stock events to the demo pipeline. Each event tells that the model has been
// updated, so waiting on their number covers both the way from the backend and the way from the
// database.
class StockPipelineDemo : public stock_test::StockPipelineDemoFixture {
protected:
    void SetUp() override {
        StockPipelineDemoFixture::SetUp();
        for (const char* type : {StockEvent::STOCK_STATES_UPDATED, StockEvent::STOCK_MAINCATS_UPDATED,
                                 StockEvent::STOCK_PRODUCTS_PRICES_UPDATED, StockEvent::STOCK_GENERAL_SETTINGS_UPDATED,
                                 StockEvent::STOCK_SOCIAL_INTEGRATIONS_UPDATED, StockEvent::STOCK_PAGE_LAYOUTS_UPDATED})
            subscriptions.push_back(bus.subscribe(type, [this](platform::Event& e) { heard.push_back(e.type()); }));
    }
    // Until `count` stock events came.
    void until(std::size_t count) {
        turnUntil([this, count] { return heard.size() >= count; });
    }
    // Asks the backend. `value` narrows the request where the entity needs it, such as category
    // "D" for prices.
    void request(const char* type, std::optional<std::string> value = std::nullopt) {
        bus.dispatchEvent(std::make_shared<UpdateServiceRequestEvent>(type, std::move(value)));
    }
    // Asks the local database for the same kind of entity, without a backend request. The empty
    // middle argument is the event's data, which only the answers carry.
    void load(const char* type, std::optional<std::string> code = std::nullopt) {
        bus.dispatchEvent(std::make_shared<LocalPersistenceEvent>(type, std::nullopt, std::move(code)));
    }

    std::vector<platform::Subscription> subscriptions;
    // Event types in order of arrival, counted by `until`; clear it before waiting for a new
    // round.
    std::vector<std::string> heard;
};

// Two rounds over the same entities. The first fetches them from the backend, which stores them
// and fills the stock; the second empties the stock and fills it from the database alone. Sizes
// noted in the first round are what the second must reproduce.
TEST_F(StockPipelineDemo, RequestedEntitiesAreStoredWithTheirVersionsAndLoadAgainFromTheDatabase) {
    request(UpdateServiceRequestEvent::GET_STATES_REQUESTED);
    request(UpdateServiceRequestEvent::GET_MAINCATS_REQUESTED);
    request(UpdateServiceRequestEvent::GET_PRODUCTS_PRICES_REQUESTED, "D");
    request(UpdateServiceRequestEvent::GET_GENERAL_SETTINGS_REQUESTED);
    request(UpdateServiceRequestEvent::GET_PAGE_LAYOUT_REQUESTED);
    // Five requests but six events: the general settings response also brings the social
    // integrations.
    until(6);
    // The answers may arrive in any order, so they are sorted before comparing. The lower-case p
    // puts "stockpageLayoutsUpdated" last, after the names that go on with a capital letter.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"stockGeneralSettingsUpdated", "stockMaincatsUpdated",
                                               "stockProductsPricesUpdated", "stockSocialIntegrationsUpdated",
                                               "stockStatesUpdated", "stockpageLayoutsUpdated"}));
    ASSERT_TRUE(stock->pageLayoutsGroups());
    ASSERT_EQ(stock->pageLayoutsGroups()->size(), 7u);  // groups 1 to 7, in id order
    EXPECT_EQ(stock->pageLayoutsGroups()->at(0)->getRemoteId(), 1);
    // Kept to show after the reload that the nested organisers were stored too, not just the seven
    // groups.
    const std::size_t organisers = stock->pageLayoutsGroups()->at(0)->getLayoutOrganisers().size();
    EXPECT_GE(organisers, 1u);
    EXPECT_TRUE(storedVersion("PageLayoutGroup").has_value());
    ASSERT_TRUE(stock->states());
    EXPECT_EQ(stock->states()->size(), 3u);
    const auto prices = stock->priceBreaksForMaincat("D");
    ASSERT_EQ(prices->size(), 6u);
    EXPECT_TRUE(std::is_sorted(prices->begin(), prices->end(),
                               [](const auto& a, const auto& b) { return a->productRemoteId < b->productRemoteId; }));
    ASSERT_TRUE(stock->generalSettings());
    EXPECT_EQ(stock->generalSettings()->currencySymbol, "$");
    EXPECT_EQ(storedVersion("State"), 1);
    // Prices are fetched by category, so their version is recorded per category, with the code in
    // the key.
    EXPECT_TRUE(storedVersion("ProductPriceBreak_D").has_value());
    EXPECT_TRUE(storedVersion("GeneralSettings").has_value());
    const std::size_t maincats = stock->maincats()->size();

    // Without this, the checks below could pass on objects left from the first round, and the old
    // events would satisfy the next wait.
    stock->clear();
    heard.clear();
    load(LocalPersistenceEvent::LOCAL_STATES_REQUESTED);
    load(LocalPersistenceEvent::LOCAL_MAINCATS_REQUESTED);
    load(LocalPersistenceEvent::LOCAL_PRODUCTS_PRICE_BREAKS_REQUESTED, "D");
    load(LocalPersistenceEvent::LOCAL_GENERAL_SETTINGS_REQUESTED);
    load(LocalPersistenceEvent::LOCAL_PAGE_LAYOUTS_REQUESTED);
    // One event for each load; social integrations are not asked for in this round.
    until(5);
    ASSERT_TRUE(stock->pageLayoutsGroups());
    ASSERT_EQ(stock->pageLayoutsGroups()->size(), 7u);
    EXPECT_EQ(stock->pageLayoutsGroups()->at(0)->getLayoutOrganisers().size(), organisers);
    EXPECT_EQ(stock->states()->size(), 3u);
    EXPECT_EQ(stock->maincats()->size(), maincats);
    EXPECT_EQ(stock->priceBreaksForMaincat("D")->size(), 6u);
    ASSERT_TRUE(stock->generalSettings());
    EXPECT_EQ(stock->generalSettings()->getValidDevices().size(), 0u);
}

}  // namespace
