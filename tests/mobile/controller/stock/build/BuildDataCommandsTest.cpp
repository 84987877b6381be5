/*
 * Runs the last stages of a data build against a picture server on the loopback address. A
 * validated app mode starts the picture stage, which ends in a load-complete event or hands over
 * to the kiosk stage; `FinishTest` adds the command that turns load-complete into log files, a run
 * outcome and a shutdown request. `ImageMasterTest` exercises the download service beneath the
 * picture stage on its own. Tests look at the events in `heard`, the files in the output folder
 * and the number of server requests. The log and the run outcome are static, so the fixture resets
 * them around each test.
 */
#include "mobile/controller/stock/build/BuildDataCommands.h"

#include "mobile/model/Stock.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/controller/stock/build/BuildDataEvent.h"
#include "mobile/controller/stock/build/DownloadEvents.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/service/media/ImageMasterImpl.h"
#include "mobile/service/remote/BackendTestFixture.h"
#include "mobile/util/AssetResolver.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/AlbumImageSize.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/RetailerAsset.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/DomainTables.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/local/LocalDataStore.h"
#include "mobile/service/stock/sync/SyncFixture.h"
#include "mobile/startup/RunOutcome.h"
#include "mobile/util/log/DataModeLog.h"
#include "platform/display/ImageCodec.h"
#include "platform/framework/CommandMap.h"
#include "platform/net/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "ui/view/ImageView.h"
#include "support/TurnUntil.h"

namespace {

using namespace sync_test;
using mobile::controller::startup::events::StartupEvent;
using mobile::controller::stock::build::BuildDataEvent;
using mobile::ui::FileDownloadEvent;
using mobile::ui::FileDownloadNotifier;
using mobile::ui::ImageMaster;
using mobile::service::media::ImageMasterImpl;
using mobile::controller::stock::build::StockDownloadProgressEvent;
using mobile::model::events::StockEvent;
using test_support::LoopbackHttpServer;
using test_support::ScriptedResponse;
namespace fs = std::filesystem;

// Binary mode keeps the "\r\n" line ends that the log checks rely on. A file that does not exist
// reads as empty text, so tests that care about absence ask `fs::exists` instead.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A small JPEG picture, what the picture server answers for a photo size.
const std::string& photoBytes() {
    // Encoded once and kept, so the bytes the server sends and the bytes a test expects are the
    // same string.
    static const std::string bytes = [] {
        platform::BitmapData pixels(16, 12, false, 0xFF3366AA);
        auto encoded = platform::ImageCodec::encodeJPEG(pixels, 80);
        return std::string(encoded.begin(), encoded.end());
    }();
    return bytes;
}

// The data-build run's folder and its picture server on 127.0.0.1.
class BuildDataTest : public SyncTest {
protected:
    // Lets the fixture choose the storage directory, which is where pictures, logs and keys of the
    // run are looked for.
    class OutProperties : public Properties {
    public:
        fs::path folder;
        fs::path storageDirectory() const override { return folder; }
    };

