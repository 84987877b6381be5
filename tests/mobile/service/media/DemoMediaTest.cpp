// The media services against the demo backend: an online album's image list
// and its photos through the media provider, and uploads from an emulated
// Android phone to signed storage addresses and to the legacy upload script.
#include <gtest/gtest.h>

#include <iostream>

#include "FakeAccount.h"
#include "MediaFixture.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/ExtensionConfig.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/net/FTPClient.h"
#include "mobile/service/media/ImageMasterImpl.h"
#include "mobile/service/media/album/AlbumImageLoaderImpl.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/media/upload/ImageUploadServiceImpl.h"
#include "mobile/service/media/upload/ImageUploadUrlProvider.h"
#include "mobile/service/remote/DemoConnectionFixture.h"
#include "mobile/service/stock/converters/AccountObjectConverters.h"
#include "FakeSources.h"
#include "mobile/ui/DownloadEvents.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"
#include "platform/net/amf/AmfEnvelope.h"
#include "util/concurrency/AsyncTaskExecutor.h"
#include "util/system/Platform.h"

namespace media_test {
namespace {

namespace fs = std::filesystem;
using mobile::service::media::AlbumImageLoaderImpl;
using mobile::service::media::IAsyncAlbumImageSource;
using mobile::service::media::ImageMasterImpl;
using mobile::service::media::ImageUploadEvent;
using mobile::service::media::ImageUploadServiceImpl;
using mobile::service::remote::ConnectionImpl;
using platform::Value;

class DemoMediaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }

