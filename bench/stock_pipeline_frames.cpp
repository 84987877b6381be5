// The running application fetching and storing the products and price
// breaks of a 20,000-product main category (ScaledDemoCatalogue.h) when they
// are next needed: the request events go to the real update service over a
// real connection to the demo backend on 127.0.0.1, the store commands
// convert on the time-sliced executor and store through the stock
// persistence queue into a real SQLite database, and the load commands put
// the result into `Stock`, all driven frame by frame on the frame loop.
//
// Each frame also draws: a phone-sized stage shows a wait panel (a panel, its
// text and a spinner turned a step every frame), rendered as the
// application renders its stage at every frame.
//
// Each repetition asks for both lists again (the store deletes and queues
// the rows anew) and runs frames back to back until both stock events came
// and the queue and the executor are idle. It reports the longest frame of
// all repetitions against the 33.3 ms budget of 30 frames per second (and
// each repetition's), and the longest frame apart from the frames in which
// an answer arrived, to tell the two apart. Every frame over the budget is
// listed with the work that waited when it began (database transactions,
// the persistence queue, the executor) and the pipeline's events dispatched
// in it.
// The frame rate and the executor's budget are set by the UI engine, as it
// sets them while something moves on the screen (30 frames per second, 0.8
// of the frame for tasks: 26 ms), and the allocator is tuned as the
// application's main tunes it (before the demo backend's threads start). The connection's two gates (software resolution, the
// connection check) are passed at once, as after the application's start.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FrameRuns.h"
#include "ScaledDemoCatalogue.h"
#include "mobile/controller/stock/StockCommandMapping.h"
#include "mobile/controller/stock/StoreServices.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/DomainTables.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/DomainRecordRelations.h"
#include "mobile/service/local/LocalDataStore.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/local/StockPersistenceQueue.h"
#include "mobile/service/remote/ConnectionImpl.h"
#include "mobile/service/remote/ServiceProperties.h"
#include "mobile/service/remote/UpdateServiceImpl.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "platform/core/Allocator.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "ui/UIEngine.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "platform/net/HttpClient.h"
#include "platform/net/amf/ClassAliasRegistry.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace {

namespace remote = mobile::service::remote;
using mobile::model::events::StockEvent;
using mobile::service::local::LocalPersistenceEvent;
using mobile::service::events::UpdateServiceFailureEvent;
using mobile::service::events::UpdateServiceResponseEvent;
using mobile::service::stock::UpdateServiceRequestEvent;

constexpr double kBudgetMs = 1000.0 / 30;

struct DemoProperties : remote::ServiceProperties {
    std::string serverDomain() const override { return "127.0.0.1"; }
    std::string userGroupId() const override { return "4711"; }
    std::string platformForServer() const override { return "MobileAndroid"; }
    std::string applicationVersion() const override { return "2.4.0"; }
    bool isDebugRuntime() const override { return false; }
    std::int32_t languageId() const override { return 1; }
    std::int32_t headOfficeUserGroupId() const override { return 4711; }
    std::optional<std::string> supplierIds() const override { return std::nullopt; }
    bool isBrisolaAir() const override { return false; }
    bool isBYOD() const override { return false; }
};

struct DemoAddresses : remote::Server {
    std::string gateway;
    std::string remotingUrl() const override { return gateway; }
    std::string RESTfulUrl() const override { return gateway; }
    std::string mediaUploadUrl() const override { return gateway; }
};

struct ResolvedSoftware : remote::SoftwareInfoResolver {
    bool isSoftwareResolved() const override { return true; }
    bool isSoftwareValid() const override { return true; }
    std::optional<common::data::SoftwareVersion> coreVersion() const override { return std::nullopt; }
    void load() override {}
    void checkVersion() override {}
};

struct Connected : remote::ConnectionMonitor {
    void checkConnection(std::function<void(bool)> handler) override { handler(true); }
    void resetTimer() override {}
    bool isHttps() const override { return true; }
};

