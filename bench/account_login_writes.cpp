// A login as a known customer after the empty customer made 500 saved cart
// items, 2,000 photos (in its temporary album) and 20 preferences: the
// login's writes through the local data store (the move in one transaction:
// cart items, temporary album, preferences, the empty customer removed; then
// the temporary-album merge, the photos into the found customer's album)
// against the same statements run raw through SQLite on the same file, with
// the same settings (write-ahead log, synchronous=NORMAL), side by side and
// interleaved; wall time from the first statement to the commit's answer.
// Goal: at most 1.3. Between runs the rows are moved back, untimed.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "PairedRuns.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/DomainTables.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/service/local/DomainRecordRelations.h"
#include "mobile/service/local/LocalDataStore.h"
#include "platform/core/FrameLoop.h"

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace domain = mobile::model::domain;
using mobile::service::local::LocalDataStore;
using Clock = std::chrono::steady_clock;

// These counts both create the rows and serve as the expected numbers in checkMoved.
constexpr int kCartItems = 500;
constexpr int kPhotos = 2000;
constexpr int kPreferences = 20;

// The store's answers arrive while the main frame loop turns, so waiting means turning it here.
// The bound makes a store that never answers end in an exception instead of a hang. Callers pass
// callbacks that write to local flags by reference, so they must wait here before those flags go
// out of scope.
template <class F>
void turnUntil(F done) {
    for (long i = 0; i < 100000000 && !done(); ++i) platform::FrameLoop::main().turn(false);
    if (!done()) throw std::runtime_error("the store did not answer");
}

// Holds one database file open twice: through the store and through the plain SQLite handle `raw`.
// Each timed method first calls reset, then moves the empty customer's rows to the known one and
// checks the result, so the two can run in any order.
struct Bench {
    fs::path folder = fs::temp_directory_path() / ("brisola-login-writes-" + std::to_string(::getpid()));
    std::shared_ptr<LocalDataStore> store;
    std::shared_ptr<domain::Customer> empty, known;
    std::shared_ptr<domain::Album> emptyTemp, knownTemp;
    sqlite3* raw = nullptr;

