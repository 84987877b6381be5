/*
 * Checks which paths Folders gives for storage, cache, documents, temporary files and installed
 * assets, from environment variables, from the fallback to HOME and from folders set explicitly.
 * Both the environment and the set folders are shared by the whole process, so the fixture records
 * each variable before its first change, resets Folders after each change and restores everything
 * at the end. The last test looks at the environment the test program itself was started with.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/Folders.h"
#include "support/ScopedTempFolder.h"

using namespace platform;
using test_support::ScopedTempFolder;
namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and puts them back afterwards.
class FoldersTest : public ::testing::Test {
protected:
    // A null value removes the variable. The call also resets Folders, which drops folders chosen
    // with Folders::set, so a test has to set those after its last setEnv.
    void setEnv(const char* name, const char* value) {
        // Only the first change of a name is recorded; a second one would otherwise save the
        // test's own value as the original.
        if (!saved_.count(name)) {
            const char* old = getenv(name);
            // Copied into a string because the pointer from getenv may no longer be valid after
            // setenv. nullopt records that the variable was unset, which differs from empty.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
        Folders::reset();
    }
    // Runs before tmp is destroyed, so the environment no longer names the scratch folder when it
    // disappears.
    void TearDown() override {
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        Folders::reset();
    }
    ScopedTempFolder tmp;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace

TEST_F(FoldersTest, DefaultsFollowTheXdgBaseFolders) {
    setEnv("XDG_DATA_HOME", (tmp / "data").c_str());
    setEnv("XDG_CACHE_HOME", (tmp / "cache").c_str());
    setEnv("XDG_DOCUMENTS_DIR", (tmp / "docs").c_str());
    EXPECT_EQ(Folders::storage(), tmp / "data" / "brisola_mobile");
    EXPECT_EQ(Folders::cache(), tmp / "cache" / "brisola_mobile");
    // Documents is used exactly as given, while storage and cache each get a subfolder of the
    // application.
    EXPECT_EQ(Folders::documents(), tmp / "docs");
    // Storage and cache are made when asked for; documents are the user's.
    EXPECT_TRUE(fs::is_directory(tmp / "data" / "brisola_mobile"));
    EXPECT_TRUE(fs::is_directory(tmp / "cache" / "brisola_mobile"));
    EXPECT_FALSE(fs::exists(tmp / "docs"));
}

// The storage folder holds the customer's data and credentials: made
// readable by the user alone from the start (the folders above it as any,
// the cache as any), whether the default or one named.
TEST_F(FoldersTest, TheStorageFolderIsMadePrivateFromTheStart) {
    // Masked to the nine read, write and execute bits, so that a sticky or set-id bit does not
    // upset the comparisons.
    auto modeOf = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
    setEnv("XDG_DATA_HOME", (tmp / "fresh" / "data").c_str());
    setEnv("XDG_CACHE_HOME", (tmp / "fresh" / "cache").c_str());
    // Nothing below tmp exists yet, so this one call makes "fresh", "data" and the storage folder,
    // and only the last may be closed to others.
    ASSERT_TRUE(fs::is_directory(Folders::storage()));
    EXPECT_EQ(modeOf(Folders::storage()), fs::perms::owner_all);
    EXPECT_EQ(modeOf(tmp / "fresh" / "data") & fs::perms::others_read, fs::perms::others_read);
    EXPECT_EQ(modeOf(Folders::cache()) & fs::perms::others_read, fs::perms::others_read);
    Folders::set(Folders::Kind::Storage, tmp / "named" / "storage");
    EXPECT_EQ(modeOf(Folders::storage()), fs::perms::owner_all);
}

TEST_F(FoldersTest, UnsetOrRelativeXdgValuesFallBackToHome) {
    setEnv("HOME", (tmp / "home").c_str());
    // A relative value counts as no value at all, so the result is the same as for an unset
    // variable.
    setEnv("XDG_DATA_HOME", "relative/data");
    setEnv("XDG_CACHE_HOME", nullptr);
    setEnv("XDG_DOCUMENTS_DIR", nullptr);
    EXPECT_EQ(Folders::storage(), tmp / "home" / ".local" / "share" / "brisola_mobile");
    EXPECT_EQ(Folders::cache(), tmp / "home" / ".cache" / "brisola_mobile");
    EXPECT_EQ(Folders::documents(), tmp / "home" / "Documents");
}

TEST_F(FoldersTest, TemporaryFolderIsPrivateAndStableForTheRun) {
    fs::path t = Folders::temporary();
    EXPECT_TRUE(fs::is_directory(t));
    EXPECT_EQ(fs::status(t).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_NE(t.filename().string().find("brisola_mobile-"), std::string::npos);
    Folders::reset();
    // Unlike a set folder, the temporary one survives a reset, so paths handed out earlier in the
    // run stay good.
    EXPECT_EQ(Folders::temporary(), t);
}

TEST_F(FoldersTest, ApplicationFolderHoldsTheInstalledAssets) {
    fs::path app = Folders::application();
    EXPECT_TRUE(app.is_absolute());
    // Both sides are brought to canonical form first, so that symbolic links or ".." in either
    // path do not make equal folders look different.
    EXPECT_EQ(fs::weakly_canonical(app), fs::weakly_canonical(fs::path(BRISOLA_SOURCE_DIR) / "app"));
}

TEST_F(FoldersTest, SetFoldersWinAndRelativeOnesAreMadeAbsolute) {
    Folders::set(Folders::Kind::Storage, tmp / "mine");
    EXPECT_TRUE(Folders::isSet(Folders::Kind::Storage));
    EXPECT_EQ(Folders::storage(), tmp / "mine");
    EXPECT_TRUE(fs::is_directory(tmp / "mine"));
    // The path is joined to the current folder and tidied: from /work, "rel/../docs" becomes
    // /work/docs, with no "rel" left in it.
    Folders::set(Folders::Kind::Documents, "rel/../docs");
    EXPECT_EQ(Folders::documents(), fs::current_path() / "docs");
    Folders::reset();
    EXPECT_FALSE(Folders::isSet(Folders::Kind::Storage));
    EXPECT_NE(Folders::storage(), tmp / "mine");
}

// The test main gives every test program a home of its own.
TEST(TestRunHome, HomeAndXdgFoldersAreAPrivateTemporaryFolder) {
    const fs::path home = getenv("HOME");
    EXPECT_EQ(home.parent_path(), fs::temp_directory_path());
    // rfind with position 0 looks only at the very start, so a result of 0 means "begins with".
    EXPECT_EQ(home.filename().string().rfind("brisola-home-", 0), 0u) << home;
    // The added slash makes this a test for being inside the folder: for a home /tmp/h1, the path
    // /tmp/h1/x passes and /tmp/h12/x does not.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"})
        EXPECT_EQ(fs::path(getenv(name)).string().rfind(home.string() + "/", 0), 0u) << name;
    Folders::reset();
    EXPECT_EQ(Folders::storage(), home / ".local/share/brisola_mobile");
    Folders::reset();
}