// What the screen shows while the catalogue loads: a wait panel whose
// spinner turns a step at every frame, so that every frame draws.
class WaitPanelStage {
public:
    WaitPanelStage() {
        auto panel = std::make_shared<platform::Shape>();
        panel->graphics().beginFill(0xffffff, 0.95);
        panel->graphics().drawRoundRect(70, 380, 400, 200, 24, 24);
        panel->graphics().endFill();
        stage_->addChild(panel);
        auto text = std::make_shared<platform::TextField>();
        text->setX(100);
        text->setY(500);
        text->setWidth(340);
        text->setText("Loading the catalogue");
        stage_->addChild(text);
        spinner_->setX(270);
        spinner_->setY(450);
        for (int i = 0; i < 12; ++i) {
            const double angle = i * 3.14159265358979 / 6;
            spinner_->graphics().beginFill(0x10986a, (i + 1) / 12.0);
            spinner_->graphics().drawCircle(24 * std::cos(angle), 24 * std::sin(angle), 5);
            spinner_->graphics().endFill();
        }
        stage_->addChild(spinner_);
        turn_ = platform::FrameLoop::main().onFrame([this] { spinner_->setRotation(spinner_->rotation() + 30); });
    }

private:
    std::shared_ptr<platform::Stage> stage_ = std::make_shared<platform::Stage>(540, 960, &platform::FrameLoop::main());
    std::shared_ptr<platform::Shape> spinner_ = std::make_shared<platform::Shape>();
    platform::ScopedConnection turn_;
};

// The pipeline of the running application over one database.
class Pipeline {
public:
    explicit Pipeline(const bench_catalogue::ScaledBackend& backend) {
        openStore();
        http_.setCaFile(backend.backend().authorityFile());
        remote::vo::registerRemoteVOAliases(aliases_);
        addresses_.gateway = backend.gatewayUrl();
        connection_ = std::make_unique<remote::ConnectionImpl>(remote::ConnectionImpl::Dependencies{
            bus_, http_, aliases_, addresses_, resolver_, monitor_, remote::RestCredential{"mobile_app", "R5342@mojv8Q"},
            [] { return false; }});
        injector_.mapValue(busPtr_);
        stock_ = std::make_shared<mobile::model::Stock>(injector_);
        stock_test::mapStoreServices(injector_, store_);
        queue_ = std::make_shared<mobile::service::local::StockPersistenceQueue>(
            store_, std::make_shared<mobile::service::local::ApplicationPropertiesImpl>());
        injector_.mapValue(stock_);
        injector_.mapValue(queue_);
        injector_.mapValue<remote::UpdateService>(std::make_shared<remote::UpdateServiceImpl>(bus_, *connection_, props_));
        mobile::controller::stock::mapStockCommands(commands_);
        auto heard = [this](platform::Event& e) { events_.push_back(e.type()); };
        auto answered = [this](platform::Event&) { answerInFrame_ = true; };
        auto failed = [this](platform::Event& e) { failures_.push_back(e.type()); };
        for (const char* type : {StockEvent::STOCK_PRODUCTS_UPDATED, StockEvent::STOCK_PRODUCTS_PRICES_UPDATED})
            subscriptions_.push_back(bus_.subscribe(type, heard));
        for (const char* type : {UpdateServiceResponseEvent::GET_PRODUCTS_RESPONSE,
                                 UpdateServiceResponseEvent::GET_PRODUCTS_PRICES_RESPONSE})
            subscriptions_.push_back(bus_.subscribe(type, answered));
        // The steps of the pipeline, to say what the long frames did.
        for (const char* type : {UpdateServiceResponseEvent::GET_PRODUCTS_RESPONSE,
                                 UpdateServiceResponseEvent::GET_PRODUCTS_PRICES_RESPONSE,
                                 LocalPersistenceEvent::LOCAL_PRODUCTS_UPDATED,
                                 LocalPersistenceEvent::LOCAL_PRODUCTS_PRICE_BREAKS_UPDATED,
                                 StockEvent::STOCK_PRODUCTS_UPDATED, StockEvent::STOCK_PRODUCTS_PRICES_UPDATED})
            subscriptions_.push_back(bus_.subscribe(type, [this](platform::Event& e) { frameSteps_.push_back(e.type()); }));
        for (const char* type : {UpdateServiceFailureEvent::GET_PRODUCTS_FAILURE,
                                 UpdateServiceFailureEvent::GET_PRODUCTS_PRICES_FAILURE})
            subscriptions_.push_back(bus_.subscribe(type, failed));
    }
    ~Pipeline() {
        util::concurrency::AsyncTaskExecutor::cancelAll();
        queue_->cancelAll();
        connection_.reset();
        settle();
    }

