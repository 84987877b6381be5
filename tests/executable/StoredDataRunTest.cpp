// The real program over folders that already hold data: a data-build run
// into any of them ends and leaves the catalogue stored once, a start after
// an unfinished one stores every entity once, and a data-build run that
// stops moving ends with a line saying where.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "demo/BackendProcess.h"
#include "executable/ProgramRun.h"
#include "platform/orm/SqliteDatabase.h"
#include "support/ScopedTempFolder.h"

namespace fs = std::filesystem;
using executable_tests::ProgramRun;
using executable_tests::runProgram;

namespace {

constexpr const char* kDatabase = "brisola_database_cache.db";

// Rows per table, the installations and stored settings left out (each run
// adds or changes its own).
using TableRows = std::map<std::string, long long>;

TableRows tableRows(const fs::path& database) {
    platform::orm::SqliteDatabase db;
    platform::orm::DatabaseError e;
    TableRows counts;
    EXPECT_TRUE(db.open(database, &e)) << e.details();
    std::vector<platform::orm::Row> tables;
    db.run("SELECT name FROM sqlite_master WHERE type = 'table'", {}, &tables, &e);
    for (const auto& t : tables) {
        const std::string name = t.get("name").toString();
        if (name == "Installation" || name == "MutableProperty") continue;
        std::vector<platform::orm::Row> rows;
        EXPECT_TRUE(db.run("SELECT COUNT(*) AS n FROM `" + name + "`", {}, &rows, &e)) << e.details();
        counts[name] = rows.at(0).get("n").asInteger();
    }
    return counts;
}

void runSql(const fs::path& database, const std::string& sql) {
    platform::orm::SqliteDatabase db;
    platform::orm::DatabaseError e;
    ASSERT_TRUE(db.open(database, &e)) << e.details();
    ASSERT_TRUE(db.exec(sql, &e)) << e.details();
}

class StoredDataRun : public ::testing::Test {
protected:
    ProgramRun run(const std::vector<std::string>& args) {
        if (!backend) {
            backend = std::make_unique<demo_tests::BackendProcess>();
            backend->writeAppFolder(home / "app", BRISOLA_APP_DIR);
        }
        std::vector<std::string> all{"--app-dir", (home / "app").string()};
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(BRISOLA_PROGRAM, all, home.path());
    }
    // The database of a normal start with the test's home.
    fs::path startDatabase() const {
        for (const auto& entry : fs::recursive_directory_iterator(home / "data"))
            if (entry.path().filename() == kDatabase) return entry.path();
        return {};
    }

    test_support::ScopedTempFolder home{"brisola-stored-data"};
    std::unique_ptr<demo_tests::BackendProcess> backend;
};

}  // namespace

