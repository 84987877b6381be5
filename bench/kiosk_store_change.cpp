// The store change check's availability pass: a cart of 200 completed items
// (two products each, half with a chosen paper type for their first
// product) checked against a kiosk store's catalogue of 20,000 products (2,000
// of them with paper types), loaded into the real store stock source as its
// answers arrive; against a plain loop making the same decisions over hash
// maps of the store's product ids and of the paper-type product ids offered
// per product. Both sides alternate in this process; counters give the ratio
// (ours / plain loop, goal at most 1.5) and both sides' time per pass.
#include <benchmark/benchmark.h>

#include <random>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "PairedRuns.h"
#include "PairedStats.h"
#include "mobile/model/dataSources/BYODStoreStockSource.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/module/kiosk/controller/byod/StoreAvailability.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/remote/FakeUpdateService.h"
#include "mobile/service/remote/vo/StockResults.h"
#include "platform/core/FrameLoop.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace {

using mobile::service::events::UpdateServiceResponseEvent;
using platform::Value;

constexpr int PRODUCTS = 20000;
constexpr int WITH_PAPER = 2000;
constexpr int PAPER_TYPES = 50;
constexpr int ITEMS = 200;
constexpr int PAPER_PRODUCT_BASE = 100000;

// A store's catalogue of category "F" as its answers arrive.
struct StoreCatalogue {
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    std::shared_ptr<update_test::FakeUpdateService> service = std::make_shared<update_test::FakeUpdateService>();
    platform::Injector injector;
    std::shared_ptr<mobile::model::dataSources::BYODStoreStockSource> source;

    StoreCatalogue() {
        injector.mapValue(bus);
        injector.mapValue<mobile::service::remote::UpdateService>(service);
        injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(std::make_shared<update_test::ProductReadingTranslator>());
        source = std::make_shared<mobile::model::dataSources::BYODStoreStockSource>(injector);
        auto store = std::make_shared<mobile::model::domain::Store>();
        store->userGroupRemoteId = 9;
        source->assignStore(store, {"F"});
        bool done = false;
        source->load(mobile::ui::makeLoadCallback([&](const mobile::ui::DataList&, const mobile::ui::ErrorLocale&) { done = true; }));
        for (int i = 0; i < 10 && !done; ++i) answer();
    }
    // Paper type k is offered for the products p < WITH_PAPER with p % PAPER_TYPES == k.
    void answer() {
        for (const auto& call : std::exchange(service->calls, {})) {
            if (call.rfind("byodPaperTypes", 0) == 0) {
                auto rows = Value::array();
                for (int k = 0; k < PAPER_TYPES; ++k)
                    for (int p = k; p < WITH_PAPER; p += PAPER_TYPES)
                        rows.asArray().push_back(Value::typedObject("com.corvane.quenlow.mobile.PaperTypeVO",
                                                                    {{"paper_type_id", k + 1}, {"product_id", p + 1},
                                                                     {"paper_type_product_id", PAPER_PRODUCT_BASE + k}}));
                bus->dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_BYOD_PAPER_TYPES_RESPONSE, rows, 1));
            } else if (call.rfind("byodProducts", 0) == 0) {
                auto rows = Value::array();
                for (int id = 1; id <= PRODUCTS; ++id) rows.asArray().push_back(Value::object({{"product_id", id}, {"maincat_code", "F"}}));
                bus->dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(
                    UpdateServiceResponseEvent::GET_BYOD_PRODUCTS_RESPONSE,
                    Value::array({mobile::service::remote::vo::productAndObjects("F", Value::object({{"data", rows}}))}), 2, "F"));
            } else {
                auto rows = Value::array();
                for (int id = 1; id <= PRODUCTS; ++id) rows.asArray().push_back(Value::object({{"product_id", id}, {"qty", 1}, {"break_price", 2}}));
                bus->dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_BYOD_PRODUCTS_PRICES_RESPONSE, rows, 3, "F"));
            }
            for (int i = 0; i < 100000 && !util::concurrency::AsyncTaskExecutor::isIdle(); ++i) platform::FrameLoop::main().runFrame();
        }
    }
};

// The cart: two random products an item (a few beyond the store's range),
// every second item with a paper type chosen for its first product.
std::vector<mobile::model::transient::CartItemPtr> makeCart() {
    std::mt19937 random(39);
    std::uniform_int_distribution<int> product(1, PRODUCTS + PRODUCTS / 50);
    std::uniform_int_distribution<int> paper(0, PAPER_TYPES - 1);
    std::vector<mobile::model::transient::CartItemPtr> items;
    for (int i = 0; i < ITEMS; ++i) {
        const int first = i % 2 ? product(random) : 1 + product(random) % WITH_PAPER;
        auto own = cart_test::product(first, {{1, 1.0}}, "F");
        auto item = cart_test::item(own, "item" + std::to_string(i));
        item->addProduct(cart_test::product(product(random), {{1, 1.0}}, "F"));
        if (i % 2 == 0) item->addPaperType(cart_test::paperType(1, 0.5, "item", PAPER_PRODUCT_BASE + paper(random)), *own);
        items.push_back(item);
    }
    return items;
}

void BM_AvailabilityPassAgainstPlainLoop(benchmark::State& state) {
    StoreCatalogue catalogue;
    const auto items = makeCart();
    // The floor's maps: the store's products and the paper-type products offered for each.
    std::unordered_set<int32_t> products;
    std::unordered_map<int32_t, std::unordered_set<int32_t>> papers;
    for (int id = 1; id <= PRODUCTS; ++id) products.insert(id);
    for (int p = 0; p < WITH_PAPER; ++p) papers[p + 1].insert(PAPER_PRODUCT_BASE + p % PAPER_TYPES);
    std::size_t oursAvailable = 0, plainAvailable = 0;
    // The same inputs read from the same cart items, the decisions over the hash maps.
    auto plain = [&] {
        std::size_t available = 0;
        for (const auto& item : items) {
            const auto ids = item->getUsedProductsIds();
            bool ok = true;
            for (std::size_t i = ids.size(); ok && i-- > 0;) {
                if (!products.count(ids[i])) {
                    ok = false;
                    break;
                }
                const auto chosen = item->getPaperTypeSelected(ids[i]);
                auto offered = papers.find(ids[i]);
                const bool any = offered != papers.end() && !offered->second.empty();
                if (!chosen) ok = !any;
                else ok = any && offered->second.count(chosen->paperTypeProductRemoteId);
            }
            available += ok;
        }
        plainAvailable = available;
    };
    auto ours = [&] {
        auto lookup = [&](int32_t id, const std::string& code) { return catalogue.source->getProductsPriceBreaksLksById(id, code); };
        std::size_t available = 0;
        for (const auto& item : items) available += mobile::module::kiosk::isAvailableAtStore(*item, "F", lookup);
        oursAvailable = available;
    };
    bench::PairedResult result;
    for (auto _ : state)
        result = bench::runPaired([&] { return bench::nsPerCall(plain); }, [&] { return bench::nsPerCall(ours); });
    if (oursAvailable != plainAvailable) state.SkipWithError("the two sides decided differently");
    state.counters["items available"] = static_cast<double>(oursAvailable);
    bench::report(state, result, "availability pass / plain hash-map loop", "at most 1.5");
}
BENCHMARK(BM_AvailabilityPassAgainstPlainLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
