// The database steps of the chain over a real database file in the test's
// storage folder: new install, same version, another version and a
// database without installation record.
#include <algorithm>
#include <filesystem>

#include "mobile/controller/startup/StartupFixture.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "platform/io/Folders.h"
#include "platform/orm/SqliteDatabase.h"

namespace mobile_test {
namespace {

namespace fs = std::filesystem;

class DatabaseSteps : public StartupFixture {
protected:
    fs::path databaseFile() const { return platform::Folders::storage() / "brisola_database_cache.db"; }

    // The phases from the database check to the stock model, in order.
    std::vector<std::string> databasePhases() const {
        std::vector<std::string> out;
        for (const auto& t : seen)
            if (t == "localDatabaseCheckRequired" || t == "currentInstallationRequiresMigration" ||
                t == "localDatabaseReady" || t == "localDataServicesReady")
                out.push_back(t);
        return out;
    }
    // One whole start of a fresh process on the current storage folder.
    void start() {
        build();
        running = app->context()->injector().get<mobile::service::local::ApplicationProperties>()
                      ->softwareVersion().toString();
        invoke();
    }
    void stop() {
        settle();
        app.reset();
        for (int i = 0; i < 50; ++i) platform::FrameLoop::main().turn(false);
    }
    std::vector<platform::orm::Row> rows(const std::string& sql) {
        platform::orm::SqliteDatabase db;
        platform::orm::DatabaseError e;
        EXPECT_TRUE(db.open(databaseFile(), &e)) << e.details();
        std::vector<platform::orm::Row> out;
        EXPECT_TRUE(db.run(sql, {}, &out, &e)) << e.details();
        return out;
    }
    // Versions of the installations, oldest first, with whether each was migrated.
    std::vector<std::string> installations() {
        std::vector<std::string> out;
        for (const auto& r : rows("SELECT softwareVersionString, migratedAt FROM Installation ORDER BY id"))
            out.push_back(r["softwareVersionString"].toString() +
                          (r["migratedAt"].isNumber() && r["migratedAt"].asDouble() != 0 ? " migrated" : " never"));
        return out;
    }
    std::string running;
};

TEST_F(DatabaseSteps, FreshInstallRegistersAMigratedInstallationWithoutMigrating) {
    start();
    EXPECT_EQ(databasePhases(),
              (std::vector<std::string>{"localDatabaseCheckRequired", "localDatabaseReady", "localDataServicesReady"}));
    EXPECT_TRUE(saw("startupComplete"));
    stop();
    EXPECT_EQ(installations(), std::vector<std::string>{running + " migrated"});
}

TEST_F(DatabaseSteps, SameVersionAgainOpensTheDatabaseAsItIs) {
    start();
    stop();
    start();
    EXPECT_EQ(databasePhases(),
              (std::vector<std::string>{"localDatabaseCheckRequired", "localDatabaseReady", "localDataServicesReady"}));
    EXPECT_TRUE(saw("startupComplete"));
    stop();
    EXPECT_EQ(installations(), std::vector<std::string>{running + " migrated"}) << "no second record";
}

TEST_F(DatabaseSteps, AnInstallationWithoutRecordIsTakenAsNewAndStartUpGoesOn) {
    start();
    stop();
    rows("DELETE FROM Installation");
    common::util::logging::Log::clearHistory();
    start();
    EXPECT_EQ(databasePhases(),
              (std::vector<std::string>{"localDatabaseCheckRequired", "localDatabaseReady", "localDataServicesReady"}));
    EXPECT_TRUE(saw("startupComplete"));
    bool logged = false;
    for (const auto& line : common::util::logging::Log::lines())
        logged |= line.level == common::util::logging::Log::ERROR &&
                  line.message.find("No installtion found") != std::string::npos;
    EXPECT_TRUE(logged);
    stop();
    EXPECT_EQ(installations(), std::vector<std::string>{running + " migrated"});
}

TEST_F(DatabaseSteps, AnotherVersionIsRegisteredNeverMigratedAndAsksForTheMigration) {
    start();
    stop();
    // A version the migrator cannot migrate from (before 5.0.0, or newer than
    // the running one): it moves the database aside and the new one is
    // checked again.
    rows("UPDATE Installation SET softwareVersionString = '" + std::string(running == "4.9.0" ? "4.8.0" : "4.9.0") + "'");
    start();
    EXPECT_EQ(databasePhases(),
              (std::vector<std::string>{"localDatabaseCheckRequired", "currentInstallationRequiresMigration",
                                        "localDatabaseCheckRequired", "localDatabaseReady",
                                        "localDataServicesReady"}));
    EXPECT_TRUE(saw("startupComplete"));
    stop();
    EXPECT_EQ(installations(), std::vector<std::string>{running + " migrated"}) << "the new database's own";
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(platform::Folders::storage()))
        movedAside |= entry.path().filename().string().rfind("brisola_database_cache.db.", 0) == 0;
    EXPECT_TRUE(movedAside) << "the old database is kept aside, never deleted";
}

}  // namespace
}  // namespace mobile_test
