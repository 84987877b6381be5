// The splash screen as start-up shows it: its status line, the stock
// download's progress, logged warnings and errors, and the logo cache.
#include <gtest/gtest.h>

#include <cmath>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/service/local/SplashLogoCache.h"
#include "mobile/model/domain/RetailerAsset.h"
#include "mobile/module/ShellScreens.h"
#include "mobile/module/splash/SplashScreen.h"
#include "mobile/module/splash/SplashScreenController.h"
#include "platform/io/SharedObject.h"

namespace mobile::module::splash {
namespace {

using common::util::logging::Log;
using service::local::SplashLogoCache;
using ui::test::PHONE;

// Drives the splash only from outside: process changes open and leave it, bus events stand for the
// start-up phases, and the static helpers read what its views show. The logo cache and the log's
// dispatching flag outlive a single test, so SetUp and TearDown bring both back to a known state.
class SplashScreenTest : public shell_test::ShellScreens {
protected:
    void SetUp() override {
        ShellScreens::SetUp();
        platform::SharedObject::closeAll();
        compose(PHONE);
        // Two separate files, so that comparing the shown path tells the source of a logo: "logo"
        // is what the stock offers, "cached" is what a test puts in the cache beforehand.
        logo = picture("splash-logo", 0xFF10986A);
        cached = picture("cached-logo", 0xFF3366CC);
    }
    void TearDown() override {
        // The flag is static and the splash turns it on while enabled. A test that ends with the
        // splash still open would otherwise leave it on for the next one.
        Log::setDispatchingLogEvents(false);
        platform::SharedObject::getLocal(SplashLogoCache::STORE_NAME)->clear();
        platform::SharedObject::closeAll();
        ShellScreens::TearDown();
    }

    // Cache entries, build flags and stock assets have to be arranged before this call, because
    // the logo is chosen while the splash opens. If another controller is on top, the cast gives
    // null and the failed expectation names that controller.
    std::shared_ptr<SplashScreenController> open() {
        manager->setCurrentProcess("SplashProcess", false, true);
        settle();
        auto top = std::dynamic_pointer_cast<SplashScreenController>(manager->topController());
        EXPECT_TRUE(top && top->isEnabled()) << topName();
        return top;
    }
    // The home takes the splash's place.
    void leave() {
        manager->setCurrentProcess("HomeProcess", false, true);
        settle();
    }
    // Sends a bare event that carries nothing but its type, then runs one frame so that the screen
    // has caught up before the test reads it.
    void announce(const char* type) {
        bus->dispatchEvent(std::make_shared<platform::Event>(type));
        frames(1);
    }
    // The retailer's splash logo is known once the stock has it.
    void stockHasSplashLogo() { pictures->assets["LOGO_SPLASH"] = logo; }
    static std::string status(const SplashScreenController& s) { return s.screen()->statusView->text(); }
    static double progress(const SplashScreenController& s) { return s.screen()->progressBar->progress(); }
    static std::string shownLogo(const SplashScreenController& s) { return s.screen()->splashLogo->localUrl(); }
    // Tells three states apart: a stored text is returned as it is, a stored null gives "null",
    // and anything else gives "none", be it a missing entry or a number.
    static std::string cacheEntry() {
        platform::SharedObject::closeAll();  // as written to the file
        auto value = platform::SharedObject::getLocal(SplashLogoCache::STORE_NAME)->get(SplashLogoCache::LOGO_IMAGE);
        return value.isText() ? value.asText() : value.isNull() ? "null" : "none";
    }

