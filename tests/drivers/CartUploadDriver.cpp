// The cart's upload path in a process of its own, for the tests that kill it:
// the real cart module, upload queue commands and upload service over a real
// local database in the folder it is given, sending device photos of an
// emulated phone to the demo backend.
//
//   cart_upload_driver prepare FOLDER BASE_URL CA_FILE PHOTOS ITEMS
//     makes a demo customer (FOLDER/account.txt), PHOTOS device photos and a
//     stored cart of ITEMS items, item i using photos i and i + 1 (so
//     neighbours share one; ITEMS + 1 photos are all in the cart), then ends.
//   cart_upload_driver upload FOLDER BASE_URL CA_FILE
//     restores the stored cart, which queues its photos without a server copy
//     on the "order" queue; writes "uploaded LOCAL_ID REMOTE_ID" to
//     FOLDER/progress for each photo sent and "done" once the queue is empty
//     and the database has written everything, then ends.
//   cart_upload_driver set-up FOLDER BASE_URL CA_FILE
//     pauses the "online" queue by hand, then sets up account uploads of every
//     stored photo into the customer's album: writes "setting up" before the
//     request and "set up N" once the N uploads wait on the paused queue and
//     their records are written, then waits to be killed.
//   cart_upload_driver resume FOLDER BASE_URL CA_FILE
//     loads the pending uploads as the start-up does; writes "queued N paused"
//     or "queued N running" as the "online" queue takes them, resumes it
//     ("resumed" once the preference is written), then writes the "uploaded"
//     lines and "done" as above.
// Exit status 0 on success, 1 with a line on stderr otherwise.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/util/io/FileUtil.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/ExtensionConfig.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/net/FTPClient.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/UploadSettings.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/DomainTables.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/controller/navDef/events/OrderingFlowEvents.h"
#include "mobile/model/domain/PendingUpload.h"
#include "mobile/model/transient/AlbumSource.h"
#include "mobile/model/transient/TransientUploadData.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/cart/DoCartMappingCommand.h"
#include "mobile/module/upload/DoUploadMappingCommand.h"
#include "mobile/service/local/DomainRecordRelations.h"
#include "mobile/service/local/LocalDataStore.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/media/MediaServices.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/media/upload/ImageUploadServiceImpl.h"
#include "mobile/service/media/upload/ImageUploadUrlProvider.h"
#include "mobile/service/remote/Server.h"
#include "mobile/module/upload/OnlineAlbumSources.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/ImageCodec.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "platform/native/NativeRuntime.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"
#include "platform/net/HttpClient.h"
#include "platform/net/amf/AmfEnvelope.h"
#include "platform/net/amf/ClassAliasRegistry.h"
#include "support/TurnUntil.h"
#include "util/concurrency/AsyncTaskExecutor.h"
#include "util/system/Platform.h"

