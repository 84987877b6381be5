/*
 * Exercises the file cache on real files in a temporary folder, with a virtual clock and a frame
 * loop that the tests turn by hand. Start-up, scanning and deletion finish over later turns, so a
 * test starts an operation, checks what holds at once, then turns the loop and checks the outcome.
 * The fixture builds the cache helper from explicit paths and a stub for the empty text. The last
 * test instead gets it from the injector, with paths from the asset layout and text from the
 * translations.
 */
#include "mobile/util/FileCacheUtil.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/util/io/FileUtil.h"
#include "mobile/controller/localisation/LocalizedAssetResolverImpl.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/util/AssetResolver.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Injector.h"
#include "support/ScopedTempFolder.h"
#include "util/system/Platform.h"

using mobile::util::FileCacheUtil;
namespace fs = std::filesystem;

namespace {

// Member order matters: util's paths are built from tmp, so tmp has to be declared, and thus
// constructed, before it. Destruction runs in reverse, so util goes while the folder and the clock
// still exist.
class FileCacheUtilTest : public ::testing::Test {
protected:
    FileCacheUtilTest()
        : util({tmp / "storage/cache_info.json", tmp / "storage/as_tmp", tmp / "storage/cache"},
               [](const std::string& key) { return key == "cacheEmpty" ? std::string("empty") : key; }) {}

    // Turns the loop until the cache and the file operations are both idle. The turn comes before
    // the check, so at least one runs, and a cache that doesn't exist yet counts as idle. The
    // limit of 200 turns makes a stuck operation fail the test's later checks instead of hanging
    // the run.
    void settle() {
        for (int i = 0; i < 200; ++i) {
            platform::FrameLoop::main().turn(false);
            bool busy = util.cache() && util.cache()->processing();
            if (!busy && common::util::io::FileUtil::pendingOperations() == 0) break;
        }
    }
    void initialise() {
        bool done = false;
        util.init([&] { done = true; });
        settle();
        ASSERT_TRUE(done);
    }

    platform::ScopedVirtualClock clock{0};
    test_support::ScopedTempFolder tmp{"filecacheutil"};
    FileCacheUtil util;
};

TEST_F(FileCacheUtilTest, InitDeletesTheTemporaryFolderAndMakesTheCache) {
    tmp.write("storage/as_tmp/1.tmp", "x");
    auto kept = tmp.write("storage/cache/keep.jpg", "12345");
    EXPECT_EQ(util.update(kept), std::nullopt);  // before init
    int calls = 0;
    util.init([&] { ++calls; });
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fs::exists(tmp / "storage/as_tmp"));
    // The file was there before init, so its 5 bytes can only have been counted by the scan.
    EXPECT_EQ(util.cacheSize(), 5);
    EXPECT_EQ(util.update(kept), kept);
    EXPECT_EQ(util.formattedSize(), "(5B)");
    // After dispose, update answers as it did before init: with no path.
    util.dispose();
    EXPECT_EQ(util.update(kept), std::nullopt);
}

TEST_F(FileCacheUtilTest, DeleteCacheReportsWhatIsLeft) {
    initialise();
    std::vector<double> results;
    util.deleteCache([&](double left) { results.push_back(left); });  // empty and idle: 0 at once
    EXPECT_EQ(results, (std::vector<double>{0}));
    EXPECT_EQ(util.formattedSize(), "(empty)");

    auto a = tmp.write("storage/cache/a", std::string(1536, 'a'));
    auto b = tmp.write("storage/cache/b", std::string(10, 'b'));
    util.update(a);
    util.update(b);
    // 1536 + 10 = 1546 bytes, and 1546 / 1024 is about 1.51, shown with one decimal.
    EXPECT_EQ(util.formattedSize(), "(1.5KB)");
    util.deleteCache([&](double left) { results.push_back(left); });
    EXPECT_EQ(results.size(), 1u);  // waits for the deletions
    settle();
    EXPECT_EQ(results, (std::vector<double>{0, 0}));
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
}

