// The store change as the customer waits for it, frame by frame: the
// application's screens in the in-store mode on the pinned phone, the stage
// drawn each frame, a cart of 200 completed items (two products each, every
// second with a paper type) and a current store; another store is asked for,
// its catalogue of 20,000 products (2,000 with paper types) answers, is read
// into the real store stock source on the frame loop, the real check runs
// and the cart module's conflict dialogue lists the items the store lacks.
// Timed: the frame that asks for the other store's catalogue, and every frame
// from the one taking the catalogue's first answer to the first one drawing
// the dialogue (each answer is handed over at the start of a frame, as the
// connection's completions are; the connection decodes its answers on its
// background thread, so they are made before the frame that takes them).
// The first store change of the process is reported on its own (_first):
// what a customer meets the first time.
// Goal: the longest frame within the 33.3 ms budget (30 frames per second).
// Counters:
//   longest_frame_ms_{min,median,max}  wall ms of the longest frame, per repetition
//   catalogue_and_check_longest_ms_*   the longest of the frames before the dialogue
//   dialogue_frame_ms_*                the frame that builds and shows the dialogue
//   request_frame_ms_*                 the frame that asks for the other store
//   frames                             frames from the answer to the dialogue
// BRISOLA_BENCH_FRAMES=1 prints every timed frame (wall and CPU ms).
//   items_listed                       items the dialogue lists
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "FrameRuns.h"
#include "platform/core/Clock.h"
#include "PairedStats.h"
#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/model/dataSources/BYODStoreStockSource.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/domain/Store.h"
#include "mobile/module/cart/view/ItemConflictController.h"
#include "mobile/module/retailers/RetailScreens.h"
#include "ui/view/RootContainer.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/remote/FakeUpdateService.h"
#include "mobile/service/remote/vo/StockResults.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace {

using mobile::controller::navDef::events::BYODDataEvent;
using mobile::model::domain::Store;
using mobile::service::events::UpdateServiceResponseEvent;
using platform::Value;

constexpr double FRAME_BUDGET_MS = 33.3;
constexpr int PRODUCTS = 20000;
constexpr int WITH_PAPER = 2000;
constexpr int PAPER_TYPES = 50;
constexpr int ITEMS = 200;
constexpr int PAPER_PRODUCT_BASE = 100000;

std::shared_ptr<Store> storeOf(int32_t group, const std::string& business) {
    auto s = std::make_shared<Store>("1 Quay Street", business, "Australia", "AU");
    s->userGroupRemoteId = group;
    return s;
}

// Wall time going on from a given moment.
class WallTimeFrom final : public platform::Clock {
public:
    explicit WallTimeFrom(double fromMs) : fromMs_(fromMs) {}
    double now() const override { return fromMs_ + bench_frames::msSince(start_); }

private:
    double fromMs_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The application's screens with the store stock source over a scripted
// update service on the composition's bus.
class Harness : public retail_test::RetailScreens {
public:
    void TestBody() override {}

    void open() {
        SetUp();
        modeSettings = ModeSettings{true, true, false};
        RetailScreens::open(mobile::module::ui::test::PHONE, "mode_byod_kiosk");
        properties->assignExtendedProperties(storeOf(7, "Harbour Prints"));
        own.mapValue(bus);
        own.mapValue<mobile::service::remote::UpdateService>(service);
        own.mapValue<mobile::service::stock::translator::ObjectTranslator>(std::make_shared<update_test::ProductReadingTranslator>());
        source = std::make_shared<mobile::model::dataSources::BYODStoreStockSource>(own);
        injector->mapValue(source);
        fillCart();
        for (const char* type : {BYODDataEvent::STORE_CHANGE_CHECK_COMPLETE, BYODDataEvent::STORE_CHANGE_CANCELLED})
            heardSubs.push_back(bus->subscribe(type, [this](platform::Event& e) { heardText += e.type() + " "; }, 1));
        manager->setCurrentProcess("HomeProcess", false, true);
        settle();
        stage->setAutoRender(true);
        frames(3);
    }
    void close() {
        util::concurrency::AsyncTaskExecutor::cancelAll();
        TearDown();
        source.reset();
    }