// Such runs used to wait for ever after "localDataServicesReady": the stored
// stock counted as complete, and the catalogue parts the run ends on were
// never read from the database.
TEST_F(StoredDataRun, ADataBuildRunIntoAFolderThatHoldsADatabaseEndsWithTheCatalogueStoredOnce) {
    ProgramRun first = run({"storage", (home / "done").string()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const TableRows expected = tableRows(home / "done" / kDatabase);
    ASSERT_GT(expected.at("Product"), 0);
    ProgramRun start = run({"--headless", "300", "--storage-dir", (home / "started").string()});
    ASSERT_EQ(start.exitCode, 0) << start.err;

    struct Case {
        const char* folder;
        std::function<void(const fs::path&)> prepare;
    } cases[] = {
        {"a finished run's folder", [&](const fs::path& f) { fs::copy(home / "done", f, fs::copy_options::recursive); }},
        {"a normal start's database",
         [&](const fs::path& f) {
             fs::create_directories(f);
             fs::copy_file(home / "started" / kDatabase, f / kDatabase);
         }},
        {"an older version's database with older data",
         [&](const fs::path& f) {
             fs::copy(home / "done", f, fs::copy_options::recursive);
             runSql(f / kDatabase, "UPDATE Installation SET softwareVersionString = '7.7.0';"
                                   "UPDATE DataVersion SET versionNumber = versionNumber - 1");
         }},
        {"a killed run's database",
         [&](const fs::path& f) {
             fs::copy(home / "done", f, fs::copy_options::recursive);
             runSql(f / kDatabase, "DELETE FROM DataVersion WHERE entityName LIKE 'Product%' OR entityName = 'RetailerAsset';"
                                   "DELETE FROM Product WHERE id % 2 = 0");
         }},
        {"a broken database",
         [&](const fs::path& f) {
             std::mt19937 bytes(7);
             std::string noise(65536, '\0');
             for (auto& c : noise) c = static_cast<char>(bytes());
             fs::create_directories(f);
             std::ofstream(f / kDatabase, std::ios::binary) << noise;
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path folder = home / ("case" + std::to_string(n++));
        c.prepare(folder);
        ProgramRun r = run({"storage", folder.string()});
        EXPECT_EQ(r.signal, 0) << "the run was killed: it never ended";
        EXPECT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
        EXPECT_EQ(tableRows(folder / kDatabase), expected);
        EXPECT_FALSE(fs::exists(folder / (std::string(kDatabase) + "-wal")) &&
                     fs::file_size(folder / (std::string(kDatabase) + "-wal")) > 0)
            << "the database is whole in its file";
    }
}

// A start that ended before the stock was stored whole (a kill) leaves the
// retailer's assets stored with their version; the next start erases the
// incomplete stock and downloads it: the assets once, with their version.
TEST_F(StoredDataRun, AStartAfterAnUnfinishedOneStoresEveryEntityOnceWithItsVersion) {
    ProgramRun first = run({"--headless", "300"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const fs::path database = startDatabase();
    ASSERT_FALSE(database.empty());
    const TableRows expected = tableRows(database);
    ASSERT_GT(expected.at("RetailerAsset"), 0);
    runSql(database, "DELETE FROM DataVersion WHERE entityName = 'Maincat'");

    ProgramRun second = run({"--verbose", "--headless", "300"});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_NE(second.err.find("] localStockDataIncomplete"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find(":startup INFO] startupComplete"), std::string::npos) << second.err;
    EXPECT_EQ(tableRows(database), expected);

    ProgramRun third = run({"--verbose", "--headless", "300"});
    EXPECT_EQ(third.err.find("localStockDataIncomplete"), std::string::npos) << "the third start is warm";
    EXPECT_EQ(tableRows(database), expected);
}

// A first start killed while it downloads the stock stores the texts last:
// killed before them, the next start finds everything else stored and no
// texts; killed between storing their version and writing their file, it
// finds the version and no file. Either way the next start fetches what was
// not finished and shows the texts, and the start after it is warm.
TEST_F(StoredDataRun, AStartAfterOneKilledBeforeItsTextsWereWholeFetchesThemAgain) {
    ProgramRun first = run({"--headless", "300"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const fs::path database = startDatabase();
    ASSERT_FALSE(database.empty());
    fs::path localeFile;
    for (const auto& entry : fs::recursive_directory_iterator(home.path()))
        if (entry.path().filename().string().rfind("locale_", 0) == 0) localeFile = entry.path();
    ASSERT_FALSE(localeFile.empty()) << "the first start wrote no locale file";
    const auto texts = fs::file_size(localeFile);
    ASSERT_GT(texts, 0u);
    const TableRows expected = tableRows(database);
    // What the start keeps (its storage, cache and settings) as it left it.
    std::vector<std::string> kept;
    for (const char* folder : {"data", "cache", "config", ".local", ".cache", ".config"})
        if (fs::exists(home / folder)) kept.emplace_back(folder);
    ASSERT_FALSE(kept.empty());
    fs::create_directories(home / "started");
    for (const auto& folder : kept) fs::copy(home / folder, home / "started" / folder, fs::copy_options::recursive);

    struct Case {
        const char* killed;
        std::function<void()> leave;
    } cases[] = {
        {"before the texts were stored",
         [&] {
             runSql(database, "DELETE FROM DataVersion WHERE entityName LIKE 'Localization%'; DELETE FROM Localization");
             fs::remove(localeFile);
         }},
        {"before the texts' file was written", [&] { fs::remove(localeFile); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.killed);
        for (const auto& folder : kept) {
            fs::remove_all(home / folder);
            fs::copy(home / "started" / folder, home / folder, fs::copy_options::recursive);
        }
        c.leave();
        ProgramRun next = run({"--verbose", "--headless", "300"});
        EXPECT_EQ(next.exitCode, 0);
        EXPECT_NE(next.err.find(":startup INFO] startupComplete"), std::string::npos) << next.err;
        EXPECT_EQ(next.err.find("no localization content"), std::string::npos) << "a start without texts\n" << next.err;
        EXPECT_EQ(next.err.find("localizations empty"), std::string::npos) << "a start without texts\n" << next.err;
        ASSERT_TRUE(fs::exists(localeFile)) << "the texts were not fetched again";
        EXPECT_EQ(fs::file_size(localeFile), texts);
        EXPECT_EQ(tableRows(database), expected);
        ProgramRun warm = run({"--verbose", "--headless", "300"});
        EXPECT_EQ(warm.err.find("localStockDataIncomplete"), std::string::npos) << "the start after is warm";
        EXPECT_EQ(warm.err.find("no localization content"), std::string::npos) << warm.err;
    }
}

// A data-build run against a backend that takes connections and never
// answers: the run ends once nothing moved for the stall time it was given.
TEST_F(StoredDataRun, ADataBuildRunThatStopsMovingEndsWithALineSayingWhere) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 16), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    run({"--version"});
    const fs::path config = home / "app/config/brisola_mobile.properties";
    std::ifstream in(config);
    std::string text, line;
    while (std::getline(in, line))
        if (line.rfind("server_domain=", 0) != 0 && line.rfind("data_build_stall_seconds=", 0) != 0) text += line + "\n";
    in.close();
    std::ofstream(config, std::ios::trunc) << text << "server_domain=127.0.0.1:" << ntohs(address.sin_port)
                                           << "\ndata_build_stall_seconds=2\n";

    ProgramRun r = run({"storage", (home / "out").string()});
    close(listener);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const std::string line1 = "brisola_mobile: storage " + (home / "out").string() +
                              ": - The run stopped: nothing moved for 2 s after \"";
    EXPECT_NE(r.err.find(line1), std::string::npos) << r.err;
}