TEST_F(FileCacheUtilTest, LockedCacheAnswersAtOnceAndClearsNothing) {
    initialise();
    auto a = tmp.write("storage/cache/a", std::string(100, 'a'));
    util.update(a);
    util.lockCache();
    util.lockCache();
    util.unlockCache();
    // Locks are counted: two locks and one unlock leave one, so the cache is still locked.
    EXPECT_TRUE(util.isCacheLocked());
    std::vector<double> results;
    util.deleteCache([&](double left) { results.push_back(left); });
    EXPECT_EQ(results, (std::vector<double>{100}));
    // The loop runs on before the file is checked, so a deletion merely put off would show up too.
    settle();
    EXPECT_TRUE(fs::exists(a));
    util.unlockCache();
    util.unlockCache();  // never below 0
    EXPECT_FALSE(util.isCacheLocked());
    // If the extra unlock had taken the count to -1, this lock would only bring it back to 0 and
    // the cache would read as unlocked.
    util.lockCache();
    EXPECT_TRUE(util.isCacheLocked());
}

TEST_F(FileCacheUtilTest, DeleteCacheDuringTheStartUpScanWaitsForIt) {
    tmp.write("storage/cache/a", "abc");
    bool done = false;
    // The callback comes before the scan has ended. Turning the loop just until then catches the
    // cache mid-scan; settle() would run the scan to its end.
    util.init([&] { done = true; });
    while (!done) platform::FrameLoop::main().turn(false);
    ASSERT_TRUE(util.cache()->processing());  // still scanning
    std::vector<double> results;
    util.deleteCache([&](double left) { results.push_back(left); });
    EXPECT_TRUE(results.empty());
    settle();
    // The clear did nothing during the scan: the size found is reported.
    EXPECT_EQ(results, (std::vector<double>{3}));
}

// Puts the storage directory in the test's folder and fixes platform and skin, so that the asset
// resolver derives its layout from known values.
class StorageOnlyProperties : public mobile::service::local::ApplicationPropertiesImpl {
public:
    explicit StorageOnlyProperties(fs::path storage) : storage_(std::move(storage)) {}
    const util::system::Platform& platform() const override { return util::system::Platform::ANDROID; }
    fs::path storageDirectory() const override { return storage_; }
    std::string skinName() const override { return "vantrel"; }

private:
    fs::path storage_;
};

// As the start-up mapping makes it: the folders come from the asset file
// layout and the empty-cache text from the translation engine.
TEST(FileCacheUtilInjectionTest, MadeByTheInjectorFromTheAssetLayoutAndTheTranslations) {
    platform::ScopedVirtualClock clock{0};
    test_support::ScopedTempFolder tmp{"filecacheutil-inject"};
    auto assets = std::make_shared<mobile::util::AssetResolver>(
        std::make_shared<StorageOnlyProperties>(tmp / "storage"));

    platform::Injector injector;
    injector.mapValue<mobile::util::AssetResolver>(assets);
    injector.mapSingleton<FileCacheUtil>();
    auto cacheUtil = injector.get<FileCacheUtil>();
    EXPECT_EQ(cacheUtil->formattedSize(), "(cacheEmpty)");  // no translations mapped: the key

    // The translations are mapped after the helper was made, yet its text changes, so the lookup
    // has to happen when the size is formatted and not at construction.
    auto translations = std::make_shared<mobile::controller::localisation::LocalizedAssetResolverImpl>();
    translations->setDefaultLocaleDictionary(
        std::make_shared<const mobile::controller::localisation::LocaleDictionary>(
            mobile::controller::localisation::LocaleDictionary{{"cacheEmpty", "Empty"}}));
    injector.mapValue<mobile::controller::localisation::LocalizedAssetResolver>(translations);
    EXPECT_EQ(cacheUtil->formattedSize(), "(Empty)");

    fs::create_directories(assets->tempStorageDir());
    auto file = assets->assetsCacheDir() / "a.jpg";
    // The stream below sits in its own block so that it is closed, and its 4 bytes are on disk,
    // before init starts the scan.
    fs::create_directories(file.parent_path());
    { std::ofstream(file) << "1234"; }
    bool done = false;
    cacheUtil->init([&] { done = true; });
    // done is tested first because the cache is looked at only once init has reported back.
    for (int i = 0; i < 200 && !(done && !cacheUtil->cache()->processing()); ++i)
        platform::FrameLoop::main().turn(false);
    ASSERT_TRUE(done);
    EXPECT_FALSE(fs::exists(assets->tempStorageDir()));
    EXPECT_EQ(cacheUtil->cacheSize(), 4);  // the layout's asset cache folder was scanned
    cacheUtil->dispose();
}

}  // namespace