    // Asks for another store and times the frames from the catalogue's first
    // answer until the dialogue is drawn; false when it never came.
    bool change(double& longest, int& count) {
        longest = longestBefore = showingFrame = 0;
        // The timed frames run on wall time, as the program's do, so the
        // time-sliced work (the conversions, the linking) stops at the
        // frame's budget; the virtual clock goes on from where it ended.
        WallTimeFrom wall(clock.now());
        platform::Clock::setCurrent(&wall);
        struct Back {
            Harness& h;
            WallTimeFrom& wall;
            ~Back() {
                h.clock.clock().set(wall.now());
                platform::Clock::setCurrent(&h.clock.clock());
            }
        } back{*this, wall};
        const auto asked = std::chrono::steady_clock::now();
        bus->dispatchEvent(std::make_shared<BYODDataEvent>(BYODDataEvent::STORE_CHANGE_REQUESTED, storeOf(9, "Quay Prints")));
        frames(1);
        requestFrame = bench_frames::msSince(asked);
        if (getenv("BRISOLA_BENCH_FRAMES")) std::printf("request frame %.2f ms\n", requestFrame);
        count = 0;
        for (int drawn = 0; drawn < 2 && count < 100000 && heardText.empty();) {
            // The connection decodes its answers on its background thread
            // and hands them to the loop: they are made before the frame.
            const auto answers = answer();
            const auto start = std::chrono::steady_clock::now();
            timespec cpuStart{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuStart);
            for (const auto& event : answers) bus->dispatchEvent(event);
            frames(1);
            const double frame = bench_frames::msSince(start);
            if (getenv("BRISOLA_BENCH_FRAMES")) {
                timespec cpu{};
                clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
                std::printf("frame %d %.2f ms (CPU %.2f ms)\n", count, frame,
                            (cpu.tv_sec - cpuStart.tv_sec) * 1e3 + (cpu.tv_nsec - cpuStart.tv_nsec) / 1e6);
            }
            longest = std::max(longest, frame);
            ++count;
            if (dialogue()) {  // the frame that showed it, then the one that drew it
                if (!drawn) showingFrame = frame;
                ++drawn;
            } else {
                longestBefore = std::max(longestBefore, frame);
            }
        }
        return dialogue() != nullptr;
    }
    std::string heardText;
    double requestFrame = 0;   // the frame that asks for the other store's catalogue
    double longestBefore = 0;  // the longest frame before the dialogue: the catalogue read and the check
    double showingFrame = 0;   // the frame that built and showed the dialogue
    // The conflict dialogue's content once it is on the stage.
    std::shared_ptr<mobile::module::cart::ItemConflictContent> dialogue() {
        auto* root = engine().root();
        for (unsigned i = 0; root && i < root->numChildren(); ++i)
            if (auto found = find(root->getViewAt(i))) return found;
        return nullptr;
    }

private:
    static std::shared_ptr<mobile::module::cart::ItemConflictContent> find(const ::ui::view::ViewPtr& view) {
        if (!view || !view->visible()) return nullptr;
        if (auto content = std::dynamic_pointer_cast<mobile::module::cart::ItemConflictContent>(view))
            return content->renderedView() ? content : nullptr;
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i)
                if (auto found = find(container->getViewAt(i))) return found;
        return nullptr;
    }
    // Two random products an item (a few beyond the store's range), every
    // second item with a paper type chosen for its first product.
    void fillCart() {
        std::mt19937 random(39);
        std::uniform_int_distribution<int> product(1, PRODUCTS + PRODUCTS / 50);
        std::uniform_int_distribution<int> paper(0, PAPER_TYPES - 1);
        for (int i = 0; i < ITEMS; ++i) {
            const int first = i % 2 ? product(random) : 1 + product(random) % WITH_PAPER;
            auto own = cart_test::product(first, {{1, 1.0}}, "F");
            own->getProduct()->title = own->getProduct()->description = "Photo book " + std::to_string(first);
            auto item = cart->addCartItem(own);
            item->addProduct(cart_test::product(product(random), {{1, 1.0}}, "F"));
            if (i % 2 == 0) item->addPaperType(cart_test::paperType(1, 0.5, "item", PAPER_PRODUCT_BASE + paper(random)), *own);
            item->savedCartItem = std::make_shared<mobile::model::domain::SavedCartItem>(0, 1, "item" + std::to_string(i));
            item->setQuantity(1);
        }
    }
    // The catalogue's answers to what the source asked for: paper type k is
    // offered for the products p < WITH_PAPER with p % PAPER_TYPES == k.
    std::vector<std::shared_ptr<UpdateServiceResponseEvent>> answer() {
        std::vector<std::shared_ptr<UpdateServiceResponseEvent>> out;
        for (const auto& call : std::exchange(service->calls, {})) {
            if (call.rfind("byodPaperTypes", 0) == 0) {
                auto rows = Value::array();
                for (int k = 0; k < PAPER_TYPES; ++k)
                    for (int p = k; p < WITH_PAPER; p += PAPER_TYPES)
                        rows.asArray().push_back(Value::typedObject("com.corvane.quenlow.mobile.PaperTypeVO",
                                                                    {{"paper_type_id", k + 1}, {"product_id", p + 1},
                                                                     {"paper_type_product_id", PAPER_PRODUCT_BASE + k}}));
                out.push_back(std::make_shared<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_BYOD_PAPER_TYPES_RESPONSE, rows, 1));
            } else if (call.rfind("byodProducts", 0) == 0) {
                auto rows = Value::array();
                for (int id = 1; id <= PRODUCTS; ++id) rows.asArray().push_back(Value::object({{"product_id", id}, {"maincat_code", "F"}}));
                out.push_back(std::make_shared<UpdateServiceResponseEvent>(
                    UpdateServiceResponseEvent::GET_BYOD_PRODUCTS_RESPONSE,
                    Value::array({mobile::service::remote::vo::productAndObjects("F", Value::object({{"data", rows}}))}), 2, "F"));
            } else {
                auto rows = Value::array();
                for (int id = 1; id <= PRODUCTS; ++id) rows.asArray().push_back(Value::object({{"product_id", id}, {"qty", 1}, {"break_price", 2}}));
                out.push_back(std::make_shared<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_BYOD_PRODUCTS_PRICES_RESPONSE, rows, 3, "F"));
            }
        }
        return out;
    }

    std::shared_ptr<update_test::FakeUpdateService> service = std::make_shared<update_test::FakeUpdateService>();
    platform::Injector own;
    std::vector<platform::Subscription> heardSubs;
    std::shared_ptr<mobile::model::dataSources::BYODStoreStockSource> source;
};

