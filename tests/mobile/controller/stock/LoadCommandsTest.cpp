/*
 * Exercises the commands that fill the stock from the local database. A requested event makes them
 * read the tables, while an updated event brings its records along, and the tests compare the
 * order, links and announcements that result. The stored helper seeds the tables, load dispatches
 * one event and settles, and heard holds what that load announced. Page layouts and stores are
 * completed on frames, so their tests run the frame loop themselves. A derived fixture drops
 * tables to make reads fail.
 */
#include "mobile/controller/stock/LoadCommands.h"

#include <gtest/gtest.h>

#include "mobile/controller/stock/LoadCommandsEntities.h"
#include "mobile/controller/stock/StockCollaborators.h"
#include "mobile/model/Account.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/model/transient/IProductPriceBreaksLks.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/stock/StockStoreFixture.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "support/SqlOnFile.h"
#include "util/concurrency/AsyncTaskExecutor.h"
#include "common/util/logging/Log.h"

namespace d = mobile::model::domain;
using mobile::model::events::StockEvent;
using mobile::service::events::UpdateServiceFailureEvent;
using mobile::service::local::LocalPersistenceEvent;
using mobile::service::local::Records;

namespace {

// An addOn of 0 stands for a product without extra pages.
std::shared_ptr<d::Product> product(int id, const char* code, int addOn = 0) {
    auto p = std::make_shared<d::Product>(id);
    p->maincatCode = code;
    p->prodIdAddOn = addOn;
    return p;
}

std::shared_ptr<d::GroupLevel> level(int id, const char* code) {
    auto g = std::make_shared<d::GroupLevel>(id);
    g->maincatCode = code;
    return g;
}

// The product id encodes both sort keys, level times 100 plus sequence: link(3, 9, "F") gets 309.
// A list of product ids thus shows the order of levels and sequences directly.
std::shared_ptr<d::GroupLevelProductLk> link(int level, int sequence, const char* code) {
    auto l = std::make_shared<d::GroupLevelProductLk>();
    l->groupLevelRemoteId = level;
    l->sequence = sequence;
    l->productRemoteId = level * 100 + sequence;
    l->maincatCode = code;
    return l;
}

// A null list gives an empty vector, so a test that must tell "never loaded" from "loaded and
// empty" has to check the pointer itself.
template <class R>
std::vector<int> ids(const mobile::model::RecordList<R>& list) {
    std::vector<int> out;
    if (list)
        for (const auto& r : *list) out.push_back(r->getRemoteId());
    return out;
}

class LoadCommandsTest : public stock_test::StockStoreTest {
protected:
    void SetUp() override {
        StockStoreTest::SetUp();
        injector.mapValue(busPtr);
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue<mobile::service::local::LocalPersistence>(store);
        injector.mapValue(stock);
        injector.mapValue(resolver);
        mobile::controller::stock::mapStockLoadCommands(commands);
        for (const char* type : {StockEvent::STOCK_MAINCATS_UPDATED, StockEvent::STOCK_PRODUCTS_UPDATED,
                                 StockEvent::STOCK_GROUP_LEVELS_UPDATED, StockEvent::STOCK_GROUP_LEVEL_PRODUCTS_UPDATED,
                                 StockEvent::STOCK_PAPER_TYPES_UPDATED, StockEvent::STOCK_GENERAL_SETTINGS_UPDATED})
            subscriptions.push_back(bus.subscribe(type, [this](platform::Event& e) {
                // The cast needs no check because the types subscribed above are StockEvent
                // constants. The category is appended when there is one, as in
                // "stockProductsUpdated:F".
                auto& s = static_cast<StockEvent&>(e);
                heard.push_back(e.type() + (s.maincatCode() ? ":" + *s.maincatCode() : ""));
            }));
    }
    // Outstanding tasks are cancelled while the store still exists, before the base fixture takes
    // it down.
    void TearDown() override {
        util::concurrency::AsyncTaskExecutor::cancelAll();
        StockStoreTest::TearDown();
    }
    // Settles after writing, so the rows are in place before a load reads them.
    void stored(const Records& records) {
        store->createRecords(records);
        settle();
    }
    // Clears heard first, so expectations see this load alone. Leaving out data means that the
    // event brings no records, whereas Records{} means that it brings an empty list; the commands
    // treat the two differently.
    void load(const char* type, std::optional<Records> data = std::nullopt,
              std::optional<std::string> code = std::nullopt) {
        heard.clear();
        bus.dispatchEvent(std::make_shared<LocalPersistenceEvent>(type, std::move(data), std::move(code)));
        settle();
    }

