// Storing stock through the object mapper against raw SQLite, and the stock
// persistence queue's frame cost.
//
// 1. 100,000 products with two price breaks each inserted at once (the
//    data-build path: one transaction through the mapper) against the same
//    rows inserted with one prepared statement per table in one transaction.
//    Both sides run interleaved in this process; the ratio mapper/raw is
//    printed as min and median over the repetitions.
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

#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/LocalDataStore.h"
#include "mobile/service/local/StockPersistenceQueue.h"
#include "platform/core/FrameLoop.h"
#include "platform/orm/Mapper.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kProducts = 100000;
constexpr int kBreaksPerProduct = 2;

class Product : public platform::orm::Record {
public:
    std::int32_t id = 0, remoteId = 0, objId = 0, sortOrder = 0, minQuantity = 1, maxQuantity = 99;
    std::string maincatCode = "C", name, brisolaIdTitle, description, brisolaIdDescription, imageExtension = "jpg";
    double width = 100, height = 150, bleed = 3, weight = NAN;
    bool isActive = true, hasJobSeparator = false;
    static const platform::orm::Table<Product>& table() {
        static const auto t = platform::orm::Table<Product>("Product")
                                  .key("id", &Product::id)
                                  .column("remoteId", &Product::remoteId)
                                  .column("objId", &Product::objId)
                                  .column("sortOrder", &Product::sortOrder)
                                  .column("minQuantity", &Product::minQuantity)
                                  .column("maxQuantity", &Product::maxQuantity)
                                  .column("maincatCode", &Product::maincatCode)
                                  .column("name", &Product::name)
                                  .column("brisolaIdTitle", &Product::brisolaIdTitle)
                                  .column("description", &Product::description)
                                  .column("brisolaIdDescription", &Product::brisolaIdDescription)
                                  .column("imageExtension", &Product::imageExtension)
                                  .column("width", &Product::width)
                                  .column("height", &Product::height)
                                  .column("bleed", &Product::bleed)
                                  .column("weight", &Product::weight)
                                  .column("isActive", &Product::isActive)
                                  .column("hasJobSeparator", &Product::hasJobSeparator);
        return t;
    }
    const platform::orm::TableInfo& tableInfo() const override { return table(); }
};

class ProductPriceBreak : public platform::orm::Record {
public:
    std::int32_t id = 0, productRemoteId = 0, minQuantity = 1, maxQuantity = 99;
    std::string maincatCode = "C";
    double price = 0.5, salePrice = NAN;
    static const platform::orm::Table<ProductPriceBreak>& table() {
        static const auto t = platform::orm::Table<ProductPriceBreak>("ProductPriceBreak")
                                  .key("id", &ProductPriceBreak::id)
                                  .column("productRemoteId", &ProductPriceBreak::productRemoteId)
                                  .column("minQuantity", &ProductPriceBreak::minQuantity)
                                  .column("maxQuantity", &ProductPriceBreak::maxQuantity)
                                  .column("maincatCode", &ProductPriceBreak::maincatCode)
                                  .column("price", &ProductPriceBreak::price)
                                  .column("salePrice", &ProductPriceBreak::salePrice);
        return t;
    }
    const platform::orm::TableInfo& tableInfo() const override { return table(); }
};

struct Stock {
    std::vector<std::shared_ptr<Product>> products;
    std::vector<std::shared_ptr<ProductPriceBreak>> breaks;
};

Stock makeStock() {
    Stock s;
    for (int i = 0; i < kProducts; ++i) {
        auto p = std::make_shared<Product>();
        p->remoteId = i + 1;
        p->name = "Print " + std::to_string(i);
        p->brisolaIdTitle = "product.title." + std::to_string(i);
        p->description = "A glossy print of your photo";
        s.products.push_back(p);
        for (int b = 0; b < kBreaksPerProduct; ++b) {
            auto pb = std::make_shared<ProductPriceBreak>();
            pb->productRemoteId = p->remoteId;
            pb->minQuantity = 1 + b * 10;
            pb->price = 0.5 - b * 0.1;
            s.breaks.push_back(pb);
        }
    }
    return s;
}

fs::path freshFile(const char* name) {
    fs::path file = fs::temp_directory_path() / ("brisola-bench-" + std::to_string(::getpid()) + "-" + name);
    fs::remove(file);
    fs::remove(file.string() + "-journal");
    return file;
}

void createTables(platform::orm::Mapper& m) {
    m.createTable(Product::table());
    m.createTable(ProductPriceBreak::table());
    m.runWaiting();
}

// Resets the keys so the same objects insert again.
void resetKeys(Stock& s) {
    for (auto& p : s.products) p->id = 0;
    for (auto& b : s.breaks) b->id = 0;
}

double mapperRun(Stock& s) {
    auto file = freshFile("mapper.db");
    auto m = platform::orm::Mapper::create();
    platform::orm::DatabaseError e;
    m->open(file, &e);
    createTables(*m);
    resetKeys(s);
    auto start = Clock::now();
    platform::orm::BatchLookup lookup;
    m->begin();
    for (auto& p : s.products) m->insert(p, &lookup);
    for (auto& b : s.breaks) m->insert(b, &lookup);
    bool ok = false;
    m->commit([&](bool r) { ok = r; });
    m->runWaiting();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!ok) std::fprintf(stderr, "mapper commit failed\n");
    m->close();
    fs::remove(file);
    return ms;
}