    struct LongFrame {
        int index = 0;
        double ms = 0;
        double startS = 0;  // on the monotonic clock, to find the frame in a profile
        std::vector<std::string> steps;
    };
    struct Run {
        int frames = 0;
        std::vector<LongFrame> overBudget;
        double longestMs = 0;
        double longestWithoutAnswerMs = 0;  // frames in which no answer arrived
        bool complete = false;
    };

    // Asks for the category's products and prices and runs frames until
    // both are in the stock model and stored.
    Run fetchAndStore(const std::string& code) {
        events_.clear();
        failures_.clear();
        bus_.dispatchEvent(std::make_shared<UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_PRODUCTS_REQUESTED, code));
        bus_.dispatchEvent(
            std::make_shared<UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_PRODUCTS_PRICES_REQUESTED, code));
        Run run;
        // The bound only ends a run that would never finish; it is reported.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (!finished() && std::chrono::steady_clock::now() < deadline) {
            answerInFrame_ = false;
            frameSteps_ = workWaiting();
            const auto start = std::chrono::steady_clock::now();
            platform::FrameLoop::main().runFrame();
            const double ms = bench_frames::msSince(start);
            if (ms > kBudgetMs)
                run.overBudget.push_back(
                    {run.frames, ms, std::chrono::duration<double>(start.time_since_epoch()).count(), frameSteps_});
            ++run.frames;
            run.longestMs = std::max(run.longestMs, ms);
            if (!answerInFrame_) run.longestWithoutAnswerMs = std::max(run.longestWithoutAnswerMs, ms);
        }
        run.complete = finished() && failures_.empty();
        return run;
    }

    std::size_t products(const std::string& code) { return sizeOf(stock_->productsForMaincat(code)); }
    std::size_t priceBreaks(const std::string& code) { return sizeOf(stock_->priceBreaksForMaincat(code)); }
    const std::vector<std::string>& failures() const { return failures_; }

    // Rows of a table in the database, read through the store.
    std::size_t storedRows(const platform::orm::TableInfo& table) {
        std::optional<std::size_t> n;
        store_->retrieveRecords(table, [&](auto records) { n = records.size(); });
        while (!n) platform::FrameLoop::main().turn(false);
        return *n;
    }

private:
    template <class L>
    static std::size_t sizeOf(const L& list) {
        return list ? list->size() : 0;
    }
    // The work waiting when a frame begins: transactions the database runs
    // in its turn, the persistence queue's chunk and the executor's slice.
    std::vector<std::string> workWaiting() const {
        std::vector<std::string> waiting;
        if (auto n = store_->mapper() ? store_->mapper()->waitingTransactions() : 0)
            waiting.push_back("[" + std::to_string(n) + " transactions]");
        if (queue_->isRunning()) waiting.push_back("[queue]");
        if (!util::concurrency::AsyncTaskExecutor::isIdle()) waiting.push_back("[executor]");
        return waiting;
    }
    bool finished() const {
        return (events_.size() >= 2 || !failures_.empty()) && !queue_->isRunning() && queue_->queueCount() == 0 &&
               util::concurrency::AsyncTaskExecutor::isIdle();
    }
    void openStore() {
        store_ = std::make_shared<mobile::service::local::LocalDataStore>(
            mobile::service::local::LocalDataStore::Files{folder_ / "brisola_database_cache.db", folder_ / "seed.db"},
            mobile::model::domain::allTables(), nullptr,
            std::make_shared<mobile::service::local::DomainRecordRelations>());
        bool ready = false;
        store_->createStorage([&](bool) { store_->initialise([&] { ready = true; }); });
        while (!ready) platform::FrameLoop::main().turn(false);
    }
    void settle() {
        for (int i = 0; i < 5000 && store_->mapper() && store_->mapper()->waitingTransactions() > 0; ++i)
            platform::FrameLoop::main().turn(false);
    }

    test_support::ScopedTempFolder folder_{"brisola-bench-pipeline"};
    std::shared_ptr<platform::EventDispatcher> busPtr_ = std::make_shared<platform::EventDispatcher>();
    platform::EventDispatcher& bus_ = *busPtr_;
    platform::HttpClient http_{platform::FrameLoop::main()};
    platform::ClassAliasRegistry aliases_;
    DemoAddresses addresses_;
    ResolvedSoftware resolver_;
    Connected monitor_;
    DemoProperties props_;
    std::shared_ptr<mobile::service::local::LocalDataStore> store_;
    std::unique_ptr<remote::ConnectionImpl> connection_;
    platform::Injector injector_;
    platform::CommandMap commands_{bus_, injector_};
    std::shared_ptr<mobile::model::Stock> stock_;
    std::shared_ptr<mobile::service::local::StockPersistenceQueue> queue_;
    std::vector<platform::Subscription> subscriptions_;
    std::vector<std::string> events_, failures_;
    std::vector<std::string> frameSteps_;
    bool answerInFrame_ = false;
};