    void SetUp() override {
        SyncTest::SetUp();
        out->folder = tmp / "out";
        out->dataMode = true;
        fs::create_directories(out->folder);
        // The base fixture, the injector and the asset resolver share this one object, so a test
        // that changes `dataMode` or `allowByod` is seen by all of them.
        props = out;
        injector.mapValue<mobile::service::local::ApplicationProperties>(out);
        resolver = std::make_shared<mobile::util::AssetResolver>(out);
        // Picture addresses are built on this head: id 11 with extension jpg is requested as
        // /images/11.jpg.
        resolver->setImageUrlHead(server.url("/images/"));
        injector.mapValue(resolver);
        injector.mapValue<ImageMaster>(std::make_shared<ImageMasterImpl>(
            ImageMasterImpl::Collaborators{.resolver = resolver, .monitor = monitor, .http = &http}));
        commands.mapEvent<mobile::controller::stock::build::LoadStockImagesCommand, StartupEvent>(
            StartupEvent::APP_MODE_VALIDATED, true);
        commands.mapEvent<mobile::controller::stock::build::LoadBYODBuildDataCommand, StartupEvent>(
            StartupEvent::LOAD_BYOD_DATA_REQUESTED, true);
        // Opened after the folder exists; data_errors.txt and data_warnings.txt are written there.
        mobile::util::log::DataModeLog::init(out->folder);
        mobile::startup::RunOutcome::resetForTesting();
        // The rules are tried in order: a path containing "missing" or beginning with /images/404
        // gets a 404, photo paths get a picture, and the rest get their own path as text. A stored
        // file therefore shows which address it came from.
        server.setFallback([](const test_support::RecordedRequest& r) {
            if (r.path.find("missing") != std::string::npos || r.path.find("/images/404") == 0)
                return ScriptedResponse::text("gone", 404);
            // Photo sizes are pictures (the media provider refuses other bodies).
            if (r.path.rfind("/photos/", 0) == 0) return ScriptedResponse::text(photoBytes());
            return ScriptedResponse::text("picture " + r.path);
        });
        for (const char* type : {BuildDataEvent::LOAD_COMPLETE, StartupEvent::LOAD_BYOD_DATA_REQUESTED,
                                 StartupEvent::ALL_STOCK_IMAGES_LOADED, "shutdownRequested"})
            subs.push_back(bus->subscribe(type, [this](platform::Event& e) {
                // Error text is added to the event name after a space, so an entry with nothing
                // added means the stage ended without one.
                auto* end = dynamic_cast<BuildDataEvent*>(&e);
                heard.push_back(e.type() + (end && !end->errors.empty() ? " " + end->errors : ""));
            }));
        subs.push_back(bus->subscribe(StockDownloadProgressEvent::STOCK_DOWNLOAD_PROGRESS, [this](platform::Event& e) {
            auto& p = static_cast<StockDownloadProgressEvent&>(e);
            // Reports that carry a byte total are skipped. What stays is one entry per finished
            // picture, such as "1/5".
            if (p.currentBytesTotal == 0) progress.push_back(std::to_string(p.imagesDownloaded) + "/" + std::to_string(p.imagesTotal));
        }));
    }
    void TearDown() override {
        // The log is closed before the base fixture cleans up, and the outcome is reset so that
        // the next test does not find this run's result.
        mobile::util::log::DataModeLog::close();
        mobile::startup::RunOutcome::resetForTesting();
        SyncTest::TearDown();
    }
    // Turns the frame loop and the HTTP client until `done` holds. The result must be checked,
    // since a wait that runs out of its 30 seconds is reported only there.
    bool runUntil(const std::function<bool()>& done) {
        return test_support::turnUntil(platform::FrameLoop::main(), http, done, std::chrono::seconds(30));
    }
    // Starts the picture stage and waits for the first recorded event. It returns void because
    // ASSERT_TRUE can only be used in such a function.
    void imageStage() {
        bus->dispatchEvent(std::make_shared<StartupEvent>(StartupEvent::APP_MODE_VALIDATED));
        ASSERT_TRUE(runUntil([&] { return !heard.empty(); }));
    }
    // Category pictures lie in the "maincats" subfolder; design and language pictures lie directly
    // in this folder.
    fs::path image(const std::string& name) { return out->folder / "cache/media/stock/image" / name; }

    static std::shared_ptr<domain::Maincat> maincatWithPicture(const std::string& code, int imageId) {
        auto m = maincat(code);
        m->imageRemoteId = imageId;
        m->imageExtension = "jpg";
        return m;
    }
    // Pass a null view to get a product the picture stage reports as an error, for example "Canvas
    // 8 [id=8]".
    static std::shared_ptr<domain::Product> product(int id, std::shared_ptr<domain::DesignViewModel> view) {
        auto p = std::make_shared<domain::Product>(id);
        p->title = "Canvas " + std::to_string(id);
        if (view) p->getViews().push_back(std::move(view));
        return p;
    }