void BM_CatalogueAnswerToConflictDialogue(benchmark::State& state) {
    std::vector<double> longest, before, showing, request;
    int frameCount = 0;
    std::size_t listed = 0;
    for (auto _ : state) {
        for (int repetition = 0; repetition < 5; ++repetition) {
            Harness harness;
            harness.open();
            double frameLongest = 0;
            if (!harness.change(frameLongest, frameCount)) {
                state.SkipWithError("the conflict dialogue never showed");
                harness.close();
                return;
            }
            auto content = harness.dialogue();
            auto adapter = content->itemsList ? content->itemsList->adapter() : nullptr;
            listed = adapter ? adapter->getCount() : 0;
            longest.push_back(frameLongest);
            before.push_back(harness.longestBefore);
            showing.push_back(harness.showingFrame);
            request.push_back(harness.requestFrame);
            harness.close();
        }
    }
    bench_stats::report(state, "longest_frame_ms", longest);
    state.counters["longest_frame_ms_max"] = bench_stats::maximum(longest);
    bench_stats::report(state, "catalogue_and_check_longest_ms", before);
    bench_stats::report(state, "dialogue_frame_ms", showing);
    bench_stats::report(state, "request_frame_ms", request);
    state.counters["frames"] = frameCount;
    state.counters["items_listed"] = static_cast<double>(listed);
    state.counters["frame_budget_ms"] = FRAME_BUDGET_MS;
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    std::printf("longest frame (wall ms): first of the process %.1f, median %.1f, worst %.1f over %zu store changes; "
                "request frame: first %.1f, median %.1f, worst %.1f; load %.1f; budget %.1f\n",
                longest.empty() ? 0 : longest.front(), bench_stats::median(longest), bench_stats::maximum(longest),
                longest.size(), request.empty() ? 0 : request.front(), bench_stats::median(request),
                bench_stats::maximum(request), load, FRAME_BUDGET_MS);
}
BENCHMARK(BM_CatalogueAnswerToConflictDialogue)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
