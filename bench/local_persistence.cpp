// Storing stock through the object mapper against raw SQLite, and the stock
// persistence queue's frame cost.
//
// 1. 20,000 products of the stock (the real 36-column Product record) with
//    five price breaks each inserted at once (the data-build path: one
//    transaction through the mapper) against the same rows inserted with one
//    prepared statement per table in one transaction, bound straight from
//    the records' members. Both sides run with the mapper's settings: the
//    write-ahead log, synchronous=NORMAL, and the log's checkpoints handed to
//    the background thread (WalCheckpoints), never inside the commit. Both
//    run interleaved in this process, timed in the thread's CPU time from the
//    first insert to the commit; the ratio mapper/raw is printed as min and
//    median over the repetitions.
// 2. 100,000 price breaks through the stock persistence queue, 100 records a
//    frame: the longest and the median frame spent in storage work, against
//    the 33.3 ms budget of 30 frames per second.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/LocalDataStore.h"
#include "mobile/service/local/StockPersistenceQueue.h"
#include "platform/core/FrameLoop.h"
#include "platform/orm/Mapper.h"
#include "platform/orm/WalCheckpoints.h"

namespace {

namespace fs = std::filesystem;
namespace domain = mobile::model::domain;
using Clock = std::chrono::steady_clock;

constexpr int kProducts = 20000;
// Together with kProducts this makes 20,000 x 5 = 100,000 price-break rows, so one run of either
// side inserts 120,000 rows.
constexpr int kBreaksPerProduct = 5;

// One set of records serves both sides of the comparison. A price break points to its product by
// number (productRemoteId), not by pointer, and the breaks lie in product order, five after five.
struct Stock {
    std::vector<std::shared_ptr<domain::Product>> products;
    std::vector<std::shared_ptr<domain::ProductPriceBreak>> breaks;
};

// Prints as the demo's scaled catalogue holds them.
Stock makeStock() {
    Stock s;
    for (int i = 0; i < kProducts; ++i) {
        // Ids run from 100001 to 120000, so they all have six digits and the texts made from them
        // have the same length in every row.
        const int id = 100001 + i;
        auto p = std::make_shared<domain::Product>(id, 5000 + i, std::string("jpg"),
                                                   common::util::date::Date(1700000000000.0 + i));
        p->title = "Print " + std::to_string(id);
        p->description = "Print " + std::to_string(id) + " on premium paper";
        p->brisolaIdTitle = "product.title." + std::to_string(id);
        p->brisolaIdDescription = "product.description." + std::to_string(id);
        p->maincatCode = "D";
        p->outstoreUserGroupId = 4711;
        p->taxRate = 0.15;
        p->sequenceNumber = i + 1;
        p->height = 152.4;
        p->width = 101.6;
        p->setPrintOutput("JPG");
        p->prodNum = "N" + std::to_string(id);
        p->subcatDescription = "Glossy prints";
        // Forty prices in turn, from 0.25 (i = 0) to 2.20 (i = 39), then 0.25 again at i = 40.
        p->retailPrice = 0.25 + (i % 40) * 0.05;
        // The sum has eight digits for every id, so the barcode has ten characters: id 100001
        // gives 9410100001.
        p->barcode = "94" + std::to_string(10000000 + id);
        p->objId = 7;
        p->turnaroundMinutes = 60;
        p->deliveryTurnaroundMinutes = 2880;
        p->allowDelivery = true;
        p->allowPickup = true;
        p->deliveryPrice = 4.5;
        p->minImagesPerPage = 1;
        p->maxImagesPerPage = 1;
        s.products.push_back(p);
        for (int b = 0; b < kBreaksPerProduct; ++b) {
            // Price falls as quantity rises: b = 0 gives 0.50 from 1 piece, b = 1 gives 0.45 from
            // 26, b = 4 gives 0.30 from 101.
            auto pb = std::make_shared<domain::ProductPriceBreak>(0.5 - b * 0.05, 1 + b * 25, id);
            pb->maincatCode = "D";
            s.breaks.push_back(pb);
        }
    }
    return s;
}

// Only picks the path and clears it; the database is made by whoever opens it. The process id
// keeps two benchmarks running at once apart. SQLite's side files go too, so that no log of an
// earlier run lies beside the new database. Removing a file that does not exist is no error.
fs::path freshFile(const char* name) {
    fs::path file = fs::temp_directory_path() / ("brisola-bench-" + std::to_string(::getpid()) + "-" + name);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix);
    return file;
}