    std::shared_ptr<OutProperties> out = std::make_shared<OutProperties>();
    // The picture server speaks plain http.
    std::shared_ptr<mobile::service::remote::test::FakeMonitor> monitor = [] {
        auto m = std::make_shared<mobile::service::remote::test::FakeMonitor>();
        m->https = false;
        return m;
    }();
    std::shared_ptr<mobile::util::AssetResolver> resolver;
    LoopbackHttpServer server;
    platform::HttpClient http;
    // Uses the base fixture's bus and injector, which are constructed before the members here.
    platform::CommandMap commands{*bus, injector};
    Lines heard, progress;
};

// Picture 11 is not on disk, so in data mode it would be fetched. Zero requests shows that the
// mode alone decides.
TEST_F(BuildDataTest, OutsideTheDataModeTheStartUpGoesOnWithoutDownloads) {
    out->dataMode = false;
    stock->setMaincats(listOf<domain::Maincat>({maincatWithPicture("C", 11)}));
    imageStage();
    EXPECT_EQ(heard, Lines{"allStockImagesLoaded"});
    EXPECT_EQ(server.requestCount(), 0u);
}

// Five files are needed: 11 and 404 for the categories, 21 and 22 for the design, 31 for the
// language. Picture 21 is named twice but asked for once.
TEST_F(BuildDataTest, MissingPicturesAreDownloadedOnceEachAndFailuresAreWarnings) {
    auto view = std::make_shared<domain::DesignViewModel>(1, 21, "png");
    view->getHolders().push_back(std::make_shared<domain::DesignHolder>(22, "png"));
    view->getHolders().push_back(std::make_shared<domain::DesignHolder>(21, "png"));  // shares the background's file
    stock->setMaincats(listOf<domain::Maincat>({maincatWithPicture("C", 11), maincatWithPicture("D", 404)}));
    stock->updateProducts(listOf<domain::Product>({product(7, view), product(8, nullptr)}), "C");
    stock->updateProducts(listOf<domain::Product>({product(9, nullptr)}), "D");  // never inspected
    stock->setLanguages(listOf<domain::Language>({std::make_shared<domain::Language>("English", true, 1, "", "en", 31, "gif")}));
    imageStage();
    // The event carries no error text although a download failed and a product had no view; those
    // are reported through the two log files.
    EXPECT_EQ(heard, Lines{"buildDataLoadComplete"});
    EXPECT_EQ(readFile(image("maincats/11.jpg")), "picture /images/11.jpg");
    EXPECT_EQ(readFile(image("21.png")), "picture /images/21.png");
    EXPECT_EQ(readFile(image("22.png")), "picture /images/22.png");
    EXPECT_EQ(readFile(image("31.gif")), "picture /images/31.gif");
    EXPECT_FALSE(fs::exists(image("maincats/404.jpg")));
    EXPECT_EQ(server.requestCount(), 5u);
    // The failed picture counts as done too, otherwise the progress would stop at 4/5.
    EXPECT_EQ(progress, (Lines{"1/5", "2/5", "3/5", "4/5", "5/5"}));
    EXPECT_EQ(readFile(out->folder / "data_warnings.txt"),
              "- Failed to download image: " + server.url("/images/404.jpg") + "\r\n");
    // The whole file is compared, so this also shows that product 9 of category D, which has no
    // view either, adds no line.
    EXPECT_EQ(readFile(out->folder / "data_errors.txt"), "- Design view model doesn't exist for product Canvas 8 [id=8]\r\n");
}

// A picture that arrived but could not be written (a full disk; here a file
// stands where its folder must be) is missing from the run's output: an error.
TEST_F(BuildDataTest, APictureThatCannotBeWrittenIsAnErrorLine) {
    fs::create_directories(image(""));
    // A plain file with the folder's name makes the write fail after the download has succeeded.
    std::ofstream(image("maincats")) << "not a folder";
    stock->setMaincats(listOf<domain::Maincat>({maincatWithPicture("C", 11)}));
    imageStage();
    const std::string errors = readFile(out->folder / "data_errors.txt");
    // Searching back from position 0 tests for a prefix. The reason after the colon comes from the
    // system and is left open.
    EXPECT_EQ(errors.rfind("- Failed to write image " + image("maincats/11.jpg").string() + ": ", 0), 0u) << errors;
    // Shows that a failed write is not also logged as a failed download.
    EXPECT_FALSE(fs::exists(out->folder / "data_warnings.txt"));
}

TEST_F(BuildDataTest, PicturesAlreadyThereFinishTheStageAtOnceWithoutProgress) {
    fs::create_directories(image("maincats"));
    std::ofstream(image("maincats/11.jpg")) << "old";
    stock->setMaincats(listOf<domain::Maincat>({maincatWithPicture("C", 11)}));
    bus->dispatchEvent(std::make_shared<StartupEvent>(StartupEvent::APP_MODE_VALIDATED));
    // Checked right after the dispatch, without turning the loop: with nothing to fetch, the stage
    // ends within the event itself.
    EXPECT_EQ(heard, Lines{"buildDataLoadComplete"});
    EXPECT_TRUE(progress.empty());
    // Existence is enough. The content is not compared, so an outdated picture stays until its
    // file is removed.
    EXPECT_EQ(readFile(image("maincats/11.jpg")), "old");
}

// The picture stage has nothing to load here. Instead of ending the run, it switches the mode and
// asks for the kiosk data.
TEST_F(BuildDataTest, ARetailerAllowingTheKioskModeGetsTheKioskStage) {
    out->allowByod = true;
    imageStage();
    EXPECT_EQ(heard, Lines{"loadBYODDataRequested"});
    EXPECT_EQ(out->calls, Lines{"changeMode mode_byod_kiosk"});
}

// Each `set` call on the stock stands for an answer arriving, and the stage moves on by listening
// to the stock. No loop is turned, so every step happens inside the call that triggers it.
TEST_F(BuildDataTest, TheKioskStageFetchesAssetsStoresThenTheFirstStoresSettings) {
    Lines asked;
    using R = mobile::service::stock::UpdateServiceRequestEvent;
    for (const char* type : {R::GET_ASSETS_REQUESTED, R::GET_BYOD_STORES_REQUESTED, R::GET_GENERAL_SETTINGS_REQUESTED})
        subs.push_back(bus->subscribe(type, [&](platform::Event& e) { asked.push_back(e.type()); }));
    bus->dispatchEvent(std::make_shared<StartupEvent>(StartupEvent::LOAD_BYOD_DATA_REQUESTED));
    // An empty asset list is an acceptable answer and does not stop the stage, unlike an empty
    // store list.
    stock->setAssets(listOf<domain::RetailerAsset>());
    stock->setStores(listOf<domain::Store>({std::make_shared<domain::Store>()}));
    stock->setGeneralSettings(std::make_shared<domain::GeneralSettings>());
    EXPECT_EQ(asked, (Lines{"getAssetsRequested", "getBYODStoresRequested", "getGeneralSettingsRequested"}));
    EXPECT_EQ(heard, (Lines{"loadBYODDataRequested", "buildDataLoadComplete"}));
}

// Without a store there is none whose settings could be asked for, so the stage ends here with an
// error text instead of waiting for settings.
TEST_F(BuildDataTest, AnEmptyKioskStoreListEndsTheRunNamingTheHeadOffice) {
    bus->dispatchEvent(std::make_shared<StartupEvent>(StartupEvent::LOAD_BYOD_DATA_REQUESTED));
    stock->setAssets(listOf<domain::RetailerAsset>());
    stock->setStores(listOf<domain::Store>());
    EXPECT_EQ(heard, (Lines{"loadBYODDataRequested", "buildDataLoadComplete - Could not load any BYOD stores associated "
                                                    "to head office " +
                                                        std::to_string(out->headOfficeUserGroupId())}));
}

// Maps the finishing command, so that a load-complete event now really ends the run. The tests
// above leave it unmapped and see just the event.
class FinishTest : public BuildDataTest {
protected:
    void SetUp() override {
        BuildDataTest::SetUp();
        commands.mapEvent<mobile::controller::stock::build::FinishBuildDataLoadCommand, BuildDataEvent>(
            BuildDataEvent::LOAD_COMPLETE, true);
    }
    // Ends the run as a stage would; empty text stands for a stage that reports no error.
    void end(std::string errors) {
        bus->dispatchEvent(std::make_shared<BuildDataEvent>(BuildDataEvent::LOAD_COMPLETE, std::move(errors)));
    }
    // Gives the stock one Facebook integration, the source of the two entries in
    // remote.properties.
    void facebook(std::string id, std::string token) {
        auto config = std::make_shared<domain::SocialIntegrationConfig>();
        config->sourceId = "facebook";
        config->clientId = std::move(id);
        config->clientToken = std::move(token);
        stock->setSocialIntegrations(listOf<domain::SocialIntegrationConfig>({config}));
    }
};

TEST_F(FinishTest, TheErrorTextIsWrittenAsOneLineAndTheRunFails) {
    end("- Failed to download languages data\r\n");
    // The log adds its own line end to text that already has one, hence the doubled "\r\n". The
    // outcome below keeps the text as it was given.
    EXPECT_EQ(readFile(out->folder / "data_errors.txt"), "- Failed to download languages data\r\n\r\n");
    EXPECT_EQ(heard.back(), "shutdownRequested");
    EXPECT_EQ(mobile::startup::RunOutcome::errors(), "- Failed to download languages data\r\n");
    end("- later");  // only the first end counts
    EXPECT_EQ(readFile(out->folder / "data_errors.txt"), "- Failed to download languages data\r\n\r\n");
}

// The stage reports nothing, but a line logged earlier is enough to fail the run. The outcome then
// points to the log file instead of repeating the line.
TEST_F(FinishTest, AnErrorLineOfTheRunFailsItEvenWithoutAnEndText) {
    mobile::util::log::DataModeLog::error("- Design view model doesn't exist for product X [id=1]");
    end("");
    ASSERT_TRUE(mobile::startup::RunOutcome::hasFinished());
    EXPECT_EQ(mobile::startup::RunOutcome::errors(), "errors were written to data_errors.txt");
}

// A full disk late in the run: the warnings file (here /dev/full) takes no line.
TEST_F(FinishTest, ALogLineThatCannotBeWrittenFailsTheRun) {
    // On Linux, /dev/full can be opened but refuses every write with "No space left on device", so
    // the error appears at writing and not at opening the log.
    fs::create_symlink("/dev/full", out->folder / "data_warnings.txt");
    mobile::util::log::DataModeLog::warning("- Failed to download image: x");
    end("");
    ASSERT_TRUE(mobile::startup::RunOutcome::hasFinished());
    EXPECT_EQ(mobile::startup::RunOutcome::errors(), "data_warnings.txt could not be written: No space left on device");
}

// The database's last write (its log copied into the file) failed.
TEST_F(FinishTest, ADatabaseThatCannotBeWrittenWholeFailsTheRun) {
    // A store whose final close reports a full disk, so the failure needs no disk that is really
    // full.
    class FullDisk : public mobile::service::local::LocalDataStore {
    public:
        using LocalDataStore::LocalDataStore;
        bool closeWhole(std::string& error) override {
            error = "database or disk is full (code 13) in: checkpoint";
            return false;
        }
    };
    // Mapped under the interface, in place of a store mapped there earlier, and given its own
    // files in the output folder.
    injector.mapValue<mobile::service::local::LocalPersistence>(std::make_shared<FullDisk>(
        mobile::service::local::LocalDataStore::Files{out->folder / "db", out->folder / "seed"},
        mobile::model::domain::allTables(), out, nullptr));
    end("");
    // The store's reason is logged as an error line, so the outcome is the same general text as
    // for other logged errors.
    EXPECT_EQ(readFile(out->folder / "data_errors.txt"),
              "- The database could not be written whole: database or disk is full (code 13) in: checkpoint\r\n");
    EXPECT_EQ(mobile::startup::RunOutcome::errors(), "errors were written to data_errors.txt");
}

TEST_F(FinishTest, ACleanRunSucceedsAndWritesTheFacebookKeysExactly) {
    facebook("1234", "tok");
    end("");
    EXPECT_EQ(mobile::startup::RunOutcome::errors(), "");
    // Checked along with the empty error text, which means success only for a run that has
    // finished.
    EXPECT_TRUE(mobile::startup::RunOutcome::hasFinished());
    EXPECT_FALSE(fs::exists(out->folder / "data_errors.txt"));
    // The line ends here are plain "\n", unlike the "\r\n" of the log files.
    EXPECT_EQ(readFile(out->folder / "remote.properties"), "FACEBOOK_APP_ID=1234\nFACEBOOK_CLIENT_TOKEN=tok\n");
}

// An id of spaces counts as none. The file is then neither emptied nor rewritten, and the token
// alone is not enough to write one.
TEST_F(FinishTest, ABlankFacebookClientIdLeavesAnOlderKeysFileAlone) {
    std::ofstream(out->folder / "remote.properties") << "older";
    facebook("  ", "tok");
    end("");
    EXPECT_EQ(readFile(out->folder / "remote.properties"), "older");
}

// Calls the image master directly; the picture stage's commands are mapped but never started.
class ImageMasterTest : public BuildDataTest {};

// Both calls name the same picture, so they get the same notifier even though their second
// arguments differ, and the server is asked once.
TEST_F(ImageMasterTest, AnEqualDownloadIsSharedAndAFailureNamesItsReason) {
    auto master = injector.get<ImageMaster>();
    auto item = maincatWithPicture("C", 404);
    auto first = master->downloadStockMedia(*item, false);
    auto second = master->downloadStockMedia(*item, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    std::optional<std::string> error;
    bool ended = false;
    auto sub = first->subscribe(FileDownloadEvent::FILE_DOWNLOAD_FAILED, [&](platform::Event& e) {
        error = static_cast<FileDownloadEvent&>(e).error;
        ended = true;
    });
    ASSERT_TRUE(runUntil([&] { return ended; }));
    // The server's 404 reaches the listener as this general text, without the status code.
    EXPECT_EQ(error, "I/O network error");
    EXPECT_EQ(server.requestCount(), 1u);
    // Ended downloads are not shared any more.
    EXPECT_NE(master->downloadStockMedia(*item, false), first);
}

TEST_F(ImageMasterTest, ARetailerAssetIsWrittenToItsCachedFile) {
    domain::RetailerAsset asset;
    asset.name = "logo_splash";
    asset.remoteUrl = server.url("/assets/logo.png");
    auto notifier = injector.get<ImageMaster>()->downloadRetailerAsset(asset);
    ASSERT_NE(notifier, nullptr);
    bool done = false;
    auto sub = notifier->subscribe(FileDownloadEvent::FILE_DOWNLOADED, [&](platform::Event&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(readFile(*resolver->getLocalRetailerAssetFile(asset)), "picture /assets/logo.png");
    // Without a remote address there is nothing to fetch, and the caller gets null in place of a
    // notifier.
    asset.remoteUrl.reset();
    EXPECT_EQ(injector.get<ImageMaster>()->downloadRetailerAsset(asset), nullptr);
}

// The source is handed out before the file exists and gains its address when the download ends.
// Views can therefore hold it from the start.
TEST_F(ImageMasterTest, APhotoSourceDeliversItsVariantOnceDownloadedAndThenFromTheFile) {
    auto photo = std::make_shared<domain::AlbumImage>();
    photo->mediaSource = domain::AlbumImage::SOURCE_ONLINE;
    photo->setRemoteId(5);
    photo->setSizes({std::make_shared<domain::AlbumImageSize>(server.url("/photos/5/small"), 100, 80, true, "small")});
    auto master = injector.get<ImageMaster>();
    // A null photo gives the shared error source and not null. The pointer type is spelled out to
    // pick the photo version of `getSource`.
    EXPECT_EQ(master->getSource(std::shared_ptr<const domain::AlbumImage>()), ui::view::ImageSource::ErrorSource());
    auto pending = master->getSource(photo);
    ASSERT_NE(pending, nullptr);
    EXPECT_FALSE(pending->hasUrl());
    ASSERT_TRUE(runUntil([&] { return pending->hasUrl(); }));
    // The address is the local file's path, which is why it can be read directly.
    EXPECT_EQ(readFile(*pending->url()), photoBytes());
    auto again = master->getSource(photo);
    EXPECT_EQ(again->url(), pending->url());
    // Still one: the second source was answered from the file on disk.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ImageMasterTest, AQueuedDownloadCanBeWithdrawnAndARunningOneGoesOn) {
    auto master = injector.get<ImageMaster>();
    std::vector<domain::RetailerAsset> assets(4);
    std::vector<std::shared_ptr<FileDownloadNotifier>> notifiers;
    for (int i = 0; i < 4; ++i) {  // three run at once, the fourth waits
        assets[i].name = "HOME_SLIDESHOW_" + std::to_string(i);
        assets[i].remoteUrl = server.url("/assets/slide" + std::to_string(i) + ".jpg");
        notifiers.push_back(master->downloadRetailerAsset(assets[i]));
    }
    master->cancelQueued(notifiers[3]);
    master->cancelQueued(notifiers[0]);  // already running: goes on
    // A null notifier is accepted and changes nothing.
    master->cancelQueued(std::shared_ptr<FileDownloadNotifier>());
    // Asked again, the withdrawn one is a new download, queued last.
    auto again = master->downloadRetailerAsset(assets[3]);
    ASSERT_NE(again, notifiers[3]);
    notifiers.push_back(again);
    std::vector<int> ended(notifiers.size(), 0);
    std::vector<platform::Subscription> subs;
    for (size_t i = 0; i < notifiers.size(); ++i)
        for (const char* type : {FileDownloadEvent::FILE_DOWNLOADED, FileDownloadEvent::FILE_DOWNLOAD_FAILED})
            subs.push_back(notifiers[i]->subscribe(type, [&ended, i](platform::Event&) { ++ended[i]; }));
    // Index 3 is left out because a withdrawn download reports neither success nor failure;
    // waiting for it would run into the time limit. Index 4 is its replacement.
    ASSERT_TRUE(runUntil([&] { return ended[0] + ended[1] + ended[2] + ended[4] == 4; }));
    EXPECT_EQ(ended, (std::vector<int>{1, 1, 1, 0, 1}));
    // Four addresses, four requests: the withdrawn download never reached the server, and its
    // address was fetched once by the later one.
    EXPECT_EQ(server.requestCount(), 4u);
}

// Assets and categories follow the same pattern: a source without an address while the download
// runs, then the path of the local file.
TEST_F(ImageMasterTest, AnAssetOrCategorySourceIsItsLocalFileOrADownloadThatDeliversIt) {
    domain::RetailerAsset asset;
    asset.name = "LOGO_HEADER";
    asset.remoteUrl = server.url("/assets/header.png");
    auto master = injector.get<ImageMaster>();
    auto pending = master->getSource(asset);
    ASSERT_NE(pending, nullptr);
    EXPECT_FALSE(pending->hasUrl());
    ASSERT_TRUE(runUntil([&] { return pending->hasUrl(); }));
    EXPECT_EQ(*pending->url(), resolver->getLocalRetailerAssetFile(asset)->string());
    EXPECT_EQ(master->getSource(asset)->url(), pending->url()) << "the file is there now";

    auto category = maincatWithPicture("D", 7);
    auto tile = master->getSource(*category);
    ASSERT_TRUE(runUntil([&] { return tile->hasUrl(); }));
    EXPECT_EQ(readFile(*tile->url()), "picture /images/7.jpg");
    // One for the header and one for the category tile; asking for the header again cost no
    // request.
    EXPECT_EQ(server.requestCount(), 2u);

    asset.remoteUrl.reset();
    EXPECT_EQ(master->getSource(asset), nullptr) << "an asset without an address names no file";
}

// The word "missing" in the address makes the server answer 404. The view learns of the failure
// through its source, which itself never gets an address.
TEST_F(ImageMasterTest, AFailedDownloadGivesTheViewsTheErrorGraphic) {
    domain::RetailerAsset asset;
    asset.name = "LOGO_HEADER";
    asset.remoteUrl = server.url("/assets/missing.png");
    auto source = injector.get<ImageMaster>()->getSource(asset);
    auto view = std::make_shared<ui::view::ImageView>();
    view->loadSource(source);
    ASSERT_TRUE(runUntil([&] { return view->hasErrorContent(); }));
    EXPECT_FALSE(source->hasUrl());
}

TEST_F(ImageMasterTest, AnAssetByNameIsTheStocksAssetOfTheCurrentLanguage) {
    auto named = [&](const char* name, int language, const char* path) {
        auto a = std::make_shared<domain::RetailerAsset>();
        a->name = name;
        a->languageId = language;
        a->remoteUrl = server.url(path);
        return a;
    };
    // Two names, so that finding the splash picture shows the name was matched and not just the
    // first asset taken.
    stock->setAssets(listOf<domain::RetailerAsset>(
        {named("LOGO_HEADER", 0, "/assets/any.png"), named("LOGO_SPLASH", 0, "/assets/splash.png")}));
    // Built directly because this lookup needs the stock, which the fixture's own image master is
    // not given.
    ImageMasterImpl master(resolver, http, nullptr, nullptr, stock);
    auto source = master.getAssetSource("LOGO_SPLASH");
    // The null check turns an asset that was not found into a failed wait instead of a crash.
    ASSERT_TRUE(runUntil([&] { return source && source->hasUrl(); }));
    EXPECT_EQ(readFile(*source->url()), "picture /assets/splash.png");
    EXPECT_EQ(master.getAssetSource("BRISOLAAIR_TRANSFER_ICON"), nullptr) << "the stock has no such asset";
    EXPECT_EQ(ImageMasterImpl(resolver, http).getAssetSource("LOGO_SPLASH"), nullptr) << "no stock, no assets";
}

TEST_F(ImageMasterTest, AnItemWithoutAnImageIdHasNoDownload) {
    EXPECT_EQ(injector.get<ImageMaster>()->downloadStockMedia(*maincat("C"), false), nullptr);
}

}  // namespace