void bindProduct(sqlite3_stmt* st, const Product& p) {
    int i = 1;
    for (int v : {p.remoteId, p.objId, p.sortOrder, p.minQuantity, p.maxQuantity}) sqlite3_bind_int(st, i++, v);
    for (const std::string* v : {&p.maincatCode, &p.name, &p.brisolaIdTitle, &p.description, &p.brisolaIdDescription,
                                 &p.imageExtension})
        sqlite3_bind_text(st, i++, v->data(), static_cast<int>(v->size()), SQLITE_TRANSIENT);
    for (double v : {p.width, p.height, p.bleed, p.weight}) {
        if (std::isnan(v)) sqlite3_bind_null(st, i++);
        else sqlite3_bind_double(st, i++, v);
    }
    sqlite3_bind_int(st, i++, p.isActive);
    sqlite3_bind_int(st, i++, p.hasJobSeparator);
}

void bindBreak(sqlite3_stmt* st, const ProductPriceBreak& b) {
    sqlite3_bind_int(st, 1, b.productRemoteId);
    sqlite3_bind_int(st, 2, b.minQuantity);
    sqlite3_bind_int(st, 3, b.maxQuantity);
    sqlite3_bind_text(st, 4, b.maincatCode.data(), static_cast<int>(b.maincatCode.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 5, b.price);
    if (std::isnan(b.salePrice)) sqlite3_bind_null(st, 6);
    else sqlite3_bind_double(st, 6, b.salePrice);
}

double rawRun(Stock& s) {
    auto file = freshFile("raw.db");
    {
        auto m = platform::orm::Mapper::create();
        platform::orm::DatabaseError e;
        m->open(file, &e);
        createTables(*m);
        m->close();
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    auto start = Clock::now();
    sqlite3_stmt *ps = nullptr, *bs = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Product (remoteId,objId,sortOrder,minQuantity,maxQuantity,maincatCode,name,"
                       "brisolaIdTitle,description,brisolaIdDescription,imageExtension,width,height,bleed,weight,"
                       "isActive,hasJobSeparator) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &ps, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO ProductPriceBreak (productRemoteId,minQuantity,maxQuantity,maincatCode,price,"
                       "salePrice) VALUES (?,?,?,?,?,?)",
                       -1, &bs, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (auto& p : s.products) {
        bindProduct(ps, *p);
        sqlite3_step(ps);
        sqlite3_reset(ps);
        p->id = static_cast<std::int32_t>(sqlite3_last_insert_rowid(db));
    }
    for (auto& b : s.breaks) {
        bindBreak(bs, *b);
        sqlite3_step(bs);
        sqlite3_reset(bs);
        b->id = static_cast<std::int32_t>(sqlite3_last_insert_rowid(db));
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    sqlite3_finalize(ps);
    sqlite3_finalize(bs);
    sqlite3_close(db);
    fs::remove(file);
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void reportInsertRatio() {
    Stock s = makeStock();
    std::vector<double> mapper, raw, ratio;
    for (int rep = 0; rep < 5; ++rep) {
        double r = rawRun(s);
        double m = mapperRun(s);
        raw.push_back(r);
        mapper.push_back(m);
        ratio.push_back(m / r);
    }
    std::printf("store 100,000 products + 200,000 price breaks at once, 5 interleaved repetitions\n");
    std::printf("  raw prepared statements: min %.1f ms, median %.1f ms\n", *std::min_element(raw.begin(), raw.end()),
                median(raw));
    std::printf("  object mapper:           min %.1f ms, median %.1f ms\n",
                *std::min_element(mapper.begin(), mapper.end()), median(mapper));
    std::printf("  ratio mapper/raw:        min %.3f, median %.3f (limit 1.3)\n",
                *std::min_element(ratio.begin(), ratio.end()), median(ratio));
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
            static const auto t = platform::orm::Table<Installation>("Installation").key("id", &Installation::id);
            return t;
        }
        const platform::orm::TableInfo& tableInfo() const override { return table(); }
    };
    auto store = std::make_shared<mobile::service::local::LocalDataStore>(
        mobile::service::local::LocalDataStore::Files{folder / "brisola_database_cache.db", folder / "none.db"},
        std::vector<const platform::orm::TableInfo*>{&Installation::table(), &Product::table(),
                                                     &ProductPriceBreak::table()},
        std::make_shared<BenchProperties>(), std::make_shared<BenchRelations>());
    bool ready = false;
    store->createStorage([&](bool) { store->initialise([&] { ready = true; }); });
    while (!ready) platform::FrameLoop::main().turn(false);
    mobile::service::local::StockPersistenceQueue queue(store, std::make_shared<BenchProperties>());
    mobile::service::local::Records breaks;
    for (int i = 0; i < kProducts; ++i) {
        auto b = std::make_shared<ProductPriceBreak>();
        b->productRemoteId = i;
        breaks.push_back(b);
    }
    bool done = false;
    queue.scheduleCreation(breaks, [&] { done = true; });
    std::vector<double> frames;
    while (!done || queue.queueCount() > 0) {
        auto start = Clock::now();
        platform::FrameLoop::main().runFrame();
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf("stock persistence queue, 100,000 price breaks at 100 records a frame: %zu frames\n", frames.size());
    std::printf("  storage work per frame: median %.2f ms, longest %.2f ms (budget 33.3 ms at 30 fps)\n",
                median(frames), *std::max_element(frames.begin(), frames.end()));
    store.reset();
    fs::remove_all(folder);
}

void BM_MapperStoresStock(benchmark::State& state) {
    Stock s = makeStock();
    for (auto _ : state) benchmark::DoNotOptimize(mapperRun(s));
}

void BM_RawStoresStock(benchmark::State& state) {
    Stock s = makeStock();
    for (auto _ : state) benchmark::DoNotOptimize(rawRun(s));
}

BENCHMARK(BM_MapperStoresStock)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RawStoresStock)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    reportInsertRatio();
    reportQueueFrames();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