    Bench() {
        fs::create_directories(folder);
        store = std::make_shared<LocalDataStore>(
            LocalDataStore::Files{folder / "brisola_database_cache.db", folder / "seed.db"}, domain::allTables(), nullptr,
            std::make_shared<mobile::service::local::DomainRecordRelations>());
        bool opened = false, ready = false;
        store->createStorage([&](bool) { opened = true; });
        turnUntil([&] { return opened; });
        store->initialise([&] { ready = true; });
        turnUntil([&] { return ready; });
        // The ids used from here on are read from the records after saved has waited for the
        // store, so both customers must be saved before their albums, and the albums before the
        // photos.
        empty = saved(std::make_shared<domain::Customer>(0, "", "", ""));
        known = saved(std::make_shared<domain::Customer>(4711, "ida.moss@demo.invalid", "Ida", "Moss"));
        emptyTemp = album(*empty);
        knownTemp = album(*known);
        mobile::service::local::Records rows;
        for (int i = 0; i < kCartItems; ++i)
            rows.push_back(std::make_shared<domain::SavedCartItem>(static_cast<int32_t>(empty->id), 1,
                                                                   "project-" + std::to_string(i), "<project/>", "C"));
        for (int i = 0; i < kPhotos; ++i) {
            auto photo = std::make_shared<domain::AlbumImage>();
            photo->albumId = static_cast<int32_t>(emptyTemp->id);
            photo->mediaSource = "device";
            rows.push_back(photo);
        }
        for (int i = 0; i < kPreferences; ++i) {
            auto p = std::make_shared<domain::CustomerPreference>();
            p->customerId = static_cast<int32_t>(empty->id);
            p->preferenceName = "preference" + std::to_string(i);
            p->preferenceValue = "-1";
            rows.push_back(p);
        }
        store->createRecords(rows);
        // The rows must be in the file before the second connection starts to work on them.
        settle();
        if (sqlite3_open((folder / "brisola_database_cache.db").c_str(), &raw) != SQLITE_OK)
            throw std::runtime_error("cannot open the database raw");
        exec("PRAGMA journal_mode=WAL");
        // Unlike the journal mode, which the file keeps, this setting and the busy timeout belong
        // to the connection and have to be set on it. The timeout lets a raw statement wait up to
        // 10 s for the store's lock instead of failing at once.
        exec("PRAGMA synchronous=NORMAL");
        exec("PRAGMA busy_timeout=10000");
    }
    ~Bench() {
        // Both holders of the database let go of it before its folder is removed.
        sqlite3_close(raw);
        store.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    template <class R>
    std::shared_ptr<R> saved(std::shared_ptr<R> record) {
        store->createRecord(record);
        settle();
        return record;
    }
    std::shared_ptr<domain::Album> album(const domain::Customer& owner) {
        auto a = std::make_shared<domain::Album>(0);
        a->name = "local_tmp";
        a->customerId = static_cast<int32_t>(owner.id);
        return saved(a);
    }
    // Every write the store has queued has been made.
    void settle() {
        // The read is requested after the writes, so its answer shows that they are done; this
        // relies on the store working in the order of the requests.
        bool done = false;
        store->retrieveRecords(domain::Customer::table(), [&](mobile::service::local::Records) { done = true; });
        turnUntil([&] { return done; });
    }
    void exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // The text belongs to SQLite, so it is copied before being freed, and freed before the
            // throw.
            std::string message = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(sql + ": " + message);
        }
    }
    std::string id(const domain::DomainObject& r) const { return std::to_string(r.id); }

    long count(const std::string& sql) {
        // Stays -1 when the statement fails, which matches no expected count, so checkMoved then
        // throws.
        long n = -1;
        sqlite3_exec(raw, sql.c_str(), [](void* out, int, char** values, char**) {
            *static_cast<long*>(out) = values[0] ? std::atol(values[0]) : 0;
            return 0;
        }, &n, nullptr);
        return n;
    }
    // The rows are the found customer's: the writes were made.
    void checkMoved() {
        if (count("SELECT COUNT(*) FROM `SavedCartItem` WHERE `customerId` = " + id(*known)) != kCartItems ||
            count("SELECT COUNT(*) FROM `AlbumImage` WHERE `albumId` = " + id(*knownTemp)) != kPhotos ||
            count("SELECT COUNT(*) FROM `CustomerPreference` WHERE `customerId` = " + id(*known)) != kPreferences ||
            count("SELECT COUNT(*) FROM `Customer` WHERE `id` = " + id(*empty)) != 0)
            throw std::runtime_error("the login's writes did not move the rows");
    }
    // Back as before the login, untimed: the empty customer and its rows.
    void reset() {
        exec("BEGIN");
        // On the first call the customer still exists and the insert is ignored; after a login it
        // comes back under its old id, which the rows below point to again.
        exec("INSERT OR IGNORE INTO `Customer` (`id`, `remoteId`) VALUES (" + id(*empty) + ", 0)");
        exec("UPDATE `SavedCartItem` SET `customerId` = " + id(*empty) + " WHERE `customerId` = " + id(*known));
        exec("UPDATE `CustomerPreference` SET `customerId` = " + id(*empty) + " WHERE `customerId` = " + id(*known));
        // Chosen by album id, not by owner: the known customer has a temporary album of its own
        // that must stay with it.
        exec("UPDATE `Album` SET `customerId` = " + id(*empty) + " WHERE `id` = " + id(*emptyTemp));
        exec("UPDATE `AlbumImage` SET `albumId` = " + id(*emptyTemp) + " WHERE `albumId` = " + id(*knownTemp));
        exec("COMMIT");
    }

    // The login's writes through the store; ms.
    double throughTheStore() {
        reset();
        const auto start = Clock::now();
        auto manipulator = std::static_pointer_cast<mobile::service::local::RawDataManipulator>(store);
        bool committed = false;
        manipulator->begin(500);
        // None of these calls is waited for singly; the commit's answer stands for all four.
        store->updateCartItemsForCustomer(*empty, *known);
        store->updateTempAlbumForCustomer(*empty, *known);
        store->updateCustomerPreferencesForCustomer(*empty, *known);
        store->removeCustomer(*empty);
        manipulator->commit([&](bool) { committed = true; });
        turnUntil([&] { return committed; });
        store->updateImagesForTempAlbum({emptyTemp->id}, *knownTemp);
        // The photos' move follows the commit and has no callback here, so settle waits for it;
        // its read of the customers is part of the measured time.
        settle();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        checkMoved();
        return ms;
    }
    // The same statements, raw; ms.
    double raw_() {
        reset();
        const auto start = Clock::now();
        exec("BEGIN");
        exec("UPDATE `SavedCartItem` SET `customerId` = " + id(*known) + " WHERE `customerId` = " + id(*empty));
        // The album changes owner but keeps its id, so the photos are still found under emptyTemp
        // in the last update. That update runs after COMMIT, in a transaction of its own, as in
        // throughTheStore.
        exec("UPDATE `Album` SET `customerId` = " + id(*known) + " WHERE `customerId` = " + id(*empty) +
             " AND `remoteId` = 0");
        exec("UPDATE `CustomerPreference` SET `customerId` = " + id(*known) + " WHERE `customerId` = " + id(*empty));
        exec("DELETE FROM `Customer` WHERE `id` = " + id(*empty));
        exec("COMMIT");
        exec("UPDATE `AlbumImage` SET `albumId` = " + id(*knownTemp) + " WHERE `albumId` IN(" + id(*emptyTemp) + ")");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // The check comes after the clock is read, so its counting is not timed.
        checkMoved();
        return ms;
    }
};

void BM_LoginWrites(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        // Both sides return milliseconds and runPaired expects nanoseconds, hence 1e6: 12 ms
        // become 12,000,000 ns. The raw side is the base, so a ratio of 1.3 means the store took
        // 30% longer. With the first round, each side runs 12 times. The variable `bench` does not
        // hide the namespace, as a name before :: is looked up among namespaces and types only.
        auto result = bench::runPaired([&] { return bench.raw_() * 1e6; }, [&] { return bench.throughTheStore() * 1e6; }, 11);
        bench::report(state, result, "the login's writes through the store / the same statements raw", "at most 1.3");
    }
}

}  // namespace

// One iteration is enough because runPaired repeats by itself. The library's own time also covers
// the resets and checks, so the counters hold the comparison.
BENCHMARK(BM_LoginWrites)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
