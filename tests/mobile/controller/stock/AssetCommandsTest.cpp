/*
 * Checks how a list of retailer assets from the backend reaches the database, the files on disk
 * and the stock model, and how a stored list is loaded at start-up. A test sends an answer through
 * respond(), which waits for a named event, and then compares stored rows, stock list, files and
 * version. Assets are compared by a key of name, language and address, so a changed address makes
 * a new asset. In a data build the stock list is held back until the missing logos have arrived,
 * and a scripted image master lets the test end those downloads by hand.
 */
#include "mobile/controller/stock/AssetCommands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "mobile/controller/stock/build/BuildDataEvent.h"
#include "mobile/controller/stock/LocaleStockFixture.h"
#include "mobile/service/local/SplashLogoCache.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/media/ImageMasterStub.h"
#include "platform/io/SharedObject.h"

namespace d = mobile::model::domain;
namespace fs = std::filesystem;
using mobile::controller::stock::build::BuildDataEvent;
using mobile::ui::FileDownloadEvent;
using mobile::ui::FileDownloadNotifier;
using mobile::service::events::UpdateServiceResponseEvent;
using mobile::service::local::LocalPersistenceEvent;
using platform::Value;

namespace {

// Hands out one notifier per address, as the image service shares equal downloads.
struct ScriptedImageMaster : mobile::service::media::test::ImageMasterStub {
    std::map<std::string, std::shared_ptr<FileDownloadNotifier>> downloads;
    // Records each request, also those that get an existing notifier, so it can be longer than
    // `downloads`.
    std::vector<std::string> asked;
    std::shared_ptr<FileDownloadNotifier> downloadRetailerAsset(const d::RetailerAsset& asset) override {
        asked.push_back(asset.name);
        // A reference into the map, so the notifier assigned below is stored for the next request
        // with the same address. Assets without an address share the empty key.
        auto& n = downloads[asset.remoteUrl.value_or("")];
        if (!n) n = std::make_shared<FileDownloadNotifier>(asset.remoteUrl.value_or(""), "", false);
        return n;
    }
    // Ends a download for everyone listening to that address. at() throws if the address was never
    // asked for, so a call here also proves that the download was requested.
    void end(const std::string& url, bool ok) {
        downloads.at(url)->dispatchEvent(std::make_shared<FileDownloadEvent>(
            ok ? FileDownloadEvent::FILE_DOWNLOADED : FileDownloadEvent::FILE_DOWNLOAD_FAILED, url, ""));
    }
};

class AssetCommandsTest : public stock_test::LocaleStockTest {
protected:
    void SetUp() override {
        // The base has to run first, since the bus, the command map and the lists used below
        // belong to it.
        LocaleStockTest::SetUp();
        mobile::controller::stock::mapAssetCommands(commands);
        listen({LocalPersistenceEvent::LOCAL_ASSETS_UPDATED, "stockAssetsUpdated", "getAssetsFailure",
                BuildDataEvent::BUILD_DATA_LOAD_COMPLETE});
        // Keeps the error text, because `heard` holds names and could not tell which download
        // failed.
        subscriptions.push_back(bus->subscribe(BuildDataEvent::BUILD_DATA_LOAD_COMPLETE, [this](platform::Event& e) {
            buildErrors = static_cast<BuildDataEvent&>(e).errors;
        }));
    }
    static Value asset(const char* name, int language, const std::string& url) {
        return Value::object({{"name", name}, {"language_id", language}, {"url", url}});
    }
    // Clears `heard` first, so that afterwards it describes this answer alone. The awaited event
    // must be one the answer really causes: getAssetsFailure for a refused commit, or
    // localAssetsUpdated in a data build, where stockAssetsUpdated has to wait for the downloads.
    void respond(Value rows, int version, const std::string& awaited = "stockAssetsUpdated") {
        heard.clear();
        bus->dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_ASSETS_RESPONSE,
                                                                        std::move(rows), version));
        until(awaited);
    }
    // Takes the path from the resolver instead of spelling it out, so the tests look where the
    // resolver places the file. The result is dereferenced unchecked, so the address must be one
    // that resolves.
    fs::path fileOf(const std::string& url) {
        d::RetailerAsset a;
        a.remoteUrl = url;
        return *resolver->getLocalRetailerAssetFile(a);
    }
    fs::path placeFile(const std::string& url) {
        auto file = fileOf(url);
        fs::create_directories(file.parent_path());
        // The content does not matter, as the tests look just at whether the file exists.
        std::ofstream(file) << "png";
        return file;
    }
    std::vector<std::string> storedKeys() {
        std::vector<std::string> keys;
        for (const auto& a : read<d::RetailerAsset>()) keys.push_back(mobile::controller::stock::assetKey(*a));
        // Sorted so that expectations do not depend on the order in which rows are read.
        // stockKeys() is left unsorted and shows the order of the list itself.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    std::vector<std::string> stockKeys() {
        std::vector<std::string> keys;
        // A list that was never set and an empty one both give no keys. Tests that need the
        // difference look at stock->assets() directly.
        if (stock->assets())
            for (const auto& a : *stock->assets()) keys.push_back(mobile::controller::stock::assetKey(*a));
        return keys;
    }

    std::string buildErrors;
    const std::string logo = "https://cdn.test/logo.png";
    const std::string header = "https://cdn.test/header.png";
};