    void SetUp() override {
        ::util::system::Platform::simulatePlatform(::util::system::Platform::ANDROID);
        storage->folder = tmp.path() / "app";
        resolver = std::make_shared<mobile::util::AssetResolver>(storage);
        http.setCaFile(backend_->authorityFile());
        mobile::service::remote::vo::registerRemoteVOAliases(aliases);
        addresses->base = backend_->url("/quenlowPHP/latest");
        connection = std::make_shared<ConnectionImpl>(ConnectionImpl::Dependencies{
            *bus, http, aliases, *addresses, software, *monitor,
            mobile::service::remote::RestCredential{"mobile_app", "R5342@mojv8Q"}, [] { return false; }});
        newCustomer();

        platform::EmulatedDeviceOptions device;
        device.platform = "Android";
        device.photoFolder = (tmp.path() / "photos").string();
        device.uploadCaFile = backend_->authorityFile().string();
        runtime = std::make_shared<platform::EmulatedDeviceRuntime>(device);
        scope = std::make_unique<platform::ScopedNativeRuntime>(runtime);
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::ane::CorvaneExtension::init(mobile::ane::ExtensionConfig{});
        assistant = std::make_shared<mobile::ane::ImageAssistant>();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- the backend's log\n" << backend_->log();
        connection.reset();
        ::util::concurrency::AsyncTaskExecutor::cancelAll();
        assistant.reset();
        mobile::ane::CorvaneExtension::resetForTesting();
        scope.reset();
        ::util::system::Platform::simulatePlatform(
            ::util::system::Platform::fromVersion(::util::system::Platform::runtimeVersion()));
    }
    // Turns the loop, a frame each turn (the album lists are converted at
    // frames), until `done`; the bound only turns a hang into a failure.
    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            http.waitAndPoll(5);
            platform::FrameLoop::main().turn(true);
        }
        return true;
    }
    // A customer of its own, logged in, whose mobile album is id * 10.
    void newCustomer() {
        static int serial = 0;
        platform::AmfEnvelope envelope;
        envelope.messages.push_back(
            {"com.corvane.quenlow.MobileService.addCustomerRecord", "/1",
             Value(Value::Array{4711, 1,
                                Value::object({{"EMAIL", "media-" + std::to_string(::getpid()) + "-" +
                                                             std::to_string(++serial) + "@demo.invalid"},
                                               {"PASS_WORD", "Pw-12345"}}),
                                "MobileAndroid", "2.3.0"})});
        const auto bytes = platform::encodeAmfEnvelope(envelope);
        platform::HttpRequest request("POST", addresses->remotingUrl());
        request.body.assign(bytes.begin(), bytes.end());
        std::optional<platform::HttpResponse> response;
        http.send(std::move(request), [&](const platform::HttpResponse& r) { response = r; });
        ASSERT_TRUE(runUntil([&] { return response.has_value(); }));
        const auto& body = response->body;
        platform::ClassAliasRegistry plain;
        auto answer = platform::decodeAmfEnvelope(
            std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), plain);
        ASSERT_FALSE(answer.messages.empty());
        const Value& customer = answer.messages.front().body["customer"];
        const auto id = static_cast<int32_t>(customer["id"].toInt64());
        ASSERT_GT(id, 0) << answer.messages.front().body.toJsonText();
        account->who->setRemoteId(id);
        account->session = customer["session_id"].toString();
        account->mobile = std::make_shared<d::Album>(id * 10, std::to_string(id * 10));
    }
    // A device photo of the phone: a real JPEG in its photo folder.
    std::shared_ptr<d::AlbumImage> devicePhoto(int32_t id) {
        const auto file = tmp.path() / "photos" / "Camera" / ("IMG_" + std::to_string(id) + ".jpg");
        fs::create_directories(file.parent_path());
        platform::BitmapData pixels(640, 480, false, 0xFF204080u + static_cast<uint32_t>(id));
        EXPECT_TRUE(platform::ImageCodec::writeJPEG(pixels, file.string(), 90));
        auto image = std::make_shared<d::AlbumImage>();
        image->id = id;
        image->nativeUrl = file.string();
        image->width = 640;
        image->height = 480;
        return image;
    }
    std::unique_ptr<ImageUploadServiceImpl> uploadService(const std::string& storageType) {
        ImageUploadServiceImpl::Collaborators c;
        c.bus = bus;
        c.customer = account;
        c.guest = std::make_shared<FakeAccount>();
        c.tempAlbum = [] { return std::make_shared<d::Album>(0, "local_tmp"); };
        c.previousUploads = [](const d::Album&, const std::vector<std::string>&,
                               std::function<void(ImageUploadServiceImpl::Photos)> done) { done({}); };
        c.monitor = monitor;
        c.setting = [](const std::string&) { return std::optional<std::string>(); };
        c.imageStorageType = [storageType] { return storageType; };
        c.kioskOrderId = [] { return 0; };
        c.isBYOD = [] { return false; };
        c.isIOS = [] { return false; };
        c.albumImageLoader = std::make_shared<AlbumImageLoaderImpl>(
            connection, sources, account,
            [] { return std::make_shared<mobile::service::stock::converters::ObjectToAlbumImage>(); }, bus);
        c.imageAssistant = [this] { return assistant; };
        c.makeNativeUploader = [] { return std::make_shared<mobile::ane::net::ImageUploader>(); };
        c.makeAddressProvider = [this] {
            return std::make_unique<mobile::service::media::ImageUploadUrlProvider>(connection, addresses, storage);
        };
        return std::make_unique<ImageUploadServiceImpl>(std::move(c));
    }
    fs::path stored(int32_t remoteId) const {
        return backend_->stateFolder() / "uploads" / std::to_string(account->mobile->getRemoteId()) /
               std::to_string(remoteId);
    }

    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
    test_support::ScopedTempFolder tmp{"demo-media"};
    std::shared_ptr<Storage> storage = std::make_shared<Storage>();
    std::shared_ptr<mobile::util::AssetResolver> resolver;
    platform::HttpClient http;
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::ClassAliasRegistry aliases;
    std::shared_ptr<mobile::service::remote::test::DemoServer> addresses =
        std::make_shared<mobile::service::remote::test::DemoServer>();
    mobile::service::remote::test::FakeResolver software;
    std::shared_ptr<mobile::service::remote::test::FakeMonitor> monitor =
        std::make_shared<mobile::service::remote::test::FakeMonitor>();
    std::shared_ptr<ConnectionImpl> connection;
    std::shared_ptr<FakeAccount> account = std::make_shared<FakeAccount>();
    std::shared_ptr<mobile::service::media::test::FakeSourceManager> sources =
        std::make_shared<mobile::service::media::test::FakeSourceManager>();
    std::shared_ptr<platform::EmulatedDeviceRuntime> runtime;
    std::unique_ptr<platform::ScopedNativeRuntime> scope;
    std::shared_ptr<mobile::ane::ImageAssistant> assistant;
};

