/*
 * Drives the catalogue sources over a real stock, with the database, the backend and the frame
 * loop in the test's hands. A load turns into read requests, which the fake services log and
 * queue; serve() answers them with made-up records and runs frames for the generation tasks until
 * the waiting callback adds its result to the same log. Comparing that log checks both which data
 * a source waited for and in which order. Best sellers take another route: the fake service counts
 * the request and the test sends the answer over the event bus.
 */
#include "mobile/model/dataSources/CatalogueSources.h"

#include "mobile/model/dataSources/BestSellersSource.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/events/StockServiceEvent.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/UploadSettings.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace {

using namespace mobile::model::dataSources;
using mobile::model::RecordList;
using mobile::model::ShoppingCart;
using mobile::model::Stock;
using mobile::ui::DataList;
using mobile::ui::ErrorLocale;
using util::concurrency::AsyncTaskExecutor;
namespace domain = mobile::model::domain;
using Lines = std::vector<std::string>;

template <class T>
RecordList<T> listOf(std::vector<std::shared_ptr<T>> items) {
    return std::make_shared<const std::vector<std::shared_ptr<T>>>(std::move(items));
}

// Every entity has a stored version; database reads are answered by the
// test, one at a time, from the catalogue it set up.
struct CatalogueServices : IStockSourceServices {
    std::shared_ptr<Lines> log;
    std::deque<std::pair<std::string, Value>> reads;
    void requestFromBackend(const std::string& type, const Value& v) override {
        // Backend requests are logged and never answered, so an unexpected one shows up as an
        // extra line in an exact log comparison.
        log->push_back("backend " + type + (v ? " " + *v : ""));
    }
    void requestFromDatabase(const std::string& type, const Value& v) override {
        // Drops the five letters of "local", so "localProductsRequested" for "F" is logged as
        // "read ProductsRequested F". The full type is queued, because answer() compares against
        // it.
        log->push_back("read " + type.substr(5) + (v ? " " + *v : ""));
        reads.emplace_back(type, v);
    }
    bool hasLocalVersion(const std::string&, const Value&) const override { return true; }
    bool isEntityUpToDate(const std::string&, const Value&) const override { return true; }
};

struct BestSellerService : mobile::service::remote::StockService {
    int requests = 0;
    mobile::service::remote::RequestTokenPtr loadBestSellingProducts() override {
        ++requests;
        return nullptr;
    }
};

struct CatalogueSources : ::testing::Test {
    platform::ScopedVirtualClock clock{1000};
    std::shared_ptr<Lines> log = std::make_shared<Lines>();
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    std::shared_ptr<CatalogueServices> services = std::make_shared<CatalogueServices>();
    // Held by pointer so that a test can destroy the injector while the fixture still holds the
    // stock, the bus and the services. After context.reset() the reference below and get() must
    // not be used.
    std::unique_ptr<platform::Injector> context = std::make_unique<platform::Injector>();
    platform::Injector& injector = *context;
    std::shared_ptr<Stock> stock;
    std::set<std::string> maincatCodes;
    std::vector<int> perCategory = {0};  // product ids: code x 100 + each of these
    std::shared_ptr<BestSellerService> bestSellerService = std::make_shared<BestSellerService>();