TEST_F(AssetCommandsTest, WithoutAKnownListEveryAssetIsNewAndItsFileIsDeleted) {
    // The file lies at the very address the answer names. With no list to compare with, it might
    // be outdated, so it is removed as well.
    const auto file = placeFile(logo);
    respond(Value::array({asset("LOGO_HEADER", 0, logo), asset("HOME_SLIDESHOW_1", 2, header)}), 3);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(storedKeys(), (std::vector<std::string>{"HOME_SLIDESHOW_1-2-" + header, "LOGO_HEADER-0-" + logo}));
    EXPECT_EQ(stockKeys(), (std::vector<std::string>{"LOGO_HEADER-0-" + logo, "HOME_SLIDESHOW_1-2-" + header}));
    EXPECT_EQ(storedVersion("RetailerAsset"), 3);
}

TEST_F(AssetCommandsTest, AnEqualListTouchesNoFileOrRowButRecordsTheVersion) {
    respond(Value::array({asset("LOGO_HEADER", 0, logo)}), 3);
    const auto rowsBefore = read<d::RetailerAsset>();
    // Placed after the first answer, which treats the asset as new and would have deleted it.
    const auto file = placeFile(logo);
    respond(Value::array({asset("LOGO_HEADER", 0, logo)}), 4);
    EXPECT_TRUE(fs::exists(file));
    const auto rowsAfter = read<d::RetailerAsset>();
    ASSERT_EQ(rowsAfter.size(), 1u);
    // The same row id shows that the row was left alone and not deleted and inserted again with
    // equal values.
    EXPECT_EQ(rowsAfter.front()->id, rowsBefore.front()->id);
    EXPECT_EQ(storedVersion("RetailerAsset"), 4);
    EXPECT_EQ(heard, (std::vector<std::string>{"stockAssetsUpdated", "localAssetsUpdated"}));
}

// The known asset's row must stay deletable after it was announced again.
TEST_F(AssetCommandsTest, AChangedAddressReplacesTheOldFileAndRowAlsoAfterAnUnchangedAnswer) {
    respond(Value::array({asset("LOGO_HEADER", 0, logo), asset("LOGO_SPLASH", 0, header)}), 1);
    // Repeats the list so that the third answer is compared with one that was announced without
    // being written again.
    respond(Value::array({asset("LOGO_HEADER", 0, logo), asset("LOGO_SPLASH", 0, header)}), 2);
    const auto oldFile = placeFile(logo);
    const auto kept = placeFile(header);
    const std::string moved = "https://cdn.test/logo-2.png";
    // A file already lying at the new address must go too, or its old content would pass for the
    // new logo.
    const auto newFile = placeFile(moved);
    respond(Value::array({asset("LOGO_HEADER", 0, moved), asset("LOGO_SPLASH", 0, header)}), 3);
    EXPECT_FALSE(fs::exists(oldFile));
    EXPECT_FALSE(fs::exists(newFile));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(storedKeys(), (std::vector<std::string>{"LOGO_HEADER-0-" + moved, "LOGO_SPLASH-0-" + header}));
}

TEST_F(AssetCommandsTest, AFailedCommitKeepsTheVersionAndTheStockModelsList) {
    respond(Value::array({asset("LOGO_HEADER", 0, logo)}), 1);
    refuseInserts("RetailerAsset");
    // This answer drops LOGO_HEADER and adds LOGO_SPLASH. The insert is refused, and the old row
    // has to be there afterwards, so the deletion must not survive on its own.
    respond(Value::array({asset("LOGO_SPLASH", 0, header)}), 2, "getAssetsFailure");
    EXPECT_EQ(heard, (std::vector<std::string>{"getAssetsFailure"}));
    EXPECT_EQ(stockKeys(), (std::vector<std::string>{"LOGO_HEADER-0-" + logo}));
    EXPECT_EQ(storedKeys(), (std::vector<std::string>{"LOGO_HEADER-0-" + logo}));
    EXPECT_EQ(versions->find("RetailerAsset")->versionNumber, 1);
}

TEST_F(AssetCommandsTest, ADataBuildInBYODModeStoresNothingAndAnnouncesAtOnce) {
    properties->dataMode = true;
    properties->byod = true;
    auto images = std::make_shared<ScriptedImageMaster>();
    injector.mapValue<mobile::ui::ImageMaster>(images);
    placeFile(logo);
    // Waits for localAssetsUpdated, since the stock list is set after the logo's download has
    // ended.
    respond(Value::array({asset("LOGO_HEADER", 0, logo)}), 5, "localAssetsUpdated");
    // The logo's file was placed beforehand, yet a download was requested: the file counted as new
    // and was deleted first.
    images->end(logo, true);
    EXPECT_TRUE(read<d::RetailerAsset>().empty());
    EXPECT_FALSE(versions->hasLocalVersion("RetailerAsset"));
    EXPECT_EQ(stockKeys(), (std::vector<std::string>{"LOGO_HEADER-0-" + logo}));
}