// To be called once the connection is closed, as both runs do, since SQLite works on the side
// files while the database is open.
void removeFile(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix);
}

// Used by both sides, so the raw inserts meet the same schema as the mapper's. It is called before
// the clock starts, and the waiting work is run here, so that table creation stays out of the
// timed inserts.
void createTables(platform::orm::Mapper& m) {
    m.createTable(domain::Product::table());
    m.createTable(domain::ProductPriceBreak::table());
    m.runWaiting();
}

// Makes the same objects new records again, as the first repetition had
// them: no key, and no link to the store of the previous repetition.
void resetKeys(Stock& s) {
    for (auto& p : s.products) {
        // The raw run writes its row ids into these same objects, so without this the mapper would
        // be handed records that already carry a key.
        p->id = 0;
        p->attachTo({});
    }
    for (auto& b : s.breaks) {
        b->id = 0;
        b->attachTo({});
    }
}

// Returns the thread CPU time in nanoseconds from begin to the finished commit. Opening, table
// creation and the key reset come before the clock starts; closing and deleting come after it
// stops.
double mapperRun(Stock& s) {
    auto file = freshFile("mapper.db");
    auto m = platform::orm::Mapper::create();
    platform::orm::DatabaseError e;
    m->open(file, &e);
    createTables(*m);
    resetKeys(s);
    const double start = bench::threadCpuNs();
    m->begin();
    for (auto& p : s.products) m->insert(p);
    for (auto& b : s.breaks) m->insert(b);
    bool ok = false;
    // The result arrives through the callback, so ok may be read only after runWaiting. That call
    // lies inside the timed span because the commit's work belongs to the cost being measured.
    m->commit([&](bool r) { ok = r; });
    m->runWaiting();
    const double ns = bench::threadCpuNs() - start;
    if (!ok) std::fprintf(stderr, "mapper commit failed\n");
    m->close();
    removeFile(file);
    return ns;
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the string must stay
// alive and unchanged until the row has been stepped. An empty string is bound as empty text, not
// as NULL.
void bindText(sqlite3_stmt* st, int i, const std::string& v) {
    sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
}
// NaN goes into the table as NULL, since SQLite stores no NaN.
void bindReal(sqlite3_stmt* st, int i, double v) {
    if (std::isnan(v)) sqlite3_bind_null(st, i);
    else sqlite3_bind_double(st, i, v);
}

// Lists 35 columns. The key id is left out, so SQLite assigns it and rawRun reads it back after
// each insert. The order here is the order in which bindProduct binds; a change to one needs the
// same change in the other.
constexpr const char* kProductInsert =
    "INSERT INTO Product (remoteId,imageRemoteId,imageExtension,imageUpdatedRemotelyAt,title,description,"
    "brisolaIdTitle,brisolaIdDescription,maincatCode,outstoreUserGroupId,taxRate,sequenceNumber,height,width,"
    "printOutput,prodNum,subcatDescription,retailPrice,barcode,directToInstantPrinter,objId,turnaroundMinutes,"
    "deliveryTurnaroundMinutes,allowDelivery,allowPickup,deliveryPrice,prodIdAddOn,minImagesPerPage,"
    "maxImagesPerPage,layoutDictionaryId,pageLayoutsGroupId,hasJobSeparator,jobSeparatorWidth,jobSeparatorHeight,"
    "jobSeparatorProductId) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

// Binds by a running position that starts at 1, as SQLite counts parameters. Each branch must
// advance it exactly once, also when it binds NULL, or all later values land in the wrong columns.
void bindProduct(sqlite3_stmt* st, const domain::Product& p, std::string& printOutput) {
    int i = 1;
    sqlite3_bind_int(st, i++, p.getRemoteId());
    sqlite3_bind_int(st, i++, p.imageRemoteId);
    if (p.imageExtension) bindText(st, i++, *p.imageExtension);
    else sqlite3_bind_null(st, i++);
    // Milliseconds since 1970, such as 1700000000000, do not fit in 32 bits, hence the 64-bit
    // bind.
    if (p.imageUpdatedRemotelyAt) sqlite3_bind_int64(st, i++, static_cast<sqlite3_int64>(p.imageUpdatedRemotelyAt->time()));
    else sqlite3_bind_null(st, i++);
    for (const std::string* v : {&p.title, &p.description, &p.brisolaIdTitle, &p.brisolaIdDescription, &p.maincatCode})
        bindText(st, i++, *v);
    sqlite3_bind_int(st, i++, p.outstoreUserGroupId);
    bindReal(st, i++, p.taxRate);
    sqlite3_bind_int(st, i++, p.sequenceNumber);
    bindReal(st, i++, p.height);
    bindReal(st, i++, p.width);
    // The text is kept in the caller's string because bindText does not copy: a local string would
    // be gone before the caller steps the statement.
    printOutput = p.getPrintOutput();
    bindText(st, i++, printOutput);
    bindText(st, i++, p.prodNum);
    bindText(st, i++, p.subcatDescription);
    bindReal(st, i++, p.retailPrice);
    bindText(st, i++, p.barcode);
    bindText(st, i++, p.directToInstantPrinter);
    for (int v : {p.objId, p.turnaroundMinutes, p.deliveryTurnaroundMinutes}) sqlite3_bind_int(st, i++, v);
    sqlite3_bind_int(st, i++, p.allowDelivery);
    sqlite3_bind_int(st, i++, p.allowPickup);
    bindReal(st, i++, p.deliveryPrice);
    for (int v : {p.prodIdAddOn, p.minImagesPerPage, p.maxImagesPerPage, p.layoutDictionaryId, p.pageLayoutsGroupId})
        sqlite3_bind_int(st, i++, v);
    sqlite3_bind_int(st, i++, p.hasJobSeparator);
    bindReal(st, i++, p.jobSeparatorWidth);
    bindReal(st, i++, p.jobSeparatorHeight);
    // The position has reached 35 here, the last column of the statement.
    sqlite3_bind_int(st, i++, p.jobSeparatorProductId);
}

// The fixed positions 1 to 4 follow the column order of the price-break INSERT in rawRun.
void bindBreak(sqlite3_stmt* st, const domain::ProductPriceBreak& b) {
    bindReal(st, 1, b.price);
    sqlite3_bind_int(st, 2, b.qty);
    sqlite3_bind_int(st, 3, b.productRemoteId);
    bindText(st, 4, b.maincatCode);
}

double rawRun(Stock& s) {
    auto file = freshFile("raw.db");
    {
        // A mapper creates the tables and is closed again before the raw connection opens the same
        // file, so the two never hold it together.
        auto m = platform::orm::Mapper::create();
        platform::orm::DatabaseError e;
        m->open(file, &e);
        createTables(*m);
        m->close();
    }
    // The mapper's settings: the log, NORMAL syncing, checkpoints off the commit.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // Unlike the journal mode, which the file remembers, this setting belongs to the connection
    // and has to be made on each one.
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    platform::orm::WalCheckpoints checkpoints;
    checkpoints.attach(db, file);
    sqlite3_stmt *ps = nullptr, *bs = nullptr;
    // Both statements are compiled once, before the clock starts, and reused for all rows.
    sqlite3_prepare_v2(db, kProductInsert, -1, &ps, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO ProductPriceBreak (price,qty,productRemoteId,maincatCode) VALUES (?,?,?,?)",
                       -1, &bs, nullptr);
    const double start = bench::threadCpuNs();
    // Without an explicit transaction SQLite would commit after every single insert.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // Declared outside the loop so that the bound text outlives the step of its row.
    std::string printOutput;
    for (auto& p : s.products) {
        bindProduct(ps, *p, printOutput);
        if (sqlite3_step(ps) != SQLITE_DONE) std::fprintf(stderr, "raw product insert failed\n");
        // A stepped statement must be reset before new values can be bound. The reset keeps the
        // old bindings, which the next bindProduct call replaces one by one.
        sqlite3_reset(ps);
        p->id = static_cast<std::int32_t>(sqlite3_last_insert_rowid(db));
    }
    for (auto& b : s.breaks) {
        bindBreak(bs, *b);
        if (sqlite3_step(bs) != SQLITE_DONE) std::fprintf(stderr, "raw price-break insert failed\n");
        sqlite3_reset(bs);
        b->id = static_cast<std::int32_t>(sqlite3_last_insert_rowid(db));
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double ns = bench::threadCpuNs() - start;
    // The statements go first, because sqlite3_close refuses to close a connection that still has
    // open ones. The checkpoints are detached while the connection still exists.
    sqlite3_finalize(ps);
    sqlite3_finalize(bs);
    checkpoints.detach();
    sqlite3_close(db);
    removeFile(file);
    return ns;
}

void reportInsertRatio(benchmark::State& state) {
    Stock s = makeStock();
    // The first function is the base (raw), the second the subject (mapper), over 21 repetitions.
    // Both use the one stock built above, so making the records is not part of either time.
    const auto result = bench::runPaired([&] { return rawRun(s); }, [&] { return mapperRun(s); }, 21);
    std::printf("store %d products (36 columns) and %d price breaks at once, equal settings\n", kProducts,
                kProducts * kBreaksPerProduct);
    std::printf("  raw prepared statements: min %.1f ms, median %.1f ms\n", result.base.min / 1e6,
                result.base.median / 1e6);
    std::printf("  object mapper:           min %.1f ms, median %.1f ms\n", result.subject.min / 1e6,
                result.subject.median / 1e6);
    bench::report(state, result, "mapper / raw SQLite inserts (thread CPU time)", "at most 1.2");
}

// An application-properties stand-in outside the data mode.
class BenchProperties : public mobile::service::local::ApplicationPropertiesImpl {};

class BenchRelations : public mobile::service::local::RecordRelations {};

void reportQueueFrames() {
    auto folder = fs::temp_directory_path() / ("brisola-bench-queue-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Installation first, as the store requires; the benchmark's tables after it.
    class Installation : public platform::orm::Record {
    public:
        std::int32_t id = 0;
        static const platform::orm::Table<Installation>& table() {
            // Built on first use and kept until the process ends, so the address handed to the
            // store stays valid.
            static const auto t = platform::orm::Table<Installation>("Installation").key("id", &Installation::id);
            return t;
        }
        const platform::orm::TableInfo& tableInfo() const override { return table(); }
    };
    auto store = std::make_shared<mobile::service::local::LocalDataStore>(
        mobile::service::local::LocalDataStore::Files{folder / "brisola_database_cache.db", folder / "none.db"},
        std::vector<const platform::orm::TableInfo*>{&Installation::table(), &domain::Product::table(),
                                                     &domain::ProductPriceBreak::table()},
        std::make_shared<BenchProperties>(), std::make_shared<BenchRelations>());
    bool ready = false;
    // Initialising starts only when the storage has been created. Both callbacks come while the
    // loop below is turned, and ready is set by the inner one alone.
    store->createStorage([&](bool) { store->initialise([&] { ready = true; }); });
    while (!ready) platform::FrameLoop::main().turn(false);
    mobile::service::local::StockPersistenceQueue queue(store, std::make_shared<BenchProperties>());
    mobile::service::local::Records breaks;
    // At 100 records a frame, these 100,000 need at least 1,000 frames, which is the sample for
    // the median and the longest.
    for (int i = 0; i < 100000; ++i) {
        auto b = std::make_shared<domain::ProductPriceBreak>(0.5, 1, i);
        b->maincatCode = "D";
        breaks.push_back(b);
    }
    bool done = false;
    queue.scheduleCreation(breaks, [&] { done = true; });
    std::vector<double> frames;
    // Frames are run until the completion callback has come and the queue is empty as well.
    while (!done || queue.queueCount() > 0) {
        auto start = Clock::now();
        platform::FrameLoop::main().runFrame();
        // Wall time of the whole loop frame, unlike the CPU time of the insert comparison, because
        // a frame budget is a matter of elapsed time.
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf("stock persistence queue, 100,000 price breaks at 100 records a frame: %zu frames\n", frames.size());
    std::printf("  storage work per frame: median %.2f ms, longest %.2f ms (budget 33.3 ms at 30 fps)\n",
                bench_stats::median(frames), *std::max_element(frames.begin(), frames.end()));
    store.reset();
    fs::remove_all(folder);
}

void BM_MapperAgainstRawInserts(benchmark::State& state) {
    for (auto _ : state) reportInsertRatio(state);
}

// A single iteration is enough, as runPaired repeats the work itself. The framework's own time
// also covers building the stock and both sides, so the ratio is the figure to read.
BENCHMARK(BM_MapperAgainstRawInserts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Not a registered benchmark: it runs before the arguments are read, so it prints its figures
    // whatever filter is given.
    reportQueueFrames();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