    CatalogueSources() {
        services->log = log;
        injector.mapValue(bus);
        injector.mapValue(std::shared_ptr<IStockSourceServices>(services));
        injector.mapValue(std::make_shared<StockLoadQueue>());
        // The stock is built from the injector, so the bus, the services and the load queue are
        // mapped ahead of it.
        stock = std::make_shared<Stock>(injector);
        injector.mapValue(stock);
        cart_test::mapCartServices(injector);
        injector.mapSingleton<ShoppingCart>();
        injector.mapSingleton<MaincatsSource>();
        injector.mapSingleton<PaperTypesSource>();
        injector.mapSingleton<PromotionsSource>();
        injector.mapSingleton<PageLayoutsSource>();
        injector.mapSingleton<GroupLevelsSource>();
        injector.mapSingleton<ProductPricesLksSources>();
        injector.mapSingleton<GroupLevelNodeSources>();
        injector.mapSingleton<AllProductPricesLksSource>();
        injector.mapSingleton<CartItemsSource>();
        injector.mapValue<mobile::service::remote::StockService>(bestSellerService);
        injector.mapSingleton<BestSellersSource>();
        AsyncTaskExecutor::setExecutionTime(0);
    }
    ~CatalogueSources() override {
        // The executor is static and outlives the fixture: generations still queued, and the
        // changed execution time, would otherwise carry over into a later test.
        AsyncTaskExecutor::cancelAll();
        AsyncTaskExecutor::setExecutionTime(AsyncTaskExecutor::DEFAULT_EXECUTION_TIME);
    }
    // Answers the database reads until a generation waits for its frame.
    void serveUntilGenerating() {
        // Runs no frame, so a generation started by an answer stays queued. Answering may queue
        // further reads, which the loop picks up as well.
        while (!services->reads.empty()) {
            auto [type, code] = services->reads.front();
            services->reads.pop_front();
            answer(type, code.value_or(""));
        }
    }
    // Answers the database reads and runs the generations until all is quiet.
    void serve() {
        // Each turn answers one read or, when there is none, runs one frame, so outstanding reads
        // are served before a generation moves on. The bound ends the loop even if the sources
        // keep producing work.
        for (int i = 0; i < 1000; ++i) {
            if (!services->reads.empty()) {
                auto [type, code] = services->reads.front();
                services->reads.pop_front();
                answer(type, code.value_or(""));
            } else if (!AsyncTaskExecutor::isIdle()) {
                platform::FrameLoop::main().runFrame();
            } else {
                return;
            }
        }
    }
    void answer(const std::string& type, const std::string& code) {
        // The first letter's character code spaces the categories apart: "D" is 68 and gives 6800,
        // "F" is 70 and gives 7000. With perCategory {1, 2}, "D" holds products 6801 and 6802. The
        // offsets must stay below 100, or neighbouring categories would overlap.
        const int32_t base = code.empty() ? 0 : code[0] * 100;
        if (type == "localMaincatsRequested") {
            std::vector<std::shared_ptr<domain::Maincat>> maincats;
            for (const auto& c : maincatCodes) {
                maincats.push_back(std::make_shared<domain::Maincat>());
                maincats.back()->code = c;
            }
            stock->setMaincats(listOf(std::move(maincats)));
        } else if (type == "localProductsRequested") {
            std::vector<std::shared_ptr<domain::Product>> products;
            for (int k : perCategory) {
                products.push_back(std::make_shared<domain::Product>(base + k));
                products.back()->maincatCode = code;
            }
            stock->updateProducts(listOf(std::move(products)), code);
        } else if (type == "localProductsPriceBreaksRequested") {
            std::vector<std::shared_ptr<domain::ProductPriceBreak>> breaks;
            // Uses the same ids as the products branch, so each product answered there gets a
            // price break. An id outside perCategory has neither.
            for (int k : perCategory) breaks.push_back(std::make_shared<domain::ProductPriceBreak>(1.0, 1, base + k));
            stock->updatePriceBreaks(listOf(std::move(breaks)), code);
        } else if (type == "localPaperTypesRequested") {
            stock->setProductPaperTypes(listOf<domain::PaperType>({}));
        } else if (type == "localPromotionsRequested") {
            stock->setPromotions(listOf<domain::Promotion>({}));
        } else if (type == "localPageLayoutsRequested") {
            stock->setPageLayoutsGroups(listOf<domain::PageLayoutGroup>({}));
        } else if (type == "localGroupLevelsRequested") {
            stock->setGroupLevels(listOf<domain::GroupLevel>({}));
        } else if (type == "localGroupLevelProductsRequested") {
            stock->updateGroupLevelProdLks(listOf<domain::GroupLevelProductLk>({}), code);
        }
    }
    mobile::ui::LoadCallback caller(const std::string& name, DataList* got = nullptr) {
        return mobile::ui::makeLoadCallback([this, name, got](const DataList& d, const ErrorLocale& e) {
            // Copies the outcome on failure too, so the target is empty again after a failed load.
            // It must outlive the load.
            if (got) *got = d;
            log->push_back(name + (d ? " got " + std::to_string(d.size()) : " failed " + e.value_or("none")));
        });
    }
    // Empties the shared vector in place; the services hold the same pointer and go on writing to
    // it.
    Lines take() { return std::exchange(*log, {}); }
    template <class S>
    std::shared_ptr<S> get() { return injector.get<S>(); }
};