TEST_F(DemoMediaTest, AnOnlineAlbumsPhotosLoadByPositionAndDownloadWithTheBrokenSizePassedOver) {
    auto album = account->mobile;
    sources->online()->setAlbums({album});
    AlbumImageLoaderImpl loader(
        connection, sources, account,
        [] { return std::make_shared<mobile::service::stock::converters::ObjectToAlbumImage>(); }, bus);
    std::map<int32_t, d::AlbumImagePtr> found;
    int answers = 0;
    auto cb = IAsyncAlbumImageSource::callback([&](const d::AlbumPtr&, int32_t index, const d::AlbumImagePtr& image) {
        found[index] = image;
        ++answers;
    });
    for (int32_t index : {0, 6, 7}) loader.loadAlbumImageAt(album, index, cb);
    ASSERT_TRUE(runUntil([&] { return answers == 3; }));
    EXPECT_EQ(album->getImageCount(), 7);
    ASSERT_TRUE(found[0]);
    EXPECT_EQ(found[0]->getRemoteId(), 60001);
    EXPECT_FALSE(found[7]) << "past the list's end";
    ASSERT_TRUE(found[6]);

    ImageMasterImpl master(ImageMasterImpl::Collaborators{
        .resolver = resolver, .monitor = monitor, .imageAssistant = [this] { return assistant; }, .http = &http});
    std::vector<std::string> heard;
    std::vector<platform::Subscription> subs;
    auto listen = [&](const std::shared_ptr<mobile::ui::AlbumImageDownloadNotifier>& n) {
        using mobile::ui::AlbumImageEvent;
        subs.push_back(n->subscribe(AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOADED, [&](platform::Event& e) {
            heard.push_back("ok " + static_cast<AlbumImageEvent&>(e).localUrl);
        }));
        subs.push_back(n->subscribe(AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOAD_FAILED, [&](platform::Event& e) {
            heard.push_back("failed " + static_cast<AlbumImageEvent&>(e).error.value_or(""));
        }));
    };
    listen(master.downloadAlbumImage(found[0], 400, 300, "tacticClosest"));
    ASSERT_TRUE(runUntil([&] { return heard.size() == 1; }));
    ASSERT_EQ(heard[0].substr(0, 3), "ok ") << heard[0];
    auto medium = platform::ImageCodec::decodeFile(heard[0].substr(3));
    ASSERT_TRUE(medium.ok()) << medium.error;
    EXPECT_EQ(medium.sourceWidth, 400);

    // The last photo's small size is an error page: it is refused, marked
    // unavailable, and the photo's next size stands in.
    listen(master.downloadAlbumImage(found[6], 160, 120, "tacticClosest"));
    ASSERT_TRUE(runUntil([&] { return heard.size() == 2; }));
    ASSERT_EQ(heard[1].substr(0, 3), "ok ") << heard[1];
    EXPECT_EQ(platform::ImageCodec::decodeFile(heard[1].substr(3)).sourceWidth, 400);
    for (const auto& size : found[6]->getSizes()) {
        if (size->remoteUrl.value_or("").ends_with("/small.jpg")) {
            EXPECT_FALSE(size->isRemoteAvailable()) << "not tried again";
        }
    }
}

TEST_F(DemoMediaTest, APhotoUploadsToASignedAddressOrThroughTheLegacyScriptAndIsStoredInTheAlbum) {
    struct Case {
        const char* storageType;
        const char* uploadStatus;
    };
    int32_t id = 1;
    std::vector<int32_t> uploaded;
    for (const Case& k : {Case{"S3", "unverified"}, Case{"SILO", ""}}) {
        SCOPED_TRACE(k.storageType);
        auto service = uploadService(k.storageType);
        service->createUploadQueue("online", false, true, false, false);
        std::vector<std::string> heard;
        std::vector<platform::Subscription> subs;
        for (const char* type : {ImageUploadEvent::IMAGE_UPLOAD_COMPLETE, ImageUploadEvent::IMAGE_UPLOAD_FAILURE,
                                 ImageUploadEvent::IMAGE_UPLOAD_INCOMPLETE})
            subs.push_back(bus->subscribe(type, [&](platform::Event& e) {
                heard.push_back(e.type() + std::string(" ") + static_cast<ImageUploadEvent&>(e).error);
            }));
        auto image = devicePhoto(++id);
        auto upload = std::make_shared<mobile::model::transient::ImageUpload>(
            image, common::geometry::Dimensions{320, 320}, account->mobile);
        service->queueImageUploads("online", {upload}, true);
        ASSERT_TRUE(runUntil([&] { return !heard.empty(); }));
        ASSERT_EQ(heard[0], std::string(ImageUploadEvent::IMAGE_UPLOAD_COMPLETE) + " ");
        ASSERT_GT(image->getRemoteId(), 0);
        EXPECT_EQ(image->albumRemoteId, account->mobile->getRemoteId());
        EXPECT_EQ(image->uploadStatus, k.uploadStatus);
        auto arrived = platform::ImageCodec::decodeFile(stored(image->getRemoteId()).string());
        ASSERT_TRUE(arrived.ok()) << "the backend holds the prepared picture: " << arrived.error;
        EXPECT_EQ(arrived.sourceWidth, 640) << "sent as taken: only iOS resizes before sending";
        uploaded.push_back(image->getRemoteId());
    }

    // Both are listed in the album after its set of photos.
    auto album = account->mobile;
    sources->online()->setAlbums({album});
    AlbumImageLoaderImpl loader(
        connection, sources, account,
        [] { return std::make_shared<mobile::service::stock::converters::ObjectToAlbumImage>(); }, bus);
    std::map<int32_t, int32_t> listed;
    auto cb = IAsyncAlbumImageSource::callback([&](const d::AlbumPtr&, int32_t index, const d::AlbumImagePtr& image) {
        listed[index] = image ? image->getRemoteId() : 0;
    });
    for (int32_t index : {7, 8}) loader.loadAlbumImageAt(album, index, cb);
    ASSERT_TRUE(runUntil([&] { return listed.size() == 2; }));
    EXPECT_EQ(listed[7], uploaded[0]);
    EXPECT_EQ(listed[8], uploaded[1]);
}

}  // namespace
}  // namespace media_test
