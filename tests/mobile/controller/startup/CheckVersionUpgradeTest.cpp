// The version check at "mappingComplete": native assets go on any change of
// version, the database never.
#include <filesystem>
#include <fstream>
#include <optional>

#include "mobile/controller/startup/CheckVersionUpgradeCommand.h"
#include "mobile/startup/ApplicationDescriptor.h"
#include "mobile/controller/startup/StartupFixture.h"
#include "platform/io/Folders.h"
#include "platform/io/SharedObject.h"
#include "support/ScopedTempFolder.h"

namespace mobile_test {
namespace {

namespace fs = std::filesystem;
using mobile::controller::startup::CheckVersionUpgradeCommand;

// An absent `stored` stands for a run that finds no version on disk. Each row with `assetsDeleted`
// false must have a stored version, because the final check reads it.
struct VersionCase {
    const char* name;
    std::optional<std::string> stored;
    bool assetsDeleted;
};

class VersionCheck : public StartupFixture {
protected:
    // The storage folder is set after the base's set-up, so that this test's temporary folder is
    // the one in force when build() runs. 2.4.0 is the running version every row is compared with.
    void SetUp() override {
        StartupFixture::SetUp();
        platform::Folders::set(platform::Folders::Kind::Storage, storage.path());
        mobile::startup::ApplicationDescriptor::setVersion("2.4.0");
    }
    // The context goes first, then the shared objects are closed while their folder is still set,
    // and only then are the folders and the version put back for other tests.
    void TearDown() override {
        StartupFixture::TearDown();
        platform::SharedObject::closeAll();
        platform::Folders::reset();
        mobile::startup::ApplicationDescriptor::setVersion("0.0.0");
    }
    test_support::ScopedTempFolder storage;
};

TEST_F(VersionCheck, NativeAssetsGoOnAnyChangeTheDatabaseStays) {
    // Versions compare by their numbers, so "2.4" equals 2.4.0 and deletes nothing. Any real
    // difference deletes, in both directions: 2.3.9 is older and 2.10.0 is newer, since 10 is more
    // than 4.
    const VersionCase table[] = {
        {"first run", std::nullopt, true},
        {"same version, other spelling", "2.4", false},
        {"upgrade", "2.3.9", true},
        {"downgrade", "2.10.0", true},
        {"unreadable stored text", "two", true},
    };
    const fs::path assets = storage.path() / "style" / "native_assets";
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // Each row starts from a fresh fixture. The framework has already called this once, before
        // the first row.
        SetUp();
        // An object still open would keep the previous row's version in memory, so all are closed
        // before their files are removed.
        platform::SharedObject::closeAll();
        fs::remove_all(storage.path() / "shared_objects");
        fs::create_directories(assets);
        std::ofstream(assets / "tick.png") << "png";
        std::ofstream(storage.path() / "brisola.db") << "db";
        if (row.stored) {
            auto store = platform::SharedObject::getLocal(CheckVersionUpgradeCommand::VERSION_CACHE_NAME);
            store->set("version", *row.stored);
            // Flushing puts the version on disk before the application starts, as an earlier run
            // would have left it.
            store->flush();
        }
        build();
        invoke();
        EXPECT_EQ(!fs::exists(assets / "tick.png"), row.assetsDeleted);
        EXPECT_TRUE(fs::exists(storage.path() / "brisola.db"));
        auto store = platform::SharedObject::getLocal(CheckVersionUpgradeCommand::VERSION_CACHE_NAME);
        // An equal version leaves the stored text alone: the second row still reads "2.4"
        // afterwards. In every other row the running version has replaced it.
        EXPECT_EQ(store->get("version").toString(), row.assetsDeleted ? "2.4.0" : *row.stored);
        // Only the base is torn down between rows. The override would also reset the folders and
        // the version.
        StartupFixture::TearDown();
    }
}

}  // namespace
}  // namespace mobile_test