TEST_F(CatalogueSources, APricedCategoryWaitsForItsOwnDependenciesAndHandsOutTheStocksCatalogue) {
    DataList got;
    get<ProductPricesLksSources>()->getSourceForMaincat("F")->load(caller("F", &got));
    serve();
    EXPECT_EQ(take(), (Lines{"read ProductsRequested F", "read ProductsPriceBreaksRequested F", "read PaperTypesRequested",
                             "read PromotionsRequested", "read PageLayoutsRequested", "F got 1"}));
    // Compares identities, not contents: the caller gets the very list the stock holds, and asking
    // the stock again does not build a new one.
    EXPECT_EQ(got.identity(), stock->generateValidProductsPriceBreaksLks("F").get());
    get<ProductPricesLksSources>()->getSourceForMaincat("L")->load(caller("L"));
    serve();
    // Paper types, promotions and page layouts are already in the stock, so the second category
    // costs two reads.
    EXPECT_EQ(take(), (Lines{"read ProductsRequested L", "read ProductsPriceBreaksRequested L", "L got 1"}));
    EXPECT_EQ(get<ProductPricesLksSources>()->getSourceForMaincat("F"),
              get<ProductPricesLksSources>()->getSourceForMaincat("F"));
}

TEST_F(CatalogueSources, AllProductsGrowCategoryByCategoryFromTheLastCode) {
    maincatCodes = {"D", "F"};
    auto all = get<AllProductPricesLksSource>();
    Lines updates;
    auto connection = all->productsUpdated().connect([&](const auto& list) {
        std::string line;
        for (const auto& e : *list) line += e->getMaincatCode();
        updates.push_back(line);
    });
    all->load(caller("all"));
    serve();
    // The last code, "F", comes first, and each signal carries the whole list so far, not just the
    // new category.
    EXPECT_EQ(updates, (Lines{"F", "FD"}));
    const auto lines = take();
    EXPECT_EQ(lines.front(), "read MaincatsRequested");
    EXPECT_EQ(lines.back(), "all got 2");
    all->load(caller("again"));
    serve();
    EXPECT_EQ(updates.back(), "FDFD");  // without reset the categories come again
    all->reset();
    EXPECT_EQ(all->products(), nullptr);
}

TEST_F(CatalogueSources, AllProductsFailWhenNoCategoryIsPriced) {
    // The category list arrives but is empty, so no priced product can follow and the load ends as
    // a failure, not as an empty success.
    maincatCodes = {};
    get<AllProductPricesLksSource>()->load(caller("all"));
    serve();
    EXPECT_EQ(take(), (Lines{"read MaincatsRequested", "all failed loadStockSourceError"}));
}

TEST_F(CatalogueSources, CartItemsWaitOnlyForTheCategoriesInTheCart) {
    maincatCodes = {"D", "L"};
    auto record = std::make_shared<domain::SavedCartItem>(1, 1, "fairy");
    get<ShoppingCart>()->restoreCartItem(record, cart_test::product(76, {{1, 1.0}}, "L"));
    get<CartItemsSource>()->load(caller("cart"));
    serve();
    // "D" is in the catalogue but not in the cart, so it is not read; nor are the paper types and
    // page layouts.
    EXPECT_EQ(take(), (Lines{"read MaincatsRequested", "read ProductsRequested L", "read ProductsPriceBreaksRequested L",
                             "read PromotionsRequested", "cart got 1"}));
}

TEST_F(CatalogueSources, ATreeIsDeliveredAsItsRootAlone) {
    DataList got;
    get<GroupLevelNodeSources>()->getSourceForMaincat("D")->load(caller("tree", &got));
    serve();
    EXPECT_EQ(take().back(), "tree got 1");
    ASSERT_TRUE(got);
    EXPECT_NE(got.as<mobile::model::transient::GroupLevelNodePtr>()->front(), nullptr);
}

