#pragma once

// The application's data-build run (`brisola_mobile storage FOLDER`) as a
// process of its own, in a fresh scratch folder, measured from outside
// (ProcessRuns.h), with what it left in its database.
//
// Usage:
//   demo_tests::BackendProcess backend({"--scale-products", "20000"});
//   backend.writeAppFolder(app, fs::path(BRISOLA_SOURCE_DIR) / "app");
//   bench_data_build::StorageRun run = bench_data_build::runStorage(app);
//
// The program is this build's, or another build's named by
// BRISOLA_BENCH_PROGRAM (to set an older program's figures beside). The
// run's home is its own (bench::ownHomeEnvironment).

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRuns.h"
#include "support/ScopedTempFolder.h"

namespace bench_data_build {

namespace fs = std::filesystem;

inline std::string program() {
    const char* other = std::getenv("BRISOLA_BENCH_PROGRAM");
    return other && *other ? other : BRISOLA_MOBILE_PROGRAM;
}

struct StoredRows {
    long long products = -1;  // -1: no such table
    long long priceBreaks = -1;
};

inline long long countRows(sqlite3* db, const char* table) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = std::string("SELECT COUNT(*) FROM \"") + table + "\"";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return -1;
    long long n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

inline StoredRows storedRows(const fs::path& database) {
    StoredRows rows;
    if (!fs::exists(database)) return rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        rows.products = countRows(db, "Product");
        rows.priceBreaks = countRows(db, "ProductPriceBreak");
    }
    sqlite3_close(db);
    return rows;
}

inline std::string rowsText(long long n) { return n < 0 ? std::string("no table") : std::to_string(n); }

struct StorageRun {
    bench::ProcessRun process;
    StoredRows rows;
    std::uintmax_t databaseBytes = 0;  // the database file it left
    std::string lastPhase;             // the last start-up phase the run logged

    // The end of its output, for a run that failed.
    std::string outputTail() const {
        const auto& out = process.output;
        return out.size() > 600 ? out.substr(out.size() - 600) : out;
    }
};

inline std::string lastPhase(const std::string& output) {
    std::istringstream in(output);
    std::string line, phase;
    const std::string mark = ":startup INFO] ";
    while (std::getline(in, line))
        if (auto at = line.find(mark); at != std::string::npos) phase = line.substr(at + mark.size());
    return phase;
}

// One whole data-build run with the application folder `app`.
inline StorageRun runStorage(const fs::path& app) {
    test_support::ScopedTempFolder runFolder{"brisola-bench-storage"};
    const fs::path out = runFolder / "out";
    std::vector<std::string> args{program(), "--app-dir", app.string()};
    for (const char* option : {"--storage-dir", "--cache-dir", "--documents-dir", "--temp-dir"})
        args.insert(args.end(), {option, (runFolder / (option + 2)).string()});
    args.insert(args.end(), {"storage", out.string()});
    StorageRun run;
    run.process = bench::runProcess(std::move(args), {}, bench::ownHomeEnvironment(runFolder / "home"));
    const fs::path database = out / "brisola_database_cache.db";
    run.rows = storedRows(database);
    std::error_code ec;
    run.databaseBytes = fs::exists(database) ? fs::file_size(database, ec) : 0;
    run.lastPhase = lastPhase(run.process.output);
    return run;
}

}  // namespace bench_data_build