    std::filesystem::path logo;
    std::filesystem::path cached;
};

// Seven kinds share the last quarter of the bar's way, so each is worth 0.25 / 7. A kind added
// here changes that share and the count of 7 expected below. Entry 1 serves as the first arrival
// because it is not the asset kind, which also looks for the logo.
constexpr const char* STOCK_KINDS[] = {"stockAssetsUpdated",      "stockGeneralSettingsUpdated", "stockLanguagesUpdated",
                                       "stockLocalizationUpdated", "stockMaincatsUpdated",        "stockCountriesUpdated",
                                       "stockStatesUpdated"};

TEST_F(SplashScreenTest, APlatformLineAndTheStatusOfEachPhaseShow) {
    auto splash = open();
    EXPECT_EQ(splash->screen()->platformView->text(),
              "v. " + build->softwareVersion().toString() + " (" + std::string(build->platform().name()) + ")");
    EXPECT_EQ(status(*splash), "");
    announce("softwareInfoResolved");
    EXPECT_EQ(status(*splash), "Software info resolved");
    announce("localDatabaseReady");
    EXPECT_EQ(status(*splash), "Local database ready");
    announce("allStockDataLoading");
    EXPECT_EQ(status(*splash), "Loading stock data");
}

// The slide covers 0.7 in 10 seconds, so 5 seconds give 0.35. The first kind puts the bar at 0.7 +
// 0.0357 = 0.7357 and all seven at 0.7 + 0.25 = 0.95.
TEST_F(SplashScreenTest, TheBarSlidesToSevenTenthsOverTenSecondsAndEachKindMovesItOnToNineteenTwentieths) {
    stockHasSplashLogo();
    auto splash = open();
    EXPECT_FALSE(splash->screen()->progressBar->visible());
    announce("allStockDataLoading");
    EXPECT_TRUE(splash->screen()->progressBar->visible());
    advance(5000);
    // Time moves in frames, so the slide is compared loosely: 0.01 of the bar is about 143 ms of
    // sliding. Positions set by a kind are exact and use 1e-9.
    EXPECT_NEAR(progress(*splash), 0.35, 0.01) << "linear, halfway after five seconds";
    announce(STOCK_KINDS[1]);
    EXPECT_FALSE(splash->isAnimatingProgress()) << "the first kind ends the slide wherever it was";
    EXPECT_NEAR(progress(*splash), 0.7 + 0.25 / 7, 1e-9);
    // Together with the 5 seconds before, this passes the slide's full 10 seconds. A slide still
    // running underneath would pull the bar back to 0.7.
    advance(6000);
    EXPECT_NEAR(progress(*splash), 0.7 + 0.25 / 7, 1e-9);
    // Comparing the pointers is enough, since both come from the same array. The kind already
    // announced is left out, so that the count of 7 stands for seven different kinds.
    for (const char* kind : STOCK_KINDS)
        if (kind != STOCK_KINDS[1]) announce(kind);
    EXPECT_EQ(splash->loadedKinds(), 7);
    EXPECT_NEAR(progress(*splash), 0.95, 1e-9);
    // The asset check found the logo: later asset announcements count no more.
    announce("stockAssetsUpdated");
    EXPECT_EQ(splash->loadedKinds(), 7);
    EXPECT_EQ(shownLogo(*splash), logo.string());
}

// Two seconds beyond the slide's length: the bar has to rest at 0.7 and not run on into the part
// reserved for the kinds.
TEST_F(SplashScreenTest, WithoutAKindTheSlideEndsAtSevenTenths) {
    auto splash = open();
    announce("allStockDataLoading");
    advance(12000);
    EXPECT_NEAR(progress(*splash), 0.7, 1e-9);
    EXPECT_FALSE(splash->isAnimatingProgress());
}

// Without "allStockDataLoading" no kinds are expected, so even all seven announcements leave the
// hidden bar at 0.
TEST_F(SplashScreenTest, AStartFromTheLocalDatabaseNeverShowsTheBar) {
    auto splash = open();
    for (const char* kind : STOCK_KINDS) announce(kind);
    EXPECT_FALSE(splash->screen()->progressBar->visible());
    EXPECT_EQ(progress(*splash), 0);
    EXPECT_EQ(splash->expectedKinds(), 0);
}

// An error on display blocks the words of later phases but not the bar. One kind takes it straight
// to 0.7357, although the slide has hardly begun.
TEST_F(SplashScreenTest, AWarningBeforeTheDatabaseKeepsTheStatusLineWhileTheBarMoves) {
    auto splash = open();
    Log::w("Low disk space", "Test");
    frames(1);
    EXPECT_TRUE(splash->isErrorShowing());
    EXPECT_EQ(status(*splash), "WARN: Low disk space");
    announce("localDatabaseReady");
    announce("allStockDataLoading");
    announce("stockMaincatsUpdated");
    EXPECT_EQ(status(*splash), "WARN: Low disk space");
    EXPECT_NEAR(progress(*splash), 0.7 + 0.25 / 7, 1e-9);
    Log::e("Stock download failed", "Test");
    frames(1);
    EXPECT_EQ(status(*splash), "ERROR: Stock download failed") << "every further line replaces it";
    Log::i("an information line", "Test");
    EXPECT_EQ(status(*splash), "ERROR: Stock download failed");
}

TEST_F(SplashScreenTest, AWarningDuringTheDownloadReplacesItsStatusWordsAndStaysInTheLog) {
    // Recording is a static setting of the log, so its former value is put back at the end. The
    // test uses EXPECT only, which lets it reach that line even after a failed check.
    const bool recording = Log::isRecordingHistory();
    Log::setRecordingHistory(true);
    // Emptied first, so that a line left by an earlier test cannot satisfy the search below.
    Log::clearHistory();
    auto splash = open();
    announce("localDatabaseReady");
    announce("allStockDataLoading");
    EXPECT_EQ(status(*splash), "Loading stock data");
    Log::w("Ignoring unsupported maincat: EP Extra pages", "Test");
    frames(1);
    EXPECT_EQ(status(*splash), "WARN: Ignoring unsupported maincat: EP Extra pages");
    std::string logged;
    for (const auto& line : Log::lines()) logged += line.message + "\n";
    EXPECT_NE(logged.find("Ignoring unsupported maincat: EP Extra pages"), std::string::npos) << logged;
    Log::setRecordingHistory(recording);
}

// Checks the log's switch itself and not the status line: opening the splash turns dispatching on,
// leaving it turns it off.
TEST_F(SplashScreenTest, LogLinesReachTheStatusLineOnlyWhileTheSplashIsEnabled) {
    open();
    EXPECT_TRUE(Log::isDispatchingLogEvents());
    leave();
    EXPECT_FALSE(Log::isDispatchingLogEvents());
}

// An asset announcement that finds no logo must not end the search, so the second one still brings
// it. The cache stays untouched while the splash is open and is written on leaving.
TEST_F(SplashScreenTest, TheFirstRunShowsNoLogoUntilTheAssetsBringItAndCachesItsFileOnLeaving) {
    auto splash = open();
    EXPECT_EQ(shownLogo(*splash), "");
    EXPECT_FALSE(splash->isLogoFromCache());
    announce("stockAssetsUpdated");
    EXPECT_EQ(shownLogo(*splash), "") << "the stock has no splash logo yet";
    stockHasSplashLogo();
    announce("stockAssetsUpdated");
    EXPECT_EQ(shownLogo(*splash), logo.string());
    EXPECT_EQ(cacheEntry(), "none");
    leave();
    EXPECT_EQ(cacheEntry(), logo.string());
}

// The stock offers a different logo here, so a look at the assets would show up both in the path
// and in askedAssets.
TEST_F(SplashScreenTest, ACachedLogoShowsAtOnceAndIsNotWrittenAgain) {
    stockHasSplashLogo();
    SplashLogoCache::updateLogo(cached.string());
    auto splash = open();
    EXPECT_TRUE(splash->isLogoFromCache());
    EXPECT_EQ(shownLogo(*splash), cached.string());
    announce("stockAssetsUpdated");
    EXPECT_EQ(shownLogo(*splash), cached.string()) << "without a download the assets are not looked at";
    EXPECT_TRUE(pictures->askedAssets.empty());
    // The entry has to survive leaving even though its file no longer exists by then.
    std::filesystem::remove(cached);
    leave();
    EXPECT_EQ(cacheEntry(), cached.string());
}

// The cache may hold a file URL as well as a plain path. The view reports the native path in both
// cases.
TEST_F(SplashScreenTest, ACachedFileUrlShowsTheFileItNames) {
    SplashLogoCache::updateLogo(common::util::io::FileUtil::nativePathToUrl(cached));
    auto splash = open();
    EXPECT_TRUE(splash->isLogoFromCache());
    EXPECT_EQ(shownLogo(*splash), cached.string());
}

// The counterpart of the test above with the untouched cached logo: once "allStockDataLoading" has
// been announced, the asset kind is counted and its logo wins over the cached one.
TEST_F(SplashScreenTest, ADownloadDuringTheSplashMayReplaceTheCachedLogo) {
    stockHasSplashLogo();
    SplashLogoCache::updateLogo(cached.string());
    auto splash = open();
    announce("allStockDataLoading");
    announce("stockAssetsUpdated");
    EXPECT_EQ(shownLogo(*splash), logo.string());
    EXPECT_EQ(splash->loadedKinds(), 1);
}

// One way to spoil the cache. The name becomes the end of the test's name, so it may hold only
// letters, digits and underscores.
struct UnusableCache {
    const char* name;
    // Gets the test's storage folder, so that a case can build paths inside it. It runs after
    // SetUp and before the splash opens.
    std::function<void(const std::filesystem::path& storage)> write;
};

class UnusableLogoCache : public SplashScreenTest, public ::testing::WithParamInterface<UnusableCache> {};

// Whatever the entry holds, the splash has to open as on a first run, take the logo from the
// assets and overwrite the bad entry on leaving.
TEST_P(UnusableLogoCache, CountsAsNoLogoUntilTheAssetsBringOne) {
    GetParam().write(storage.path());
    stockHasSplashLogo();
    auto splash = open();
    EXPECT_FALSE(splash->isLogoFromCache());
    EXPECT_EQ(shownLogo(*splash), "");
    announce("stockAssetsUpdated");
    EXPECT_EQ(shownLogo(*splash), logo.string());
    leave();
    EXPECT_EQ(cacheEntry(), logo.string());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableLogoCache,
    ::testing::Values(
        UnusableCache{"DeletedFile", [](const auto& s) { SplashLogoCache::updateLogo((s / "gone.png").string()); }},
        UnusableCache{"Folder", [](const auto& s) { SplashLogoCache::updateLogo(s.string()); }},
        UnusableCache{"EmptyText", [](const auto&) { SplashLogoCache::updateLogo(std::string()); }},
        UnusableCache{"AddressOfAnotherScheme",
                      [](const auto&) { SplashLogoCache::updateLogo(std::string("https://127.0.0.1/logo.png")); }},
        UnusableCache{"NotAText",
                      [](const auto&) {
                          // Written past SplashLogoCache, whose updateLogo() is given a text or
                          // nothing in the other cases, to get a number into the entry.
                          auto store = platform::SharedObject::getLocal(SplashLogoCache::STORE_NAME);
                          store->set(SplashLogoCache::LOGO_IMAGE, 42);
                          store->flush();
                      }},
        UnusableCache{"Cleared", [](const auto&) { SplashLogoCache::updateLogo(std::nullopt); }}),
    [](const ::testing::TestParamInfo<UnusableCache>& info) { return std::string(info.param.name); });

// The default logo is an image without a local file, so image() is set while localUrl() stays
// empty. The logo the stock offers is neither shown nor cached.
TEST_F(SplashScreenTest, AGenericBuildWithoutRetailerShowsTheDefaultLogoAndCachesNothing) {
    build->needsRetailer = true;
    stockHasSplashLogo();
    auto splash = open();
    EXPECT_TRUE(splash->screen()->splashLogo->image()) << "the product's own logo";
    EXPECT_EQ(shownLogo(*splash), "");
    announce("stockAssetsUpdated");
    EXPECT_EQ(shownLogo(*splash), "");
    leave();
    EXPECT_EQ(cacheEntry(), "none");
}

// Stricter than the build without a retailer: not even a default image appears. The cache entry
// written beforehand is not shown, but it is still there after leaving.
TEST_F(SplashScreenTest, TheDataBuildRunLoadsNoLogoAndCachesNothing) {
    build->dataMode = true;
    stockHasSplashLogo();
    SplashLogoCache::updateLogo(cached.string());
    auto splash = open();
    EXPECT_EQ(shownLogo(*splash), "");
    EXPECT_FALSE(splash->screen()->splashLogo->image());
    announce("stockAssetsUpdated");
    EXPECT_EQ(shownLogo(*splash), "");
    leave();
    EXPECT_EQ(cacheEntry(), cached.string());
}

}  // namespace
}  // namespace mobile::module::splash