namespace {

namespace fs = std::filesystem;
namespace domain = mobile::model::domain;
using mobile::service::local::Records;
using platform::Value;

// These two tie the stored cart to the stock: the project XML written by prepare names them, and
// makeStock() builds the matching category and product in the later process. projectOf() spells
// the "K" out itself, so a change here must be made there too.
constexpr const char* MAINCAT = "K";
constexpr int32_t PRODUCT = 11;

// _Exit ends the process without running destructors or exit handlers. That matters because
// ~Composition turns the loop until the database is idle, which could hang, or fail again, after a
// timeout.
[[noreturn]] void fail(const std::string& why) {
    std::cerr << "cart_upload_driver: " << why << std::endl;
    std::_Exit(1);
}

// Turns the loop until `done`; the bound only turns a hang into a failure.
void turnUntil(const std::function<bool()>& done, platform::HttpClient* http = nullptr) {
    // A client passed in is polled before each turn of the loop, which newCustomer() needs for its
    // own client. The other callers turn the frame loop alone.
    const bool held = test_support::stepUntil(done, [http] {
        if (http) http->waitAndPoll(2);
        platform::FrameLoop::main().turn(false);
    });
    if (!held) fail("timed out");
}

// A line to the progress file, on disk before the next one is made.
void progress(const fs::path& folder, const std::string& line) {
    // Opened for appending and closed again for each line, so lines of an earlier, killed run stay
    // and a resumed run adds to them. After the flush the system holds the line, and a kill of
    // this process no longer loses it. The check below it covers a failed open as well as a failed
    // write.
    std::ofstream out(folder / "progress", std::ios::app);
    out << line << '\n';
    out.flush();
    if (!out) fail("cannot write the progress file");
}

// Where the backend is and which CA file vouches for it. The paths are appended to base beginning
// with "/", so base must not end with one.
struct Backend {
    std::string base;  // "https://127.0.0.1:PORT/quenlowPHP/latest"
    std::string caFile;
};

// The demo retailer's addresses under the version given.
struct DemoServer : mobile::service::remote::Server {
    // Must be set before an address is asked for; while it is empty, the methods return bare paths
    // without a host.
    std::string base;
    std::string remotingUrl() const override { return base + "/amfphp_19/gateway.php"; }
    std::string RESTfulUrl() const override { return base + "/web/app.php"; }
    std::string mediaUploadUrl() const override { return base + "/image_utils/save_image.php"; }
};

// The local database and the session models, as the application composes them.
class Composition {
public:
    // Opens the database before anything is mapped, waiting in turn for createStorage and
    // initialise, whose results arrive through callbacks. When the constructor returns, the store
    // is ready for records and the injector can hand out the models.
    explicit Composition(const fs::path& folder) : folder_(folder) {
        // A static setting shared by the whole process, which the destructor takes back. The key
        // lies in the folder, so a later run reads credentials with the same one.
        domain::StoredCredential::setKeyFile(folder / "credentials.key");
        // The database file lies in the run's folder as well: what prepare stores, and what a
        // killed run had written, is what the next process opens.
        store = std::make_shared<mobile::service::local::LocalDataStore>(
            mobile::service::local::LocalDataStore::Files{folder / "brisola_database_cache.db", folder / "seed.db"},
            domain::allTables(), nullptr, std::make_shared<mobile::service::local::DomainRecordRelations>());
        bool opened = false, ready = false;
        store->createStorage([&](bool) { opened = true; });
        turnUntil([&] { return opened; });
        store->initialise([&] { ready = true; });
        turnUntil([&] { return ready; });
        injector.mapValue(bus);
        cart_test::mapCartServices(injector);
        injector.mapValue<mobile::service::local::LocalPersistence>(store);
        injector.mapValue<mobile::service::local::RawDataManipulator>(store);
        injector.mapValue<mobile::service::local::ApplicationProperties>(properties);
        injector.mapValue<mobile::model::ConnectionStatus>(std::make_shared<account_test::AlwaysConnected>());
        injector.mapSingleton<mobile::model::Stock>();
        injector.mapSingleton<mobile::model::Account>();
        injector.mapSingleton<mobile::model::GuestAccount>();
        injector.mapSingleton<mobile::model::ShoppingCart>();
        // Fetched last, when the store, the properties and the connection status it may be given
        // are mapped.
        account = injector.get<mobile::model::Account>();
    }
    ~Composition() {
        // Lets queued writes reach the database before the store is destroyed, so a run that
        // returns normally loses none of them.
        settle();
        domain::StoredCredential::setKeyFile(std::nullopt);
    }

    // Until the database has no transaction waiting and no file work is pending.
    void settle() {
        // Both conditions must hold in the same check: no file operation pending and no
        // transaction waiting. A store without a mapper counts as having nothing waiting.
        turnUntil([this] {
            return common::util::io::FileUtil::pendingOperations() == 0 &&
                   (!store->mapper() || store->mapper()->waitingTransactions() == 0);
        });
    }
    template <class R>
    std::vector<std::shared_ptr<R>> stored() {
        // The optional tells "no answer yet" from an empty table: a table without rows still sets
        // it and gives an empty vector. Waiting turns the frame loop, so other callbacks may run
        // before this returns.
        std::optional<Records> out;
        store->retrieveRecords(R::table(), [&](Records rs) { out = std::move(rs); });
        turnUntil([&] { return out.has_value(); });
        std::vector<std::shared_ptr<R>> typed;
        // The cast is unchecked and relies on R::table() yielding records of type R.
        for (const auto& r : *out) typed.push_back(std::static_pointer_cast<R>(r));
        return typed;
    }

