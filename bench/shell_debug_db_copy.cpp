// The debug overlay's database copy of a database the size of the scaled
// demo catalogue (20,000 products, 100,000 price breaks, the application's
// own schema) against the sqlite3 shell's ".backup" of the same file, side
// by side (wall time: the shell is a process of its own; goal: at most 1.2).
// The copy runs on the frame loop and holds it for its whole duration,
// printed against the 33.3 ms budget of 30 frames per second.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "PairedRuns.h"
#include "mobile/model/domain/DomainTables.h"
#include "mobile/module/debug/DatabaseCopy.h"
#include "mobile/service/local/DomainRecordRelations.h"
#include "mobile/service/local/LocalDataStore.h"
#include "platform/core/FrameLoop.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kProducts = 20000;
constexpr int kPriceBreaks = 100000;

// The application's schema, made by the local data store itself.
void makeSchema(const fs::path& folder) {
    mobile::service::local::LocalDataStore store(
        mobile::service::local::LocalDataStore::Files{folder / "brisola_database_cache.db", folder / "seed.db"},
        mobile::model::domain::allTables(), nullptr, std::make_shared<mobile::service::local::DomainRecordRelations>());
    bool opened = false, ready = false;
    store.createStorage([&](bool) { opened = true; });
    while (!opened) platform::FrameLoop::main().turn(true);
    store.initialise([&] { ready = true; });
    while (!ready) platform::FrameLoop::main().turn(true);
}

// Fills every column of `rows` rows of the table with values of its type.
void fill(sqlite3* db, const std::string& table, int rows) {
    std::vector<std::pair<std::string, std::string>> columns;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(db, ("PRAGMA table_info(`" + table + "`)").c_str(), -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW)
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)),
                             reinterpret_cast<const char*>(sqlite3_column_text(info, 2)));
    sqlite3_finalize(info);
    std::string names, marks;
    for (const auto& [name, type] : columns) {
        names += (names.empty() ? "`" : ",`") + name + "`";
        marks += marks.empty() ? "?" : ",?";
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, ("INSERT INTO `" + table + "` (" + names + ") VALUES (" + marks + ")").c_str(), -1, &insert,
                       nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            const auto& type = columns[c].second;
            if (type.find("INT") != std::string::npos) sqlite3_bind_int(insert, c + 1, c == 0 ? r : r % 97);
            else if (type.find("REAL") != std::string::npos) sqlite3_bind_double(insert, c + 1, r * 0.25);
            else sqlite3_bind_text(insert, c + 1, ("Print " + std::to_string(r) + " " + columns[c].first).c_str(), -1,
                                   SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
}

double wallNs(const std::function<void()>& fn) {
    const auto start = Clock::now();
    fn();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

void BM_DebugOverlayDatabaseCopy(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("bench-db-copy-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    makeSchema(folder);
    const fs::path database = folder / "brisola_database_cache.db";
    sqlite3* db = nullptr;
    sqlite3_open(database.c_str(), &db);
    fill(db, "Product", kProducts);
    fill(db, "ProductPriceBreak", kPriceBreaks);
    sqlite3_close(db);
    std::printf("database: %.1f MB\n", static_cast<double>(fs::file_size(database)) / 1e6);

    const std::string shell = "sqlite3 '" + database.string() + "' \".backup '" + (folder / "shell.db").string() + "'\"";
    bench::PairedResult result;
    for (auto _ : state) {
        result = bench::runPaired(
            [&] { return wallNs([&] { if (std::system(shell.c_str()) != 0) state.SkipWithError("sqlite3 failed"); }); },
            [&] { return wallNs([&] { mobile::module::debug::DatabaseCopy::copy(database, folder / "BRDB_copy.db"); }); },
            11);
    }
    bench::report(state, result, "overlay database copy / sqlite3 .backup", "at most 1.2");
    std::printf("the copy holds the frame loop %.1f ms (median), %.1f ms (min), against a 33.3 ms frame budget\n",
                result.subject.median / 1e6, result.subject.min / 1e6);
    fs::remove_all(folder);
}

BENCHMARK(BM_DebugOverlayDatabaseCopy)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