// The frames of one run that took longer than the budget, with the
// pipeline's steps that ran in them.
void printLongFrames(const char* which, const Pipeline::Run& run) {
    std::printf("%s: %zu of %d frames over the budget:\n", which, run.overBudget.size(), run.frames);
    for (const auto& frame : run.overBudget) {
        std::string steps;
        for (const auto& s : frame.steps) steps += " " + s;
        std::printf("  frame %d at %.6f s: %.1f ms%s\n", frame.index, frame.startS, frame.ms,
                    steps.empty() ? " (nothing waiting, no step event)" : steps.c_str());
    }
}

void BM_FetchAndStoreScaledCatalogueFrames(benchmark::State& state) {
    platform::tuneAllocatorForFrames();  // as the application's main does
    bench_catalogue::ScaledBackend backend;
    Pipeline pipeline(backend);
    WaitPanelStage screen;
    // The turning spinner holds the engine's animation lock, as an animated
    // view does: 30 frames per second, 26 ms of each for tasks.
    ui::UIEngine::sharedEngine().lockForAnimation(&screen);
    const std::string code = bench_catalogue::kScaledMaincat;
    std::vector<double> longest, longestWithoutAnswer, frames;
    int incomplete = 0;
    std::vector<Pipeline::Run> runs;
    for (auto _ : state) {
        const Pipeline::Run& run = runs.emplace_back(pipeline.fetchAndStore(code));
        longest.push_back(run.longestMs);
        longestWithoutAnswer.push_back(run.longestWithoutAnswerMs);
        frames.push_back(run.frames);
        if (!run.complete) ++incomplete;
    }
    std::printf("stock model holds %zu products and %zu price breaks of \"%s\"; the database %zu and %zu rows; "
                "%d of %zu repetitions incomplete%s\n",
                pipeline.products(code), pipeline.priceBreaks(code), code.c_str(),
                pipeline.storedRows(mobile::model::domain::Product::table()),
                pipeline.storedRows(mobile::model::domain::ProductPriceBreak::table()), incomplete, longest.size(),
                pipeline.failures().empty() ? "" : (", last failure " + pipeline.failures().front()).c_str());
    std::size_t over = 0;
    for (const auto& run : runs) over += run.overBudget.size();
    std::printf("longest frame of all %zu repetitions: %.1f ms (budget %.1f ms at 30 fps), %zu frames over the budget "
                "in all; without the frames an answer arrived in: %.1f ms; frames per run: median %.0f\n",
                runs.size(), *std::max_element(longest.begin(), longest.end()), kBudgetMs, over,
                *std::max_element(longestWithoutAnswer.begin(), longestWithoutAnswer.end()),
                bench_stats::median(frames));
    std::printf("  longest frame of each repetition:");
    for (double ms : longest) std::printf(" %.1f ms", ms);
    std::printf("\n");
    for (std::size_t i = 0; i < runs.size(); ++i)
        printLongFrames(i == 0 ? "repetition 1 (an empty database)"
                               : ("repetition " + std::to_string(i + 1) + " (the category stored before)").c_str(),
                        runs[i]);
    std::fflush(stdout);
    state.counters["longest_frame_ms_max"] = *std::max_element(longest.begin(), longest.end());
    state.counters["frames_over_budget"] = static_cast<double>(over);
    bench_stats::report(state, "longest_frame_no_answer_ms", longestWithoutAnswer);
    bench_stats::report(state, "frames", frames);
    state.counters["frame_budget_ms"] = kBudgetMs;
    ui::UIEngine::sharedEngine().unlockAnimation(&screen);
}

}  // namespace

BENCHMARK(BM_FetchAndStoreScaledCatalogueFrames)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