    const fs::path folder_;
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    // Holds references to the bus and the injector, so it must stay declared after both: members
    // are built in declaration order and destroyed in reverse.
    platform::CommandMap commands{*bus, injector};
    std::shared_ptr<mobile::service::local::LocalDataStore> store;
    std::shared_ptr<account_test::ModeProperties> properties = std::make_shared<account_test::ModeProperties>();
    std::shared_ptr<mobile::model::Account> account;
};

// A new demo customer: its remote id and session.
std::pair<int32_t, std::string> newCustomer(const Backend& backend) {
    // No Composition exists yet at this point, so the call is made with a client of its own, and
    // turnUntil() has to be handed that client for the response to arrive.
    platform::HttpClient http;
    http.setCaFile(backend.caFile);
    platform::AmfEnvelope envelope;
    // The process id in the e-mail address keeps customers of different prepare runs on one
    // backend apart.
    envelope.messages.push_back(
        {"com.corvane.quenlow.MobileService.addCustomerRecord", "/1",
         Value(Value::Array{4711, 1,
                            Value::object({{"EMAIL", "kill-" + std::to_string(::getpid()) + "@demo.invalid"},
                                           {"PASS_WORD", "Pw-12345"}}),
                            "MobileAndroid", "2.3.0"})});
    const auto bytes = platform::encodeAmfEnvelope(envelope);
    platform::HttpRequest request("POST", backend.base + "/amfphp_19/gateway.php");
    request.body.assign(bytes.begin(), bytes.end());
    std::optional<platform::HttpResponse> response;
    http.send(std::move(request), [&](const platform::HttpResponse& r) { response = r; });
    turnUntil([&] { return response.has_value(); }, &http);
    platform::ClassAliasRegistry plain;
    const auto& body = response->body;
    // The span looks into the response's body without copying it, so the response must outlive the
    // decoding.
    auto answer = platform::decodeAmfEnvelope(
        std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), plain);
    if (answer.messages.empty()) fail("no answer to the customer's creation");
    const Value& customer = answer.messages.front().body["customer"];
    const auto id = static_cast<int32_t>(customer["id"].toInt64());
    // An id of 0 or less is taken as a refusal, and the body is printed because it holds the
    // reason.
    if (id <= 0) fail("the customer was not made: " + answer.messages.front().body.toJsonText());
    return {id, customer["session_id"].toString()};
}

// The project XML of a stored item of "K" using the two photos.
std::string projectOf(int64_t a, int64_t b) {
    // Each photo is named twice, in the list of items and as a holder on the page: projectOf(3, 4)
    // gives the items 3 and 4 and the holders 3 and 4. The ids are those of the local database,
    // since the photos are not on the server yet.
    std::string xml = "<project maincat=\"K\"><description><items>";
    for (auto id : {a, b}) xml += "<item><local_image_id>" + std::to_string(id) + "</local_image_id></item>";
    xml += "</items><template><moduleType><value><prodId>" + std::to_string(PRODUCT) +
           "</prodId><description_1>Photo print</description_1></value></moduleType></template></description>"
           "<module><page>";
    for (auto id : {a, b})
        xml += "<holder><data><local_image_id>" + std::to_string(id) + "</local_image_id></data></holder>";
    return xml + "</page></module></project>";
}

// Fills the folder for the later runs. The order matters: the backend's customer id goes into the
// local customer record, and the cart items need the local ids of the customer and the photos, so
// those records are written and settled before the items are made.
int prepare(const fs::path& folder, const Backend& backend, int photoCount, int itemCount) {
    const auto [remoteId, session] = newCustomer(backend);
    {
        // The block closes the file, so it is complete before the database work starts. run()
        // reads the two fields back split at the space.
        std::ofstream out(folder / "account.txt");
        out << remoteId << ' ' << session << '\n';
    }
    Composition app(folder);
    auto customer = std::make_shared<domain::Customer>(remoteId, "kill@demo.invalid", "F", "L");
    app.store->createRecord(customer);
    app.settle();
    std::vector<std::shared_ptr<domain::AlbumImage>> photos;
    for (int i = 0; i < photoCount; ++i) {
        const auto file = folder / "photos" / "Camera" / ("IMG_" + std::to_string(1000 + i) + ".jpg");
        fs::create_directories(file.parent_path());
        // The colour moves with the index, so the photos differ in content: photo 0 is 0xFF103050
        // and photo 1 is 0xFF113253.
        platform::BitmapData pixels(1200, 900, false, 0xFF103050u + static_cast<uint32_t>(i * 0x010203));
        if (!platform::ImageCodec::writeJPEG(pixels, file.string(), 92)) fail("cannot write " + file.string());
        auto photo = std::make_shared<domain::AlbumImage>(0);
        // A photo of the phone is known by its file path. The file lies under "photos", the folder
        // run() gives the emulated phone.
        photo->mediaSource = "device";
        photo->nativeUrl = file.string();
        photo->width = 1200;
        photo->height = 900;
        photos.push_back(photo);
    }
    app.store->createRecords(Records(photos.begin(), photos.end()));
    // The photos' ids are read just below for the project XML, so their records must be written by
    // then.
    app.settle();
    Records items;
    for (int i = 0; i < itemCount; ++i) {
        // The index wraps round: with 4 photos, items 0 to 2 use 0-1, 1-2 and 2-3; with 3 photos,
        // item 2 uses 2 and 0. Items therefore need at least one photo.
        const auto at = [&](int n) { return photos[static_cast<std::size_t>(n % photoCount)]->id; };
        items.push_back(std::make_shared<domain::SavedCartItem>(static_cast<int32_t>(customer->id), 1,
                                                                "item-" + std::to_string(i), projectOf(at(i), at(i + 1)),
                                                                MAINCAT, "1.0", "1.0", 1000, 1000));
    }
    app.store->createRecords(items);
    app.settle();
    return 0;
}