// Gives each category two products, and sets the check interval that decides how long an answer
// counts as fresh. These tests never advance the virtual clock, so a fetched list does not age.
struct BestSellers : CatalogueSources {
    BestSellers() {
        maincatCodes = {"D", "F"};
        perCategory = {1, 2};
        auto settings = std::make_shared<domain::GeneralSettings>();
        settings->updateCheckInterval = 60000;
        stock->setGeneralSettings(settings);
    }
    // Plays the backend's answer: the pair {"D", 1} becomes product 6801 of "D", by the same rule
    // as answer(). Nothing checks here that the product exists.
    void respond(const std::vector<std::pair<std::string, int>>& list) {
        auto rows = platform::Value::array();
        for (const auto& [code, k] : list)
            rows.asArray().push_back(platform::Value::object({{"maincatCode", code}, {"productId", code[0] * 100 + k}}));
        bus->dispatchEvent(std::make_shared<mobile::service::events::StockServiceEvent>(
            mobile::service::events::StockServiceEvent::BEST_SELLERS_RESPONSE,
            std::make_shared<mobile::service::remote::Response>("popular", nullptr, platform::Value(), rows, nullptr)));
    }
    static std::string names(const std::shared_ptr<const BestSellersSource::Entries>& list) {
        std::string out;
        // The remainder undoes the id scheme, so 6801 of "D" prints as "D1".
        for (const auto& e : *list) out += (out.empty() ? "" : " ") + e->getMaincatCode() + std::to_string(e->getRemoteId() % 100);
        return out;
    }
};

TEST_F(BestSellers, CategoriesResolveInFirstSeenOrderAndTheListKeepsTheBackendsOrder) {
    auto source = get<BestSellersSource>();
    Lines updates;
    auto connection = source->productsUpdated().connect([&](const auto& list) { updates.push_back(names(list)); });
    DataList got;
    source->synchronize();
    source->load(caller("best", &got));
    serve();
    EXPECT_EQ(bestSellerService->requests, 1);
    respond({{"D", 1}, {"F", 1}, {"D", 2}, {"S", 1}});  // "S" is not held
    serve();
    // "D" resolves first and shows both its products; "F1" then moves in between them, because the
    // backend's positions win over the order of arrival. The row of "S" vanishes without failing
    // the load.
    EXPECT_EQ(updates, (Lines{"D1 D2", "D1 F1 D2"}));
    ASSERT_TRUE(got);
    EXPECT_EQ(take().back(), "best got 3");
    // Fresh: not asked again, though synchronised.
    source->synchronize();
    source->load(caller("again", &got));
    serve();
    EXPECT_EQ(bestSellerService->requests, 1);
    EXPECT_EQ(take().back(), "again got 3");
}

TEST_F(BestSellers, AnUnpricedProductIsLeftOutAndAnAnswerAfterTheLastCancelIsKept) {
    auto source = get<BestSellersSource>();
    // Kept in a variable because cancel() needs the callback that load() was given.
    auto first = caller("first");
    source->synchronize();
    source->load(first);
    serve();
    source->cancel(first);
    // Arrives with no caller left. "F" 7 is product 7007, while the category holds 7001 and 7002,
    // so it has no price.
    respond({{"D", 1}, {"F", 7}, {"D", 2}});
    serve();
    take();
    DataList got;
    source->synchronize();
    source->load(caller("second", &got));
    serve();
    // The late answer was kept and is still fresh, so the second caller costs no request.
    EXPECT_EQ(bestSellerService->requests, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(names(got.as<mobile::model::transient::ProductPriceBreaksLksPtr>()), "D1 D2");
    bus->dispatch(mobile::model::events::StockEvent::STOCK_CLEARED);
    source->synchronize();
    source->load(caller("third"));
    serve();
    EXPECT_EQ(bestSellerService->requests, 2);
}

// A screen left over from the application may still hold the best sellers
// (and through them the stock) when the application and its injector are
// gone; the category generation under way for them then ends unseen.
TEST_F(BestSellers, AGenerationUnderWayWhenTheApplicationGoesDoesNothing) {
    auto source = get<BestSellersSource>();
    source->synchronize();
    source->load(caller("best"));
    serve();
    respond({{"D", 1}, {"F", 1}});
    // Stops between the answered reads and the frame that would run the generation; serve() would
    // finish it.
    serveUntilGenerating();
    ASSERT_FALSE(AsyncTaskExecutor::isIdle()) << "the first category's generation waits for its frame";
    take();
    // Destroys the injector while the test still holds the source and the stock.
    context.reset();
    for (int i = 0; i < 100 && !AsyncTaskExecutor::isIdle(); ++i) platform::FrameLoop::main().runFrame();
    EXPECT_TRUE(AsyncTaskExecutor::isIdle());
    // Neither a result nor an error reaches the caller, and no further read is asked for.
    EXPECT_EQ(take(), Lines{});
}

}  // namespace
