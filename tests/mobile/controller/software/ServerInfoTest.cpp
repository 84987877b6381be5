// What a resolved software information leaves behind: the server's host and
// core version in the property store, and a changed core version marking
// the stored data versions out of date, once per context.
#include "mobile/controller/software/ServerInfoCommands.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "mobile/service/events/SoftwareInfoResolutionEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/util/AssetResolver.h"
#include "mobile/controller/startup/StartupFixture.h"
#include "platform/io/Folders.h"
#include "platform/orm/SqliteDatabase.h"

namespace mobile_test {
namespace {

using mobile::service::events::SoftwareInfoResolutionEvent;
using mobile::service::local::MutablePropertyStore;
using mobile::service::stock::StockDataVersions;

// Every case goes through start(), resolvedWith() and then the assertions. The resolver supplies
// the facts, the store shows what was written, and `seen` shows which events were recorded.
class ServerInfo : public StartupFixture {
protected:
    // Events recorded during start-up are dropped once the chain has run, so `seen` holds only
    // what a later step causes. The resolver and the store are fetched on every call, because
    // build() makes a new context and the objects of an earlier one would no longer be those the
    // commands use.
    void start(bool needsRetailer = false) {
        build(needsRetailer);
        invoke();
        recordAlso({"serverCoreVersionUpdated"});
        seen.clear();
        resolver = software();
        store = app->context()->injector().get<MutablePropertyStore>();
    }
    // The facts are set before the event goes out, because the commands read them from the
    // resolver and not from the event. `valid` is left alone, so a case that needs invalid
    // software sets it before the call.
    void resolvedWith(const char* core) {
        resolver->resolved = true;
        resolver->core = common::data::SoftwareVersion(core);
        dispatch<SoftwareInfoResolutionEvent>(SoftwareInfoResolutionEvent::SOFTWARE_INFO_RESOLVED);
        settle();
    }
    // Reads the table through a connection of its own, so it shows what is in the file and not
    // what StockDataVersions holds in memory. Settling first lets writes still under way finish.
    // The query sets no order; the callers compare with the rows in the order they were inserted.
    std::vector<double> storedVersions() {
        settle();
        platform::orm::SqliteDatabase db;
        platform::orm::DatabaseError e;
        EXPECT_TRUE(db.open(platform::Folders::storage() / "brisola_database_cache.db", &e)) << e.details();
        std::vector<platform::orm::Row> rows;
        EXPECT_TRUE(db.run("SELECT versionNumber FROM DataVersion", {}, &rows, &e)) << e.details();
        std::vector<double> out;
        for (const auto& r : rows) out.push_back(r["versionNumber"].asDouble());
        return out;
    }
    std::optional<std::string> stored(const char* attribute) const { return store->getProperty("Server", attribute); }

    std::shared_ptr<ResolvedSoftwareInfo> resolver;
    std::shared_ptr<MutablePropertyStore> store;
};

TEST_F(ServerInfo, ANewCoreVersionIsStoredAndAnnouncedAnUnchangedOneIsNot) {
    start();
    resolvedWith("3.0.1");
    EXPECT_EQ(stored("serverVersion"), std::optional<std::string>("3.0.1"));
    // An empty host is still a stored value: the optional holds "", which differs from a property
    // that was never written.
    EXPECT_EQ(stored("host"), std::optional<std::string>(""));
    EXPECT_EQ(seen, std::vector<std::string>{"serverCoreVersionUpdated"});
    // Three resolutions give two announcements: the first 3.0.1 was announced above, the repeated
    // one adds nothing, and 3.1.0 adds the second.
    resolvedWith("3.0.1");
    resolvedWith("3.1.0");
    EXPECT_EQ(seen, (std::vector<std::string>{"serverCoreVersionUpdated", "serverCoreVersionUpdated"}));
}

TEST_F(ServerInfo, NothingIsStoredForInvalidSoftwareOrWhileARetailerIsNeeded) {
    start();
    resolver->valid = false;
    resolvedWith("3.0.1");
    // The update monitor's own resolution at the end of start-up found no core version.
    EXPECT_EQ(stored("serverVersion"), std::optional<std::string>(""));
    // The second half needs a fixture without the first half's context and store, so the whole
    // set-up is run again by hand within the one test.
    TearDown();
    SetUp();
    start(true);
    resolvedWith("3.0.1");
    // No value at all, unlike the empty text above: while a retailer is needed, even the
    // resolution at the end of start-up writes nothing.
    EXPECT_EQ(stored("serverVersion"), std::nullopt);
    EXPECT_TRUE(seen.empty());
}

TEST_F(ServerInfo, DataVersionsAreResetOnlyInADatabaseThatExistedAndOncePerContext) {
    start();
    auto versions = app->context()->injector().get<StockDataVersions>();
    // 7 differs from the 1 given to the other entities, so this row can be told apart in the lists
    // compared below.
    versions->setVersionNumber("Maincat", 7);
    // The rest of a complete stock, so the next start keeps what is stored.
    for (const char* entity : {"GeneralSettings", "RetailerAsset", "Language", "GroupLevel", "Country", "State"})
        versions->setVersionNumber(entity, 1);
    // With the texts of the application's language and their file.
    auto& injector = app->context()->injector();
    // A language id below 1 is raised to 1, and the same number is then used for the version row
    // and the file, so the two belong together.
    const int32_t language = std::max(1, injector.get<mobile::service::local::ApplicationProperties>()->languageId());
    versions->setVersionNumber("Localization", 1, std::to_string(language));
    const auto texts = injector.get<mobile::util::AssetResolver>()->getLocaleFile(language, false);
    // An output stream creates a file but no folders, so the parents have to exist before the next
    // line. The temporary stream closes at the end of its statement, which puts the text on disk
    // before anything reads it.
    std::filesystem::create_directories(texts.parent_path());
    std::ofstream(texts) << "{}";
    resolvedWith("3.0.1");
    EXPECT_TRUE(versions->hasLocalVersion("Maincat")) << "a database made in this run keeps its versions";

    // The next start opens the database that exists now.
    settle();
    // The old context has to let go of the database before the next one opens it. The frame turns
    // let work deferred by the shutdown run. `injector` refers into the context destroyed here, so
    // the code below goes through app->context() again.
    app.reset();
    for (int i = 0; i < 50; ++i) platform::FrameLoop::main().turn(false);
    start();
    versions = app->context()->injector().get<StockDataVersions>();
    ASSERT_TRUE(app->context()->injector().get<mobile::service::local::LocalPersistence>()->didDatabaseExist());
    // Eight rows: Maincat with 7, the six entities of the loop with 1, and Localization with 1.
    // That they are unchanged shows that the start itself resets nothing.
    EXPECT_EQ(storedVersions(), (std::vector<double>{7, 1, 1, 1, 1, 1, 1, 1}));
    resolvedWith("3.2.0");
    // The changed core version writes -2 over all eight rows, whatever number they held before.
    EXPECT_EQ(storedVersions(), std::vector<double>(8, -2));
    // A fresh 8 makes a second reset visible: if 3.3.0 caused one, this row would be back at -2.
    versions->setVersionNumber("Maincat", 8);
    resolvedWith("3.3.0");
    EXPECT_EQ(storedVersions(), (std::vector<double>{8, -2, -2, -2, -2, -2, -2, -2})) << "the reset runs once per context";
}

}  // namespace
}  // namespace mobile_test