// The stock of "K" with its one product priced, as the start-up leaves it.
void makeStock(mobile::model::Stock& stock) {
    // Built in memory on each run, not read from the database. The code and the product id match
    // the stored project XML, so a restored cart item finds its product and price.
    auto maincat = std::make_shared<domain::Maincat>();
    maincat->code = MAINCAT;
    stock.setMaincats(std::make_shared<std::vector<std::shared_ptr<domain::Maincat>>>(
        std::vector<std::shared_ptr<domain::Maincat>>{maincat}));
    stock.setProductPaperTypes(std::make_shared<std::vector<domain::PaperTypePtr>>());
    auto product = std::make_shared<domain::Product>(PRODUCT);
    product->maincatCode = MAINCAT;
    product->title = "Photo print";
    product->flagPopulated();
    stock.updateProducts(std::make_shared<std::vector<domain::ProductPtr>>(std::vector<domain::ProductPtr>{product}),
                         MAINCAT);
    stock.updatePriceBreaks(std::make_shared<std::vector<domain::ProductPriceBreakPtr>>(
                                std::vector<domain::ProductPriceBreakPtr>{
                                    std::make_shared<domain::ProductPriceBreak>(5.0, 1, PRODUCT)}),
                            MAINCAT);
    stock.setGeneralSettings(std::make_shared<domain::GeneralSettings>());
    // Called last, when the categories, products, prices and settings are in place.
    stock.setComplete();
}

// The real upload service, sending through the emulated phone to the demo's upload script.
std::shared_ptr<mobile::service::media::ImageUploadServiceImpl> uploadService(
    Composition& app, const Backend& backend, const std::shared_ptr<mobile::ane::ImageAssistant>& assistant) {
    // Shared because the address provider's factory below captures it and uses it after this
    // function has returned.
    auto server = std::make_shared<DemoServer>();
    server->base = backend.base;
    mobile::service::media::ImageUploadServiceImpl::Collaborators c;
    c.bus = app.bus;
    c.customer = app.account;
    c.guest = app.injector.get<mobile::model::GuestAccount>();
    // Makes a new album on each call, so callers do not share one.
    c.tempAlbum = [] { return std::make_shared<domain::Album>(0, "local_tmp"); };
    // The network counts as reachable throughout, so no upload is held back for lack of a
    // connection.
    c.monitor = mobile::service::media::alwaysReachable();
    c.setting = [](const std::string&) { return std::optional<std::string>(); };
    c.imageStorageType = [] { return std::string(); };  // the upload script, not signed addresses
    c.kioskOrderId = [] { return 0; };
    c.isBYOD = [] { return false; };
    c.isIOS = [] { return false; };
    c.imageAssistant = [assistant] { return assistant; };
    // A factory, not an instance: each call gives a new uploader, which sends through the emulated
    // phone's runtime.
    c.makeNativeUploader = [] { return std::make_shared<mobile::ane::net::ImageUploader>(); };
    c.makeAddressProvider = [server, properties = app.properties] {
        return std::make_unique<mobile::service::media::ImageUploadUrlProvider>(nullptr, server, properties);
    };
    return std::make_shared<mobile::service::media::ImageUploadServiceImpl>(std::move(c));
}

