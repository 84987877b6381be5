/*
 * Builds an ImageUploadServiceImpl on fakes that stay reachable as fixture members, so a test can
 * drive it from both ends. Uploads go in through `service`; the native uploader's answers are then
 * played by hand with succeed and fail, and nothing finishes until one of them is called. What the
 * service did is read back from `heard` for the bus, from sent() for the native calls and from
 * `restorers` for session restores. The collaborator lambdas read the fixture's members when they
 * are called, so a test may change the network, the setting or the session after SetUp.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FakeAccount.h"
#include "FakeConnection.h"
#include "MediaFixture.h"
#include "PhoneFixture.h"
#include "mobile/ane/net/FTPClient.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/service/events/ConnectionEvent.h"
#include "mobile/service/events/SessionEvent.h"
#include "mobile/service/media/album/IAsyncAlbumImageSource.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/media/upload/ImageUploadServiceImpl.h"
#include "mobile/service/media/upload/ImageUploadUrlProvider.h"

namespace media_test {

using mobile::service::media::ImageUploadEvent;
using mobile::service::media::ImageUploadServiceImpl;


// The device's network as the monitor reports it; a change of the internet
// flag is announced as the real monitor does.
struct NetworkMonitor : mobile::service::remote::test::FakeMonitor {
    bool internet = true;
    bool mobileNetwork = false;
    bool hasConnection() const override { return internet; }
    bool isNetworkMobile() const override { return mobileNetwork; }
    // The flag is set before the event goes out, so a listener that asks hasConnection during the
    // dispatch gets the new value. The event carries the negated flag: setInternet(true) passes
    // false. Writing `internet` directly changes the state without telling anyone, which some
    // tests want.
    void setInternet(bool value) {
        internet = value;
        dispatchEvent(std::make_shared<mobile::service::events::ConnectionEvent>(
            mobile::service::events::ConnectionEvent::CONNECTION_STATUS_CHANGED, !value));
    }
};

// Keeps each album update as an (album id, increase) pair. The other calls do nothing, so a
// Callback handed to loadAlbumImageAt is never run.
struct CountingLoader : mobile::service::media::AlbumImageLoader {
    std::vector<std::pair<int32_t, int32_t>> updates;
    void loadAlbumImageAt(const mobile::model::domain::AlbumPtr&, int32_t, Callback) override {}
    void cancelAlbumImageLoad(const mobile::model::domain::AlbumPtr&, int32_t, const Callback&) override {}
    void requestAlbumUpdate(int32_t id, int32_t increase) override { updates.emplace_back(id, increase); }
    void updateAfterAlbumsRefresh() override {}
};

// The upload service on a scripted Android phone, storing through the
// legacy upload script (whose replies the test gives), with a customer
// logged in. Every upload event on the bus is one line of `heard`:
// "<type> <queue> <photo id> <error>".
class UploadServiceTest : public PhoneTest {
protected:
    void SetUp() override {
        phone("Android");
        // The session set below is what makes uploads acceptable: a test that resets it sees its
        // list refused and the queue left empty.
        customer->who->setRemoteId(77);
        customer->session = "sess-1";
        tempAlbum->id = 9;
        server->base = "https://backend.test/quenlowPHP/latest";
        ImageUploadServiceImpl::Collaborators c;
        c.bus = bus;
        c.customer = customer;
        c.guest = guest;
        // Captures `this` and not the album, so the service gets whatever tempAlbum points to at
        // the time of the call. The setting, the storage type and the assistant are passed the
        // same way.
        c.tempAlbum = [this] { return tempAlbum; };
        // Answers at once, inside the call, with the same `previous` list whatever urls are asked
        // for. The urls are kept in `lookups` so that a test can check the question as well.
        c.previousUploads = [this](const mobile::model::domain::Album&, const std::vector<std::string>& urls,
                                   std::function<void(ImageUploadServiceImpl::Photos)> done) {
            lookups.push_back(urls);
            done(previous);
        };
        c.monitor = monitor;
        // The key is ignored, so whichever setting the service asks for, it gets mobileData.
        c.setting = [this](const std::string&) { return mobileData; };
        c.imageStorageType = [this] { return storageType; };
        c.kioskOrderId = [] { return 812; };
        c.isBYOD = [] { return false; };
        c.isIOS = [] { return false; };
        c.albumImageLoader = loader;
        c.imageAssistant = [this] { return assistant; };
        c.makeNativeUploader = [] { return std::make_shared<mobile::ane::net::ImageUploader>(); };
        c.makeAddressProvider = [this] {
            return std::make_unique<mobile::service::media::ImageUploadUrlProvider>(connection, server, props);
        };
        service = std::make_unique<ImageUploadServiceImpl>(std::move(c));
        for (const char* type :
             {ImageUploadEvent::IMAGE_UPLOAD_START, ImageUploadEvent::IMAGE_UPLOAD_COMPLETE,
              ImageUploadEvent::IMAGE_UPLOAD_INCOMPLETE, ImageUploadEvent::IMAGE_UPLOAD_FAILURE,
              ImageUploadEvent::IMAGE_UPLOAD_QUEUE_COMPLETE, ImageUploadEvent::IMAGE_UPLOAD_QUEUE_FAILURE,
              ImageUploadEvent::IMAGE_UPLOAD_CONNECTION_LOST, ImageUploadEvent::IMAGE_UPLOAD_CANCELLED})
            subs.push_back(bus->subscribe(type, [this](platform::Event& e) {
                auto& u = static_cast<ImageUploadEvent&>(e);
                std::string line = e.type();
                // A part the event lacks is left out together with its space: a lost connection is
                // just "imageUploadConnectionLost", a finished queue "imageUploadQueueComplete
                // order".
                if (u.queue) line += " " + *u.queue;
                if (u.upload) line += " " + std::to_string(u.upload->image()->id);
                if (!u.error.empty()) line += " " + u.error;
                heard.push_back(line);
            }));
        // The restore is only stored here. The test decides how it ends, with callMethod for a
        // restored session or callFailMethod for a lost one, and can act in between.
        subs.push_back(bus->subscribe(mobile::service::events::SessionEvent::SESSION_TIMED_OUT, [this](platform::Event& e) {
            restorers.push_back(static_cast<mobile::service::events::SessionEvent&>(e).methodCaller);
        }));
    }
    void TearDown() override {
        // The service goes first, while the fakes its lambdas reach through `this`, and all that
        // the base class takes down, are still there.
        service.reset();
        PhoneTest::TearDown();
    }
    // Call it once per test, since creating a queue under a name already taken throws
    // std::logic_error. The tests rely on "order" being served before "online", and on the service
    // stopping when "order" completes.
    void standardQueues() {
        service->createUploadQueue("order", true, false, false, true);
        service->createUploadQueue("online", false, true, false, false);
    }
    // The photo ids the native uploader was asked to send, in order.
    std::vector<int> sent() const {
        // Goes through every ImageUploader context, not just the latest, because the service
        // releases its uploader when idle and a later run may open another. The photo id is the
        // first argument, passed as text.
        std::vector<int> ids;
        for (const auto& ctx : runtime->contexts("ImageUploader"))
            for (const auto& call : ctx->callsOf("uploadImageFile")) ids.push_back(std::stoi(call.args[0].asText()));
        return ids;
    }
    // Ends photo `id`'s native upload: the legacy script answers with the
    // photo's new remote id, or the upload fails with `error`.
    void succeed(int id, int remoteId) {
        // The native status only says that the transfer ended; the script's body says whether the
        // photo was stored. succeed(2, 502) answers `<result id="502">true</result>`, and photo 2
        // then has remote id 502.
        uploadStatus("IMAGE_UPLOAD_COMPLETE", id,
                     platform::Value::object(
                         {{"response", "<result id=\"" + std::to_string(remoteId) + "\">true</result>"}}));
    }
    void fail(int id, const std::string& error = "broken pipe") {
        uploadStatus("IMAGE_UPLOAD_FAILURE", id, platform::Value::object({{"details", error}}));
    }
    // Compares the whole list, order included, so an unexpected extra event fails too. Clearing it
    // afterwards makes the next call cover only what came since.
    void expectHeard(std::vector<std::string> lines) {
        EXPECT_EQ(heard, lines);
        heard.clear();
    }

    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    std::shared_ptr<FakeAccount> customer = std::make_shared<FakeAccount>(), guest = std::make_shared<FakeAccount>();
    mobile::model::domain::AlbumPtr tempAlbum = std::make_shared<mobile::model::domain::Album>(0, "local_tmp");
    ImageUploadServiceImpl::Photos previous;
    std::vector<std::vector<std::string>> lookups;
    std::shared_ptr<NetworkMonitor> monitor = std::make_shared<NetworkMonitor>();
    // Unset by default, as if the setting had never been stored. The text "false" is what forbids
    // uploads over the mobile network.
    std::optional<std::string> mobileData;
    std::string storageType = "SILO";
    std::shared_ptr<CountingLoader> loader = std::make_shared<CountingLoader>();
    std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    std::shared_ptr<mobile::service::remote::test::FakeServer> server =
        std::make_shared<mobile::service::remote::test::FakeServer>();
    std::shared_ptr<Storage> props = std::make_shared<Storage>();
    std::unique_ptr<ImageUploadServiceImpl> service;
    std::vector<std::string> heard;
    std::vector<mobile::service::remote::MethodCallerPtr> restorers;
    std::vector<platform::Subscription> subs;
};

}  // namespace media_test