TEST_F(AssetCommandsTest, TheStartUpLoadNeedsAStoredVersion) {
    bus->dispatchEvent(std::make_shared<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_ASSETS_REQUESTED));
    // No event is expected, so there is none to wait for; the pending work is allowed to finish
    // instead.
    settle();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(stock->assets());
}

TEST_F(AssetCommandsTest, TheStartUpLoadReadsTheStoredList) {
    respond(Value::array({asset("LOGO_HEADER", 0, logo)}), 1);
    // Empties the model, so the list found below can have come from the database alone.
    stock->setAssets(nullptr);
    heard.clear();
    bus->dispatchEvent(std::make_shared<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_ASSETS_REQUESTED));
    until("stockAssetsUpdated");
    EXPECT_EQ(stockKeys(), (std::vector<std::string>{"LOGO_HEADER-0-" + logo}));

    // Asked for once per context; later loads come with the records.
    heard.clear();
    bus->dispatchEvent(std::make_shared<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_ASSETS_REQUESTED));
    settle();
    EXPECT_TRUE(heard.empty());
}

TEST_F(AssetCommandsTest, OutsideADataBuildAMissingSplashLogoIsForgottenAndNothingDownloaded) {
    using mobile::service::local::SplashLogoCache;
    const auto cached = placeFile(header);
    // The remembered logo is another asset's file. The splash logo's own file does not exist and
    // is not downloaded outside a data build, so the remembered path has to be cleared.
    SplashLogoCache::updateLogo(cached.string());
    respond(Value::array({asset("LOGO_SPLASH", 0, logo), asset("LOGO_HEADER", 0, header)}), 1);
    platform::SharedObject::closeAll();  // read back from the file
    EXPECT_TRUE(platform::SharedObject::getLocal(SplashLogoCache::STORE_NAME)->get(SplashLogoCache::LOGO_IMAGE).isNull());
    EXPECT_EQ(stockKeys().size(), 2u);
}

TEST_F(AssetCommandsTest, ADataBuildDownloadsMissingLogosOncePerAddressAndReportsFailures) {
    properties->dataMode = true;
    auto images = std::make_shared<ScriptedImageMaster>();
    injector.mapValue<mobile::ui::ImageMaster>(images);
    const std::string icon = "https://cdn.test/icon.png";
    // Puts the icon among the bundled assets under its local file name. It therefore does not
    // count as missing and is absent from the requests below.
    tmp.write(fs::path("app/assets/bundle/assets") / fileOf(icon).filename(), "png");
    // Files deleted as new assets, then the logos looked at.
    respond(Value::array({asset("LOGO_SPLASH", 0, logo), asset("LOGO_SPLASH", 2, logo), asset("LOGO_HEADER", 0, header),
                          asset("BRISOLAAIR_TRANSFER_ICON", 0, icon), asset("HOME_SLIDESHOW_1", 0, icon + "?x")}),
            1, "localAssetsUpdated");
    // LOGO_SPLASH is asked for once per language, but both requests share one notifier. The
    // slideshow image is not a logo and is left out, although it has no file either.
    EXPECT_EQ(images->asked, (std::vector<std::string>{"LOGO_SPLASH", "LOGO_SPLASH", "LOGO_HEADER"}));
    // Ends both splash requests at once. The header is still under way, so neither an error nor
    // the list may appear yet.
    images->end(logo, true);
    EXPECT_TRUE(buildErrors.empty());
    EXPECT_FALSE(stock->assets());
    images->end(header, false);
    EXPECT_EQ(buildErrors, "Failed to download: " + header);
    // One failed logo is enough to keep the list from being set, even though the other one
    // arrived.
    EXPECT_FALSE(stock->assets());
    images->end(header, false);  // heard once only
    EXPECT_EQ(std::count(heard.begin(), heard.end(), BuildDataEvent::BUILD_DATA_LOAD_COMPLETE), 1);
}

TEST_F(AssetCommandsTest, ADataBuildWhoseLogosAllArriveSetsTheList) {
    properties->dataMode = true;
    auto images = std::make_shared<ScriptedImageMaster>();
    injector.mapValue<mobile::ui::ImageMaster>(images);
    respond(Value::array({asset("LOGO_HEADER", 0, header), asset("LOGO_SPLASH", 0, logo)}), 1, "localAssetsUpdated");
    images->end(header, true);
    // One of two logos has arrived. The list has to wait for the last one, or the build would go
    // on with a file missing.
    EXPECT_FALSE(stock->assets());
    images->end(logo, true);
    EXPECT_EQ(stockKeys().size(), 2u);
    // Success is shown by the list being set. The completion event is not sent here, while in the
    // failing case it carries the error.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), BuildDataEvent::BUILD_DATA_LOAD_COMPLETE), 0);
}

}  // namespace