// The upload service's calls for the "online" queue noted on their way: whether
// the queue was last told to run or to wait.
class WatchedUploads : public mobile::service::media::ImageUploadService {
public:
    explicit WatchedUploads(std::shared_ptr<ImageUploadService> real) : real_(std::move(real)) {}
    // Empty until a queue, pause or resume call for the online queue passes through. That lets
    // run() tell "not told yet" from "told to wait".
    std::optional<bool> onlineRunning;
    // The size of the last batch, not a running total: a batch of 3 followed by one of 2 leaves 2.
    std::size_t onlineQueued = 0;

    bool isBackgroundUploadSupported() const override { return real_->isBackgroundUploadSupported(); }
    void createUploadQueue(const std::string& n, bool a, bool b, bool c, bool d) override {
        real_->createUploadQueue(n, a, b, c, d);
    }
    std::optional<std::vector<ImageUploadPtr>> getUploadQueue(const std::string& n) const override {
        return real_->getUploadQueue(n);
    }
    void queueImageUploads(const std::string& n, std::vector<ImageUploadPtr> u, bool start) override {
        if (n == mobile::service::media::UploadQueueName::ONLINE) {
            onlineRunning = start;
            // Noted before the list is moved on to the real service; afterwards its size would say
            // nothing.
            onlineQueued = u.size();
        }
        real_->queueImageUploads(n, std::move(u), start);
    }
    void cancelUpload(const std::string& n, const ImageUploadPtr& u) override { real_->cancelUpload(n, u); }
    void cancelQueueUploads(const std::string& n) override { real_->cancelQueueUploads(n); }
    void pauseUploading(const std::string& n) override {
        if (n == mobile::service::media::UploadQueueName::ONLINE) onlineRunning = false;
        real_->pauseUploading(n);
    }
    void resumeUploading(const std::string& n) override {
        if (n == mobile::service::media::UploadQueueName::ONLINE) onlineRunning = true;
        real_->resumeUploading(n);
    }
    bool queueHasFailedUploads(const std::string& n) override { return real_->queueHasFailedUploads(n); }
    void continueProcessingUploads() override { real_->continueProcessingUploads(); }
    void resetQueue(const std::string& n) override { real_->resetQueue(n); }
    void scheduleQueueReset(const std::string& n, double d) override { real_->scheduleQueueReset(n, d); }
    void pauseScheduledQueueReset(const std::string& n) override { real_->pauseScheduledQueueReset(n); }
    void resumeScheduledQueueReset(const std::string& n) override { real_->resumeScheduledQueueReset(n); }
    void cancelScheduledQueueReset(const std::string& n) override { real_->cancelScheduledQueueReset(n); }
    void clearUploads() override { real_->clearUploads(); }

private:
    std::shared_ptr<ImageUploadService> real_;
};

using upload_test::OnlineAlbums;
using upload_test::Sources;

