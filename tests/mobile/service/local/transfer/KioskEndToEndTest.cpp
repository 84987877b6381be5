// The kiosk transfers against the demo store's kiosk on loopback: discovery
// over UDP, the FTP link (FTPS for the photo transfer) and what the kiosk
// deciphers, on an emulated Android phone.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "KioskFixture.h"
#include "demo/kiosk/EmulatedKiosk.h"
#include "mobile/model/transient/Order.h"
#include "mobile/service/local/transfer/DeviceImageTransferServiceImpl.h"
#include "mobile/service/local/transfer/LocalNetworkConnectionImpl.h"
#include "mobile/service/local/transfer/OrderTransferServiceImpl.h"
#include "mobile/service/media/MediaFixture.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/media/upload/ImageUploadServiceImpl.h"
#include "mobile/service/remote/BackendTestFixture.h"
#include "mobile/service/local/transfer/PickedPhotos.h"
#include "platform/display/ImageCodec.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"
#include "support/ScopedTempFolder.h"

namespace kiosk_test {
namespace {

namespace fs = std::filesystem;
using demo::kiosk::EmulatedKiosk;
using mobile::model::transient::Job;
using mobile::model::transient::Order;
using namespace mobile::service::local::transfer;
using mobile::service::media::ImageUploadEvent;
using mobile::service::media::ImageUploadServiceImpl;

// A UDP port nobody listens on now.
uint16_t freeUdpPort() {
    // The socket serves only to have the system choose a port; it is closed before returning so
    // that the phone can bind that port itself.
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    // Zero initialisation leaves sin_port at 0, which asks bind() for any free port; getsockname()
    // then tells which one was given.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Supplies the smallest cart these tests need: one job to be numbered, and a customer, which
// becomes the first entry of the order file the kiosk receives.
struct Creator : OrderCreator {
    std::vector<::model::IPromotionPtr> applyPromotion(Order&, const std::vector<::model::IPromotionPtr>&) override {
        return {};
    }
    std::shared_ptr<Order> createOrder(bool) override {
        auto order = std::make_shared<Order>();
        order->jobs().push_back(std::make_shared<Job>());
        order->customer = platform::Value::object({{"object_name", "customer"}, {"first_name", "Ada"}});
        return order;
    }
};

struct PayAtStore : PaymentChoices {
    std::optional<PaymentMethod> selected() const override { return PaymentMethod{PaymentMethod::Kind::PAY_AT_STORE, 1}; }
};

// The phone belongs to kUserGroup, so it accepts settings only from a kiosk of that group. The
// test with another store changes the kiosk's group, not this one.
struct Props : media_test::Storage {
    int32_t userGroupId() const override { return kUserGroup; }
};

class KioskEndToEndTest : public KioskTest {
protected:
    void SetUp() override {
        KioskTest::SetUp();
        // logged() and the failure output in TearDown both read this history, so recording must be
        // on before a test starts. Clearing it keeps lines from an earlier test out.
        common::util::logging::Log::setRecordingHistory(true);
        common::util::logging::Log::setMinimumLevel(common::util::logging::Log::VERBOSE);
        common::util::logging::Log::clearHistory();
        props->folder = tmp / "app";
        ::util::system::Platform::simulatePlatform(::util::system::Platform::ANDROID);
    }
    // The simulated platform is static state that outlives the fixture, so it is set back from the
    // real runtime version for whatever test runs next.
    void TearDown() override {
        // What the application logged tells why an exchange with the kiosk failed.
        if (HasFailure() && kiosk) std::cerr << "kiosk answered " << kiosk->answered() << " discovery messages\n";
        if (HasFailure())
            for (const auto& line : common::util::logging::Log::lines()) std::cerr << line.message << "\n";
        ::util::system::Platform::simulatePlatform(
            ::util::system::Platform::fromVersion(::util::system::Platform::runtimeVersion()));
        KioskTest::TearDown();
    }
    // The store's kiosk and an emulated Android phone that reaches it.
    void kioskAndPhone(EmulatedKiosk::Options changes = {}) {
        // Both sides must be given the same number: the kiosk sends its discovery replies to this
        // port and the phone listens on it.
        const uint16_t replies = freeUdpPort();
        changes.stateFolder = tmp / "kiosk";
        changes.modulus = kPrime;
        changes.transferSettingsKey = kTransferKey;
        // A group chosen by the caller is kept, as are its job number mode and upload filter. The
        // folder, modulus, key, codes and response port are overwritten whatever the caller set.
        if (!changes.userGroupId) changes.userGroupId = kUserGroup;
        changes.transferCodes = {"1234"};
        changes.responsePort = replies;
        // Must exist before the device options are filled in, since the discovery port and the CA
        // file are read from it.
        kiosk = std::make_unique<EmulatedKiosk>(changes);
        platform::EmulatedDeviceOptions device;
        device.platform = "Android";
        device.photoFolder = (tmp / "photos").string();
        device.broadcastAddress = "127.0.0.1";
        device.broadcastPort = kiosk->discoveryPort();
        device.responsePort = replies;
        device.ftpsCaFile = kiosk->caFile();
        runtime = std::make_shared<platform::EmulatedDeviceRuntime>(device);
        // The old scope is released first. Assigning straight over it would construct the new
        // scope before destroying the old one, and the old destructor would then run while the new
        // runtime is in place.
        scope.reset();
        scope = std::make_unique<platform::ScopedNativeRuntime>(runtime);
        // The extension and the image assistant are set up again so that they work with the
        // runtime just installed and not with the one from an earlier call.
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::ane::CorvaneExtension::init(mobile::ane::ExtensionConfig{});
        assistant = std::make_shared<mobile::ane::ImageAssistant>();
    }
    // A device photo file: a real JPEG.
    std::shared_ptr<mobile::model::domain::AlbumImage> devicePhoto(int32_t id) {
        const auto file = tmp / "photos" / "Camera" / (std::to_string(id) + ".jpg");
        fs::create_directories(file.parent_path());
        // The colour depends on the id, so photos differ in content: id 1 gives 0xFF010203 and id
        // 2 gives 0xFF020406. The tests compare file bytes and rely on this.
        platform::BitmapData pixels(32, 24, false, 0xFF000000u + static_cast<uint32_t>(id) * 0x010203u);
        EXPECT_TRUE(platform::ImageCodec::writeJPEG(pixels, file.string(), 90));
        auto image = photo(id, 32, 24);
        image->nativeUrl = file.string();
        return image;
    }
    std::unique_ptr<OrderTransferServiceImpl> orderService() {
        OrderTransferServiceImpl::Collaborators c;
        c.appProperties = props;
        // The link is copied when the service is built, while the cart order is read through a
        // lambda at each use. Replacing the link therefore needs a new service; replacing
        // cartOrder does not.
        c.link = link;
        c.resolver = std::make_shared<mobile::util::AssetResolver>(props);
        c.orderCreator = std::make_shared<Creator>();
        c.paymentChoices = std::make_shared<PayAtStore>();
        c.monitor = monitor;
        c.cartOrder = [this] { return cartOrder; };
        c.setCartOrder = [this](std::shared_ptr<Order> o) { cartOrder = std::move(o); };
        // Reduced to one field so that the order file can be compared as exact text.
        c.toOrderVO = [](const Order& o) { return platform::Value::object({{"kioskOrderId", o.kioskOrderId}}); };
        c.storeBusiness = [] { return std::string("Demo Store"); };
        c.storeNetwork = [] { return std::string("DemoWiFi"); };
        return std::make_unique<OrderTransferServiceImpl>(std::move(c));
    }
    TransferCallback record() {
        return [this](bool ok, TransferError error) {
            // Failures are kept by their locale key, such as problemSetOrder, and a question mark
            // stands for an error without one.
            outcomes.push_back(ok ? "ok" : error->getLocale().value_or("?"));
        };
    }
    // Waits for the service's next outcome. A request's reply is fetched
    // once its wait has passed: the clock moves on only while the kiosk's
    // answer (or, for a kiosk that gives none, the request) is on its disk.
    bool next() {
        // Only outcomes recorded after this point count, so call next() once after each request,
        // before anything else turns the loop.
        const size_t before = outcomes.size();
        return runUntil([&] {
            // The error_code overload keeps a folder that cannot be read from throwing out of the
            // wait.
            std::error_code ec;
            const auto mobile = kiosk->ftpRoot() / "Mobile";
            const bool waitedOn = !fs::is_empty(mobile / "Responses", ec) ||
                                  (kiosk->jobNumbersMode() == EmulatedKiosk::JobNumbers::Missing &&
                                   !fs::is_empty(mobile / "Requests", ec));
            // runUntil() runs posted work but no timers, so the request's wait would never pass
            // without this. Moving the clock on every turn instead could end the wait before the
            // kiosk, which works in real time, has written its answer.
            if (waitedOn) platform::FrameLoop::main().advance(100);
            return outcomes.size() > before;
        });
    }
    // Reads what the kiosk holds after deciphering, as opposed to the raw upload under ftpRoot().
    std::string arrived(const std::string& path) const { return media_test::readFile(kiosk->arrivedFolder() / path); }

    // Declared before the kiosk and the runtime so that it outlives them, as both work on folders
    // inside it.
    test_support::ScopedTempFolder tmp{"kiosk-e2e"};
    std::shared_ptr<Props> props = std::make_shared<Props>();
    std::unique_ptr<EmulatedKiosk> kiosk;
    std::shared_ptr<platform::EmulatedDeviceRuntime> runtime;
    std::shared_ptr<mobile::service::remote::test::FakeMonitor> monitor =
        std::make_shared<mobile::service::remote::test::FakeMonitor>();
    // Built from monitor and props, so it has to stay below them.
    std::shared_ptr<LocalNetworkConnectionImpl> link = std::make_shared<LocalNetworkConnectionImpl>(monitor, props);
    std::shared_ptr<Order> cartOrder = Creator().createOrder(false);
    std::vector<std::string> outcomes;
};

TEST_F(KioskEndToEndTest, AnOrderAndItsPhotoReachTheKioskDeciphered) {
    kioskAndPhone();
    auto service = orderService();
    service->connect(record());
    ASSERT_TRUE(next());
    ASSERT_EQ(outcomes.back(), "ok");
    service->createSession(record());
    ASSERT_TRUE(next());
    ASSERT_EQ(outcomes.back(), "ok");
    // The session has to come before any upload, because this number names the kiosk's folder.
    // With an id of 7 the photo goes to 7/56.jpg, the order to 7/7.json and the closing mark to
    // 7/done.txt.
    const int32_t id = cartOrder->kioskOrderId;
    EXPECT_EQ(cartOrder->kioskOrderNo, kiosk->orderNumber(id));

    // The cart's photo goes over the "order" queue through the same link.
    auto bus = std::make_shared<platform::EventDispatcher>();
    ImageUploadServiceImpl::Collaborators u;
    u.bus = bus;
    u.monitor = monitor;
    u.kioskOrderId = [this] { return cartOrder->kioskOrderId; };
    u.kioskLink = link;
    u.imageAssistant = [this] { return assistant; };
    ImageUploadServiceImpl uploads(u);
    uploads.createUploadQueue("order", true, false, true, true);
    std::vector<std::string> heard;
    auto sub = bus->subscribe(ImageUploadEvent::IMAGE_UPLOAD_QUEUE_COMPLETE, [&](platform::Event&) { heard.push_back("done"); });
    auto image = devicePhoto(56);
    uploads.queueImageUploads("order", {upload(image)}, true);
    // The order is sent only after the queue has reported completion, since the photo and the
    // order file share one link that carries a single transfer at a time.
    ASSERT_TRUE(runUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(image->getNetworkPath(), std::to_string(id) + "/56.jpg");

    service->transferOrder(record());
    ASSERT_TRUE(next());
    ASSERT_EQ(outcomes.back(), "ok");
    service->finaliseTransfer(record());
    ASSERT_TRUE(next());
    ASSERT_EQ(outcomes.back(), "ok");
    const std::string folder = std::to_string(id) + "/";
    // An ok from the service tells of the phone's side only. The kiosk deciphers at its own pace,
    // so its folder is watched before the files are read.
    ASSERT_TRUE(runUntil([&] { return fs::exists(kiosk->arrivedFolder() / folder / "done.txt"); }));
    EXPECT_EQ(arrived(folder + "56.jpg"), media_test::readFile(image->nativeUrl));
    // The file is an array of four entries: the customer, the reduced order, the application name
    // with its platform, and the software version.
    EXPECT_EQ(arrived(folder + std::to_string(id) + ".json"),
              R"([{"object_name":"customer","first_name":"Ada"},{"kioskOrderId":)" + std::to_string(id) +
                  R"(},"MobileAndroid",")" + props->softwareVersion().toString() + R"("])");
    EXPECT_EQ(arrived(folder + "done.txt"), "done");
    EXPECT_NE(media_test::readFile(kiosk->ftpRoot() / "Mobile" / folder / "56.jpg"), arrived(folder + "56.jpg"))
        << "enciphered on the wire";
}

TEST_F(KioskEndToEndTest, OnlyAKioskOfAnotherStoreAnswersAndItsUserGroupIsKept) {
    EmulatedKiosk::Options other;
    other.userGroupId = 5005;
    kioskAndPhone(other);
    auto service = orderService();
    service->connect(record());
    // The reply deciphers correctly but its settings are for group 5005, not 4711. Waiting for the
    // log line first matters: the clock must not pass the search timeout before the real UDP reply
    // has arrived.
    ASSERT_TRUE(runUntil([&] { return logged("Ignoring response: No FTP settings resolved"); }));
    platform::FrameLoop::main().advance(6000);
    ASSERT_TRUE(runUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(outcomes.back(), "problemConnectingBYOD");
    // The group is taken from the rejected settings and stays readable although the connection
    // failed.
    EXPECT_EQ(service->userGroupId(), 5005);
}

TEST_F(KioskEndToEndTest, AKioskThatAnswersBadlyFailsTheSessionAndNumbersNothing) {
    // Whatever is wrong with the answer, the caller sees the same locale key and the order keeps
    // the number 0. With Missing no response file appears at all, which is why next() then watches
    // the Requests folder.
    for (auto mode : {EmulatedKiosk::JobNumbers::NotXml, EmulatedKiosk::JobNumbers::BadIds,
                      EmulatedKiosk::JobNumbers::Error, EmulatedKiosk::JobNumbers::TooFew,
                      EmulatedKiosk::JobNumbers::Missing}) {
        SCOPED_TRACE(static_cast<int>(mode));
        EmulatedKiosk::Options lying;
        lying.jobNumbers = mode;
        kioskAndPhone(lying);
        cartOrder = Creator().createOrder(false);
        // Each mode starts with a link that has no client or connection from the round before. It
        // must be replaced before orderService() copies it.
        link = std::make_shared<LocalNetworkConnectionImpl>(monitor, props);
        auto service = orderService();
        service->connect(record());
        ASSERT_TRUE(next());
        service->createSession(record());
        ASSERT_TRUE(next());
        EXPECT_EQ(outcomes.back(), "problemSetOrder");
        EXPECT_EQ(cartOrder->kioskOrderId, 0);
        service->disconnect();
        // The kiosk is destroyed before its folder is removed, and the next mode then starts
        // without leftover requests or responses.
        kiosk.reset();
        fs::remove_all(tmp / "kiosk");
    }
}

// A request file may be looked at before all of it is written (a store's own
// FTP server may write uploads in place); the kiosk answers once it is whole.
TEST_F(KioskEndToEndTest, ARequestSeenWhileItIsStillArrivingIsAnsweredOnceWhole) {
    kioskAndPhone();
    const auto mobile = kiosk->ftpRoot() / "Mobile";
    // The id's two characters stand at position 13, so the replace below turns r1 into r2 and
    // leaves the rest alone. The first 20 characters end inside the functionName tag, which makes
    // the first file unparsable.
    const std::string request = "<request id=\"r1\"><functionName>getJobNumbers</functionName>"
                                "<arguments><item>1</item></arguments></request>";
    { std::ofstream(mobile / "Requests" / "r1.xml") << request.substr(0, 20); }
    // Any pass that answers the second request has seen the first one unfinished.
    { std::ofstream(mobile / "Requests" / "r2.xml") << std::string(request).replace(13, 2, "r2"); }
    ASSERT_TRUE(runUntilFile(mobile / "Responses" / "r2.xml"));
    ASSERT_FALSE(fs::exists(mobile / "Responses" / "r1.xml"));
    { std::ofstream(mobile / "Requests" / "r1.xml") << request; }
    // The unfinished file must not have been marked as handled: the same name, now with its full
    // content, still gets its answer.
    EXPECT_TRUE(runUntilFile(mobile / "Responses" / "r1.xml"));
}

TEST_F(KioskEndToEndTest, AnUploadRefusedMidwayKeepsThePhotoQueuedAndTheOrderFileForARetry) {
    // Atomic because the test changes it while the kiosk's callback may be reading it, whichever
    // thread that callback runs on.
    std::atomic<bool> refuse{true};
    EmulatedKiosk::Options refusing;
    // Only paths containing .json are turned away, so the session's XML requests still pass and
    // the failure falls on the order file alone.
    refusing.acceptUpload = [&](const std::string& path) { return !(refuse && path.find(".json") != std::string::npos); };
    kioskAndPhone(refusing);
    auto service = orderService();
    service->connect(record());
    ASSERT_TRUE(next());
    service->createSession(record());
    ASSERT_TRUE(next());
    service->transferOrder(record());
    ASSERT_TRUE(next());
    EXPECT_EQ(outcomes.back(), "problemTransferOrderData");
    // Drops the connection but not the session: the order keeps its number, so transferOrder() can
    // be repeated without another createSession().
    service->resetConnection();
    refuse = false;
    service->transferOrder(record());
    ASSERT_TRUE(next());
    EXPECT_EQ(outcomes.back(), "ok");
    const std::string id = std::to_string(cartOrder->kioskOrderId);
    ASSERT_TRUE(runUntil([&] { return fs::exists(kiosk->arrivedFolder() / id / (id + ".json")); }));
}

TEST_F(KioskEndToEndTest, PhotosGoToTheTransferKioskOverFtpsWithTheSummaryLast) {
    kioskAndPhone();
    auto selection = std::make_shared<transfer_test::PickedPhotos>();
    DeviceImageTransferServiceImpl::Collaborators c;
    c.imageAssistant = assistant;
    c.monitor = monitor;
    c.adapter = selection;
    DeviceImageTransferServiceImpl transfer(c);
    struct Screen : DeviceTransferDelegate {
        // Two levels are needed. Empty outside means nothing has been heard yet, an inner nullopt
        // means the session was created without error, and an inner string is the error.
        std::optional<std::optional<std::string>> created;
        void transferSessionCreated(const std::optional<std::string>& e) override { created = e; }
        void transferStarted(const mobile::model::transient::ImageUploadPtr&) override {}
        // Fills the same field so that a failed connection ends the wait below at once and not at
        // its two minute limit.
        void connectionFailed() override { created = std::string("connection failed"); }
        void transferQueueProcessed() override {}
    } screen;
    transfer.setDelegate(&screen);
    // One of the transfer codes the kiosk was given in kioskAndPhone().
    transfer.createSession("1234");
    ASSERT_TRUE(runUntil([&] { return screen.created.has_value(); }));
    ASSERT_EQ(*screen.created, std::nullopt);
    // The screen is declared after the transfer service and is destroyed before it, so the service
    // must not keep pointing to it.
    transfer.setDelegate(nullptr);
    auto a = devicePhoto(1), b = devicePhoto(2);
    selection->select({a, b});
    // Both conditions are needed: the count shows that both photos were taken up, the index that
    // none is still being worked on. Closing earlier could leave a photo out of the summary.
    ASSERT_TRUE(runUntil([&] { return transfer.transfersCount() == 2 && transfer.queueIndex() == -1; }));
    transfer.closeSession(true);
    ASSERT_TRUE(runUntil([&] { return fs::exists(kiosk->arrivedFolder() / "transfer" / "done.txt"); }));
    std::vector<std::string> photos;
    // Directory order is unspecified and the stored names are not checked, so photos are
    // recognised by content and the first may be either one.
    for (const auto& entry : fs::directory_iterator(kiosk->arrivedFolder() / "transfer"))
        if (entry.path().filename() != "done.txt") photos.push_back(arrived("transfer/" + entry.path().filename().string()));
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_TRUE(photos[0] == media_test::readFile(a->nativeUrl) || photos[0] == media_test::readFile(b->nativeUrl));
    EXPECT_EQ(arrived("transfer/done.txt"),
              R"({"total":2,"complete":2,"failed":0,"syncData":{"complete":2,"invalidFiles":[]}})");
}

}  // namespace
}  // namespace kiosk_test