    // The injector needs the shared pointer and the command map takes a reference, so this pointer
    // is declared first and the reference below is bound to the same object.
    std::shared_ptr<platform::EventDispatcher> busPtr = std::make_shared<platform::EventDispatcher>();
    platform::EventDispatcher& bus = *busPtr;
    platform::Injector injector;
    platform::CommandMap commands{bus, injector};
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<mobile::util::GeneralSettingResolver> resolver = std::make_shared<mobile::util::GeneralSettingResolver>();
    std::vector<platform::Subscription> subscriptions;
    std::vector<std::string> heard;
};

// The context goes while a load's reads are still waiting on the database:
// the command it let go (freed on the loop's next turn) must not be called
// when they answer, neither to read the next table nor to hand the rows over.
TEST_F(LoadCommandsTest, AReadAnsweringAfterItsContextWentCallsNoCommand) {
    auto settings = std::make_shared<d::GeneralSettings>();
    settings->currencySymbol = "kr";
    // Gives three of the four loads a row to find, so a command wrongly called after its context
    // went would have something to hand to the stock.
    stored({level(3, "F"), std::make_shared<d::PaperType>(7), settings, std::make_shared<d::Store>()});
    // Takes away the fixture's own mapping; otherwise its commands would answer the same requests
    // and fill heard.
    commands.unmapEvents();
    for (const char* request : {LocalPersistenceEvent::LOCAL_GROUP_LEVELS_REQUESTED,
                                LocalPersistenceEvent::LOCAL_PAPER_TYPES_REQUESTED,
                                LocalPersistenceEvent::LOCAL_GENERAL_SETTINGS_REQUESTED,
                                LocalPersistenceEvent::LOCAL_PAGE_LAYOUTS_REQUESTED}) {
        auto context = std::make_unique<platform::CommandMap>(bus, injector);
        mobile::controller::stock::mapStockLoadCommands(*context);
        heard.clear();
        bus.dispatchEvent(std::make_shared<LocalPersistenceEvent>(request));
        // The reset comes between dispatch and settle, when the read has been asked for but its
        // answer has not been delivered.
        context.reset();
        settle();
        EXPECT_TRUE(heard.empty()) << request;
    }
    // These must be null and not merely empty, which shows that the stock was never given a list.
    EXPECT_FALSE(stock->groupLevels());
    EXPECT_FALSE(stock->productPaperTypes());
    EXPECT_FALSE(stock->generalSettings());
    EXPECT_FALSE(stock->pageLayoutsGroups());
}

// The database holds D, yet the announced empty list is what ends up in the stock. The request
// that follows brings no records, so it does read the table and finds the one row.
TEST_F(LoadCommandsTest, AnnouncedRecordsAreUsedEvenWhenEmptyWithoutReadingTheDatabase) {
    auto m = std::make_shared<d::Maincat>();
    m->code = "D";
    stored({m});
    load(LocalPersistenceEvent::LOCAL_MAINCATS_UPDATED, Records{});
    EXPECT_EQ(heard, std::vector<std::string>{"stockMaincatsUpdated"});
    ASSERT_TRUE(stock->maincats());
    EXPECT_TRUE(stock->maincats()->empty());
    load(LocalPersistenceEvent::LOCAL_MAINCATS_REQUESTED);
    EXPECT_EQ(heard, std::vector<std::string>{"stockMaincatsUpdated"});
    ASSERT_EQ(stock->maincats()->size(), 1u);
}

// Loading F brings the books 12 and 30 together with the EP product 7, sorted by id, so 7 is at
// index 0 and 30, whose add-on it is, at index 2. Loading C gives just its own product: the extra
// pages are not added there.
TEST_F(LoadCommandsTest, PhotoBooksComeWithTheirExtraPagesLinkedInIdOrder) {
    stored({product(30, "F", 7), product(7, "EP"), product(12, "F", 99), product(5, "C"), product(2, "D")});
    load(LocalPersistenceEvent::LOCAL_PRODUCTS_REQUESTED, std::nullopt, "F");
    EXPECT_EQ(heard, std::vector<std::string>{"stockProductsUpdated:F"});
    auto books = stock->productsForMaincat("F");
    EXPECT_EQ(ids(books), (std::vector<int>{7, 12, 30}));
    ASSERT_EQ(books->size(), 3u);
    EXPECT_EQ(books->at(2)->getProdAddOn(), books->at(0));
    EXPECT_EQ(books->at(1)->getProdAddOn(), nullptr);  // 99 is not in the list
    load(LocalPersistenceEvent::LOCAL_PRODUCTS_REQUESTED, std::nullopt, "C");
    EXPECT_EQ(ids(stock->productsForMaincat("C")), std::vector<int>{5});
}

// The exception passes through dispatchEvent to the caller, so the missing code is noticed at
// dispatch and not in a later read.
TEST_F(LoadCommandsTest, PerCategoryRequestsWithoutACodeAreAProgrammingError) {
    for (const char* type : {LocalPersistenceEvent::LOCAL_PRODUCTS_REQUESTED,
                             LocalPersistenceEvent::LOCAL_PRODUCTS_PRICE_BREAKS_REQUESTED,
                             LocalPersistenceEvent::LOCAL_GROUP_LEVEL_PRODUCTS_REQUESTED}) {
        try {
            load(type);
            ADD_FAILURE() << type << " did not throw";
        } catch (const std::logic_error& e) {
            // The message is compared character by character, so it can only change here and in
            // the command together.
            EXPECT_STREQ(e.what(), "No miancat specified") << type;
        }
    }
}

// C comes before F although its id 20 is the highest, so the code is the first key. Within F, 9
// precedes 10, which comparing ids as text would reverse. The second load shows the same rule for
// rows read from the database, where D's 2 and 11 come before F's 1.
TEST_F(LoadCommandsTest, GroupLevelsSortByCodeThenNumericIdOnBothPaths) {
    load(LocalPersistenceEvent::LOCAL_GROUP_LEVELS_UPDATED,
         Records{level(10, "F"), level(9, "F"), level(20, "C"), level(3, "F")});
    EXPECT_EQ(ids(stock->groupLevels()), (std::vector<int>{20, 3, 9, 10}));
    stored({level(11, "D"), level(2, "D"), level(1, "F")});
    load(LocalPersistenceEvent::LOCAL_GROUP_LEVELS_REQUESTED);
    EXPECT_EQ(ids(stock->groupLevels()), (std::vector<int>{2, 11, 1}));
}

// The EP link is left out here, unlike EP products, which do come along with F. Level 3 precedes
// level 5 despite its higher sequence, and within level 5 the sequence decides: 309, 501, 502.
TEST_F(LoadCommandsTest, GroupLevelLinksOfOneCategorySortByLevelThenSequence) {
    stored({link(5, 2, "F"), link(5, 1, "F"), link(3, 9, "F"), link(4, 1, "EP"), link(1, 1, "D")});
    load(LocalPersistenceEvent::LOCAL_GROUP_LEVEL_PRODUCTS_REQUESTED, std::nullopt, "F");
    EXPECT_EQ(heard, std::vector<std::string>{"stockGroupLevelProductsUpdated:F"});
    std::vector<int> products;
    for (const auto& l : *stock->groupLevelProductsForMaincat("F")) products.push_back(l->productRemoteId);
    EXPECT_EQ(products, (std::vector<int>{309, 501, 502}));
}

// Type 3 has no links and sorts before type 7, which has two. This catches a matching step that
// would give the first type links belonging to the next, or lose links after a type without any.
TEST_F(LoadCommandsTest, PaperTypesFromTheDatabaseTakeTheirRunOfLinks) {
    auto withLinks = std::make_shared<d::PaperType>(7);
    withLinks->setChildren({std::make_shared<d::PaperTypeProdLk>(7, 1), std::make_shared<d::PaperTypeProdLk>(7, 2)});
    auto without = std::make_shared<d::PaperType>(3);
    stored({withLinks, without});
    load(LocalPersistenceEvent::LOCAL_PAPER_TYPES_REQUESTED);
    EXPECT_EQ(heard, std::vector<std::string>{"stockPaperTypesUpdated"});
    auto types = stock->productPaperTypes();
    ASSERT_EQ(ids(types), (std::vector<int>{3, 7}));
    EXPECT_TRUE(types->at(0)->getChildren().empty());
    std::vector<int> products;
    for (const auto& c : d::childrenOf<d::PaperTypeProdLk>(types->at(1)->getChildren()))
        products.push_back(c->productRemoteId);
    EXPECT_EQ(products, (std::vector<int>{1, 2}));
}

TEST_F(LoadCommandsTest, GeneralSettingsApplyTheCurrencyOrLogWhenThereAreNone) {
    using common::util::logging::Log;
    Log::setRecordingHistory(true);
    Log::clearHistory();
    // With no settings row there is nothing to hand over, so the stock announces nothing and
    // exactly one error is logged.
    load(LocalPersistenceEvent::LOCAL_GENERAL_SETTINGS_REQUESTED);
    EXPECT_TRUE(heard.empty());
    int errors = 0;
    for (const auto& line : Log::lines())
        if (line.message.find("No general settings found!") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
    Log::clearHistory();

    auto settings = std::make_shared<d::GeneralSettings>();
    settings->currencySymbol = "kr";
    settings->currencyDecimalPlaces = 0;
    settings->currencySymbolRight = true;
    auto contact = std::make_shared<d::Store>();
    // The Store row is read along with the settings and becomes their store contact, which is
    // checked at the end.
    stored({settings, contact});
    load(LocalPersistenceEvent::LOCAL_GENERAL_SETTINGS_REQUESTED);
    EXPECT_EQ(heard, std::vector<std::string>{"stockGeneralSettingsUpdated"});
    EXPECT_EQ(resolver->currencySymbol, "kr");
    EXPECT_TRUE(resolver->currencySymbolRight);
    EXPECT_EQ(mobile::model::transient::PriceRounding::currencyDecimals, 0);
    ASSERT_TRUE(stock->generalSettings());
    EXPECT_NE(stock->generalSettings()->getStoreContact(), nullptr);
    // This value is static and outlives the fixture, so it is put back to 2 for tests that round
    // prices later in the same process.
    mobile::model::transient::PriceRounding::currencyDecimals = 2;
}

// Writes each organiser as its holder count followed by its layouts. "2:12 " is the two-holder
// organiser with stored layout 12, and "full" marks a layout that is not a PageLayout record and
// so has no id to print.
std::vector<std::string> organisers(const d::PageLayoutGroup& group) {
    std::vector<std::string> out;
    for (const auto& o : group.getLayoutOrganisers()) {
        std::string line = std::to_string(o->numHolders()) + ":";
        for (const auto& l : o->pageLayouts()) {
            auto stored = std::dynamic_pointer_cast<d::PageLayout>(l);
            line += stored ? std::to_string(stored->getRemoteId()) + " " : "full ";
        }
        out.push_back(line);
    }
    return out;
}

// Group 1 is linked to layout 11, which has two holders, and group 2 to 12, 10 and 99. Layout 99
// has no row and is passed over. Each group gets a one-holder organiser starting with the full
// layout, so group 1 has "1:full " even though no stored layout with one holder is linked to it.
TEST_F(LoadCommandsTest, StoredPageLayoutsAreLinkedToTheirGroupsByHolders) {
    auto group = [](int id, const char* type) {
        auto g = std::make_shared<d::PageLayoutGroup>(id);
        g->setType(type);
        return g;
    };
    auto layout = [](int id, int holders) {
        auto l = std::make_shared<d::PageLayout>(id);
        l->setNumHolders(holders);
        return l;
    };
    auto toLayout = [](int group, int layout) {
        auto k = std::make_shared<d::PageLayoutsGroupsPageLayoutLk>();
        k->pageLayoutsGroupId = group;
        k->pageLayoutId = layout;
        return k;
    };
    auto toMaincat = [](int group, const char* code) {
        auto k = std::make_shared<d::PageLayoutsGroupMaincatLk>();
        k->pageLayoutsGroupId = group;
        k->maincatCode = code;
        return k;
    };
    // Groups and layouts are stored out of order, so the sorted result cannot come from the order
    // of insertion.
    stored({group(2, "MAINCAT"), group(1, "DEFAULT"), layout(12, 2), layout(10, 1), layout(11, 2),
            toLayout(2, 12), toLayout(1, 11), toLayout(2, 99), toLayout(2, 10), toMaincat(2, "Q"), toMaincat(2, "F")});
    load(LocalPersistenceEvent::LOCAL_PAGE_LAYOUTS_REQUESTED);
    // The linking may outlast the settle inside load, so frames are run until the stock has
    // groups. If they never come, ids gives an empty vector and the next assertion stops the test.
    for (int i = 0; i < 1000 && !stock->pageLayoutsGroups(); ++i) platform::FrameLoop::main().runFrame();
    auto groups = stock->pageLayoutsGroups();
    ASSERT_EQ(ids(groups), (std::vector<int>{1, 2}));
    EXPECT_EQ(organisers(*groups->at(0)), (std::vector<std::string>{"1:full ", "2:11 "}));
    EXPECT_EQ(organisers(*groups->at(1)), (std::vector<std::string>{"1:full 10 ", "2:12 "}));
    EXPECT_TRUE(groups->at(1)->isMaincatExist("F"));
    EXPECT_TRUE(groups->at(1)->isMaincatExist("Q"));
    EXPECT_FALSE(groups->at(1)->isMaincatExist("D"));
}

// Logs each update as code and account email, with "none" for a null configuration. The email
// serves as a tag that shows which of several configurations with one code was passed on.
struct RecordingMethods : mobile::controller::stock::PaymentMethodConfigs {
    std::vector<std::string> log;
    void updateConfig(const std::string& code, std::shared_ptr<d::PaymentConfig> config) override {
        log.push_back(code + "=" + (config ? config->accountEmail : "none"));
    }
};

struct CountingChoices : mobile::controller::stock::LogisticChoices {
    int cleared = 0;
    void clearChoices() override { ++cleared; }
};

std::shared_ptr<d::PaymentConfig> payment(const char* code, const char* tag) {
    auto c = std::make_shared<d::PaymentConfig>();
    c->code = code;
    c->accountEmail = tag;
    return c;
}

// "PayPal" occurs twice and the later one, "second", is used. Stripe is not among the methods
// updated, so its record is ignored. Methods without a record are still updated, with null, and
// the order is that of the methods and not of the records: Windcave comes second in the input and
// last in the log.
TEST_F(LoadCommandsTest, EachPaymentMethodTakesTheLastConfigurationOfItsCode) {
    auto methods = std::make_shared<RecordingMethods>();
    injector.mapValue<mobile::controller::stock::PaymentMethodConfigs>(methods);
    load(LocalPersistenceEvent::LOCAL_PAYMENT_CONFIGS_UPDATED,
         Records{payment("PayPal", "first"), payment("Windcave", "w"), payment("paypal", "lower"),
                 payment("PayPal", "second"), payment("Stripe", "other")});
    EXPECT_EQ(methods->log, (std::vector<std::string>{"PayPal=second", "VCS=none", "DIBS=none", "Quickpay=none",
                                                      "QuickpayV10=none", "PayU=none", "Adyen=none", "Windcave=w"}));
}

// The first load runs with an account that has no customer and must simply pass. The second
// empties the exclusions although the list of promotions is itself empty, so the event is what
// counts and not its records.
TEST_F(LoadCommandsTest, NewPromotionsEmptyTheCustomersExclusions) {
    auto account = std::make_shared<mobile::model::Account>(injector);
    injector.mapValue(account);
    load(LocalPersistenceEvent::LOCAL_PROMOTIONS_UPDATED, Records{});  // no customer: nothing to do
    auto customer = std::make_shared<d::Customer>();
    customer->setExcludePromotion({std::make_shared<d::Promotion>()});
    account->setCustomer(customer);
    load(LocalPersistenceEvent::LOCAL_PROMOTIONS_UPDATED, Records{});
    EXPECT_TRUE(customer->getExcludePromotion().empty());
}

TEST_F(LoadCommandsTest, LogisticsClearTheChoicesAndStoresComeStraightFromTheResponse) {
    auto choices = std::make_shared<CountingChoices>();
    injector.mapValue<mobile::controller::stock::LogisticChoices>(choices);
    load(LocalPersistenceEvent::LOCAL_LOGISTICS_UPDATED, Records{std::make_shared<d::Logistic>()});
    EXPECT_EQ(choices->cleared, 1);
    EXPECT_EQ(stock->logistics()->size(), 1u);

    // The stores are converted from the raw response, so this part needs a translator, which the
    // fixture does not map.
    injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(
        std::make_shared<mobile::service::stock::translator::ObjectTranslatorImpl>());
    const auto alias = mobile::service::remote::vo::transferClass("StoreVO")->alias;
    auto rows = platform::Value::array({platform::Value::typedObject(alias, {{"business", "A"}, {"user_group_id", 1}}),
                                        platform::Value::typedObject(alias, {{"business", "B"}, {"user_group_id", 2}})});
    // Dispatched directly because load can only send local persistence events. No store rows were
    // written, so both stores must come from this response.
    bus.dispatchEvent(std::make_shared<mobile::service::events::UpdateServiceResponseEvent>(
        mobile::service::events::UpdateServiceResponseEvent::GET_STORES_RESPONSE, rows));
    // The conversion runs time-sliced on frames.
    for (int i = 0; i < 1000 && !stock->stores(); ++i) platform::FrameLoop::main().runFrame();
    ASSERT_TRUE(stock->stores());
    EXPECT_EQ(stock->stores()->size(), 2u);
}

}  // namespace

namespace {

// Adds failure events to the same heard list, so a single comparison shows how a load ended and
// that it did not end twice.
class LoadReadFailureTest : public LoadCommandsTest {
protected:
    void SetUp() override {
        LoadCommandsTest::SetUp();
        for (const char* type : {UpdateServiceFailureEvent::GET_PRODUCTS_FAILURE,
                                 UpdateServiceFailureEvent::GET_PAPER_TYPES_FAILURE,
                                 UpdateServiceFailureEvent::GET_GENERAL_SETTINGS_FAILURE,
                                 UpdateServiceFailureEvent::GET_MAINCATS_FAILURE})
            subscriptions.push_back(bus.subscribe(type, [this](platform::Event& e) { heard.push_back(e.type()); }));
    }
    // Drops the table behind the store's back, so its next read fails.
    void drop(const std::string& table) {
        // Pending work of the store finishes first, so the table is not taken away in the middle
        // of an earlier write or read.
        settle();
        test_support::runSqlOn(tmp / "brisola_database_cache.db", "DROP TABLE `" + table + "`");
    }
};

// The first load puts product 3 in the stock. After the drop the failure is the only event, and 3
// is still held: a failed read must not replace good data with an empty list.
TEST_F(LoadReadFailureTest, AFailedReadEndsWithTheEntitysFailureAndKeepsWhatTheStockHeld) {
    stored({product(3, "F"), product(4, "C")});
    load(LocalPersistenceEvent::LOCAL_PRODUCTS_REQUESTED, std::nullopt, "F");
    ASSERT_EQ(ids(stock->productsForMaincat("F")), std::vector<int>{3});
    drop("Product");
    load(LocalPersistenceEvent::LOCAL_PRODUCTS_REQUESTED, std::nullopt, "F");
    EXPECT_EQ(heard, std::vector<std::string>{"getProductsFailure"});
    EXPECT_EQ(ids(stock->productsForMaincat("F")), std::vector<int>{3});
}

// Each read of a chain can fail; the failure names the entity, never a table.
TEST_F(LoadReadFailureTest, AnyFailedReadOfAChainEndsTheLoad) {
    // The first two cases drop a secondary table, yet the failure is named after the paper types
    // or the settings that were requested. No rows are stored here, so these cases also rely on
    // the links and the Store table being read when there are no paper types or settings.
    const struct {
        const char* request;
        const char* dropped;
        const char* failure;
    } cases[] = {
        {LocalPersistenceEvent::LOCAL_PAPER_TYPES_REQUESTED, "PaperTypeProdLk", "getPaperTypesFailure"},
        {LocalPersistenceEvent::LOCAL_GENERAL_SETTINGS_REQUESTED, "Store", "getGeneralSettingsFailure"},
        {LocalPersistenceEvent::LOCAL_MAINCATS_REQUESTED, "Maincat", "getMaincatsFailure"},
    };
    for (const auto& c : cases) {
        // Dropped tables stay gone for the following cases, so each case has to fail on a table
        // that the earlier ones did not touch.
        drop(c.dropped);
        load(c.request);
        EXPECT_EQ(heard, std::vector<std::string>{c.failure}) << c.dropped;
    }
    EXPECT_FALSE(stock->productPaperTypes());
    EXPECT_FALSE(stock->generalSettings());
}

// Reading no rows is a success: the stock announces the category and holds an empty list. The
// pointer is asserted before the contents because a null list would mean that the category was
// never loaded.
TEST_F(LoadReadFailureTest, AnEmptyTableIsNoFailure) {
    load(LocalPersistenceEvent::LOCAL_PRODUCTS_REQUESTED, std::nullopt, "D");
    EXPECT_EQ(heard, std::vector<std::string>{"stockProductsUpdated:D"});
    ASSERT_TRUE(stock->productsForMaincat("D"));
    EXPECT_TRUE(stock->productsForMaincat("D")->empty());
}

}  // namespace