// One run of the upload path: the emulated phone, the composition with the
// customer logged in, the cart, account and upload modules mapped.
int run(const fs::path& folder, const Backend& backend, const std::string& mode) {
    int32_t remoteId = 0;
    std::string session;
    {
        std::ifstream in(folder / "account.txt");
        // Both fields must be there. Reading stops at blanks, so the session has to be a single
        // word.
        if (!(in >> remoteId >> session)) fail("no account.txt: run prepare first");
    }
    ::util::system::Platform::simulatePlatform(::util::system::Platform::ANDROID);
    // The photo folder is the one prepare wrote to, and the CA file lets the phone's own uploader
    // accept the backend's certificate.
    platform::EmulatedDeviceOptions device;
    device.platform = "Android";
    device.photoFolder = (folder / "photos").string();
    device.uploadCaFile = backend.caFile;
    auto runtime = std::make_shared<platform::EmulatedDeviceRuntime>(device);
    // Must be in place before the extension is initialised, and it outlasts the block below, so
    // the composition can still finish its work on the emulated phone while it is torn down.
    platform::ScopedNativeRuntime scope(runtime);
    mobile::ane::CorvaneExtension::init(mobile::ane::ExtensionConfig{});
    auto assistant = std::make_shared<mobile::ane::ImageAssistant>();
    {
        using mobile::controller::navDef::events::UploadQueueRequestEvent;
        using mobile::service::media::ImageUploadEvent;
        using mobile::service::media::UploadQueueName;
        // Lives in an inner block so that it is settled and destroyed before the assistant is
        // released and the extension reset.
        Composition app(folder);
        makeStock(*app.injector.get<mobile::model::Stock>());
        // Read from the database, not made anew, because the saved cart items carry this record's
        // local id.
        auto customers = app.stored<domain::Customer>();
        if (customers.empty()) fail("no stored customer");
        // The backend numbers a customer's mobile album as ten times the customer's id: customer
        // 123 has album 1230.
        const auto album = std::make_shared<domain::Album>(remoteId * 10, std::to_string(remoteId * 10));
        app.account->setCustomer(customers.front());
        app.account->setSessionId(session);
        app.account->setMobileAlbum(album);

        // The wrapper is what gets mapped, and before the mapping commands run, so the modules'
        // calls pass through it and can be noted.
        auto uploads = std::make_shared<WatchedUploads>(uploadService(app, backend, assistant));
        auto sources = std::make_shared<Sources>();
        sources->online->albums = {album};
        app.injector.mapValue<mobile::service::media::ImageUploadService>(uploads);
        app.injector.mapValue<mobile::controller::navDef::SourceManager>(sources);
        app.injector.mapValue<mobile::service::remote::AccountService>(
            std::make_shared<account_test::RecordedAccountService>());
        app.commands.execute<mobile::module::account::DoAccountMappingCommand, platform::Event>();
        app.commands.execute<mobile::module::cart::DoCartMappingCommand, platform::Event>();
        app.commands.execute<mobile::module::upload::DoUploadMappingCommand, platform::Event>();
        auto data = app.injector.get<mobile::model::transient::TransientUploadData>();

        bool failed = false;
        // Declared after the composition and the failed flag, so the subscriptions are destroyed
        // before the bus and the flag their handlers use.
        std::vector<platform::Subscription> heard;
        // One line is written as each photo completes, pairing its local id with the one the
        // server gave it. That shows how far a killed run had come. Events without an upload or an
        // image are passed over.
        heard.push_back(app.bus->subscribe(ImageUploadEvent::IMAGE_UPLOAD_COMPLETE, [&](platform::Event& e) {
            const auto& done = static_cast<ImageUploadEvent&>(e);
            if (!done.upload || !done.upload->image()) return;
            progress(folder, "uploaded " + std::to_string(done.upload->image()->id) + " " +
                                 std::to_string(done.upload->image()->getRemoteId()));
        }));
        heard.push_back(app.bus->subscribe(ImageUploadEvent::IMAGE_UPLOAD_FAILURE, [&](platform::Event& e) {
            std::cerr << "upload failed: " << static_cast<ImageUploadEvent&>(e).error << std::endl;
            // Only noted here, inside the dispatch. The wait on the queue ends because of the
            // flag, and the run fails after it.
            failed = true;
        }));
        // Makes the condition to wait on: a failure, a queue that does not exist, or an empty one.
        // It is already true before anything is queued, so it must be used only after the uploads
        // have been handed to the queue.
        const auto emptied = [&](const char* queueName) {
            return [&uploads, &failed, queueName] {
                auto queue = uploads->getUploadQueue(queueName);
                return failed || !queue || queue->empty();
            };
        };
        // As after a login: the customer's preferences, then the albums saved.
        app.bus->dispatchEvent(std::make_shared<mobile::controller::navDef::events::AccountActionEvent>(
            mobile::controller::navDef::events::AccountActionEvent::LOAD_PREFERENCES_REQUEST));
        // The stored preferences, such as a paused queue, must be read before the modes below act
        // on the queues.
        app.settle();

        if (mode == "upload") {
            bool restored = false;
            // Subscribed before the request goes out, so the answer cannot be missed even if it
            // comes during the dispatch.
            heard.push_back(app.bus->subscribe(mobile::service::local::LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED,
                                               [&](platform::Event&) { restored = true; }));
            app.bus->dispatchEvent(std::make_shared<mobile::model::events::CartRequestEvent>(
                mobile::model::events::CartRequestEvent::LOAD_SAVED_CART_ITEMS_REQUEST));
            // Without this wait the order queue would still be empty, and the next one would end
            // at once with nothing sent.
            turnUntil([&] { return restored; });
            turnUntil(emptied(UploadQueueName::ORDER));
        } else if (mode == "set-up") {
            app.bus->dispatchEvent(std::make_shared<UploadQueueRequestEvent>(
                UploadQueueRequestEvent::UPLOAD_QUEUE_PAUSE_REQUEST, UploadQueueName::ONLINE));
            // The pause is a stored preference. Settling writes it before uploads are set up, so a
            // kill at a later point leaves a queue that the resume run finds paused.
            app.settle();
            // The request below carries neither album nor photos; they are handed over through
            // this shared data and must be set first.
            data->destinationAlbum = album;
            for (const auto& photo : app.stored<domain::AlbumImage>()) data->selectedImages.add(photo);
            // Taken before the request, because handling it may change the selection.
            const std::size_t count = data->selectedImages.length();
            // Written first so that a test can kill the process while the uploads are being set
            // up.
            progress(folder, "setting up");
            app.bus->dispatchEvent(std::make_shared<mobile::controller::navDef::events::AccountActionEvent>(
                mobile::controller::navDef::events::AccountActionEvent::ACCOUNT_UPLOADS_REQUEST));
            // Compares with the size of the last batch, so it holds once the whole selection has
            // been queued in one call.
            turnUntil([&] { return uploads->onlineQueued == count; });
            app.settle();
            // The state is the last one noted, not assumed, so a queue started in spite of the
            // pause would show as "running".
            progress(folder, "set up " + std::to_string(count) + (*uploads->onlineRunning ? " running" : " paused"));
            // Waits, paused, for the kill; the bound ends a run nobody kills.
            turnUntil([] { return false; });
        } else if (mode == "resume") {
            // Counted before the loading starts. With no record stored there may be no call to the
            // queue, and waiting for one would end in a timeout; the line below then reads "queued
            // 0 paused".
            const auto pending = app.stored<domain::PendingUpload>().size();
            // Stands for the start-up's signal on which the pending uploads are loaded; the queue
            // call that follows tells whether they run or wait.
            app.bus->dispatchEvent(std::make_shared<mobile::service::local::LocalPersistenceEvent>(
                mobile::service::local::LocalPersistenceEvent::LOCAL_ALBUMS_SAVED));
            if (pending > 0) turnUntil([&] { return uploads->onlineRunning.has_value(); });
            app.settle();
            progress(folder, "queued " + std::to_string(uploads->onlineQueued) +
                                 (uploads->onlineRunning.value_or(false) ? " running" : " paused"));
            app.bus->dispatchEvent(std::make_shared<UploadQueueRequestEvent>(
                UploadQueueRequestEvent::UPLOAD_QUEUE_RESUME_REQUEST, UploadQueueName::ONLINE));
            // The preference must be written before "resumed" is, so that a kill after that line
            // leaves a queue that is no longer paused.
            app.settle();
            progress(folder, "resumed");
            // The uploads were queued above, so an empty queue now means they have been dealt
            // with.
            turnUntil(emptied(UploadQueueName::ONLINE));
        } else {
            fail("unknown mode " + mode);
        }
        // The waits also end on a failure, so this must come before "done" is written.
        if (failed) fail("an upload failed");
        // Whoever sees "done" may count on the database holding everything, so the writes are
        // finished first.
        app.settle();
        progress(folder, "done");
    }
    // Runs after the composition is gone: the assistant is released and waiting tasks are
    // cancelled before the extension is reset, all while the emulated runtime is still in place.
    assistant.reset();
    ::util::concurrency::AsyncTaskExecutor::cancelAll();
    mobile::ane::CorvaneExtension::resetForTesting();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The program's own name is left out, so args[0] is the mode and the folder, base address and
    // CA file follow.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 4) fail("usage: cart_upload_driver MODE FOLDER BASE_URL CA_FILE [PHOTOS ITEMS]");
    const fs::path folder = args[1];
    const Backend backend{args[2], args[3]};
    if (args[0] == "prepare") {
        // Six are the mode, the folder, the address, the CA file and the two counts. The counts
        // must be numbers, since std::stoi throws otherwise.
        if (args.size() != 6) fail("prepare takes PHOTOS and ITEMS");
        return prepare(folder, backend, std::stoi(args[4]), std::stoi(args[5]));
    }
    // The mode is passed on unchecked; run() refuses an unknown one, after it has opened the
    // database and mapped the modules.
    return run(folder, backend, args[0]);
}
