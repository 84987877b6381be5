/*
 * Runs the media provider against a local picture server and checks how a request for a photo
 * variant ends. A request returns a notifier at once; the test subscribes to it, turns the frame
 * loop and the HTTP client, and reads the outcome from the event. Online photos go through the
 * server, while a device photo goes to the native side, which is absent here. The server's request
 * count tells how many variants were really tried.
 */
#include "mobile/service/media/ImageMasterImpl.h"

#include <gtest/gtest.h>

#include <fstream>

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/ExtensionConfig.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/service/local/StorageInFolder.h"
#include "mobile/service/remote/BackendTestFixture.h"
#include "MediaFixture.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/util/AssetResolver.h"
#include "platform/net/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedTempFolder.h"
#include "support/TurnUntil.h"

namespace {

using namespace mobile::service::media;
using namespace mobile::ui;
using mobile::model::domain::AlbumImage;
using test_support::LoopbackHttpServer;
using test_support::ScriptedResponse;

using Storage = local_test::StorageInFolder;

// The media provider over a picture server on 127.0.0.1.
class ImageMasterImplTest : public ::testing::Test {
protected:
    void SetUp() override {
        storage->folder = tmp.path();
        resolver = std::make_shared<mobile::util::AssetResolver>(storage);
        monitor->https = false;
        master = std::make_shared<ImageMasterImpl>(
            ImageMasterImpl::Collaborators{.resolver = resolver, .monitor = monitor, .http = &http});
        // The path decides the answer: "missing" gives a 404, "slow" delays the answer by 300 ms,
        // and anything under /albums/ gets a real JPEG body.
        server.setFallback([](const test_support::RecordedRequest& r) {
            if (r.path.find("missing") != std::string::npos) return ScriptedResponse::text("gone", 404);
            // Album photos are pictures (the provider refuses other bodies).
            const bool photo = r.path.rfind("/albums/", 0) == 0;
            auto answer = ScriptedResponse::text(photo ? media_test::jpeg() : "picture " + r.path);
            if (r.path.find("slow") != std::string::npos) answer.delayMs = 300;
            return answer;
        });
    }
    bool runUntil(const std::function<bool()>& done) {
        // The loop and the client are turned together, because the transfer moves in one and the
        // events are delivered by the other. The limit of 120 seconds only matters when a test
        // hangs.
        return test_support::turnUntil(platform::FrameLoop::main(), http, done, std::chrono::seconds(120));
    }
    // An online photo whose variants lie under the server's album folder.
    std::shared_ptr<AlbumImage> onlinePhoto(int remoteId) {
        // The id becomes the file name and the variant its folder: photo 41 in the small size is
        // looked for at /albums/demo/small/41.jpg.
        auto image = std::make_shared<AlbumImage>(remoteId);
        image->mediaSource = AlbumImage::SOURCE_ONLINE;
        image->filePath = server.url("/albums/demo");
        image->width = 4000;
        image->height = 3000;
        return image;
    }

    test_support::ScopedTempFolder tmp{"image-master"};
    std::shared_ptr<Storage> storage = std::make_shared<Storage>();
    std::shared_ptr<mobile::util::AssetResolver> resolver;
    LoopbackHttpServer server;
    platform::HttpClient http;
    std::shared_ptr<mobile::service::remote::test::FakeMonitor> monitor =
        std::make_shared<mobile::service::remote::test::FakeMonitor>();
    // Declared last so that it is released first. It holds a plain pointer to http, which must
    // outlive it.
    std::shared_ptr<ImageMasterImpl> master;
};

// Holds and the waiting queue: MediaProviderTest.

TEST_F(ImageMasterImplTest, ARemotePhotosVariantIsDownloadedAndKeptAsItsLocalCopy) {
    auto image = onlinePhoto(41);
    auto notifier = master->downloadAlbumImageSize(image, AlbumImage::SIZE_NAME_SMALL);
    ASSERT_TRUE(notifier);
    // A second request for the same variant while the first is running joins it and gets the same
    // notifier.
    EXPECT_EQ(master->downloadAlbumImageSize(image, AlbumImage::SIZE_NAME_SMALL), notifier);
    std::string local, remote;
    auto sub = notifier->subscribe(AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOADED, [&](platform::Event& e) {
        local = static_cast<AlbumImageEvent&>(e).localUrl;
        remote = static_cast<AlbumImageEvent&>(e).remoteUrl;
    });
    ASSERT_TRUE(runUntil([&] { return !local.empty(); }));
    EXPECT_EQ(remote, server.url("/albums/demo/small/41.jpg"));
    // The local address is also kept on the image's own size entry, where later readers find it
    // without the event.
    EXPECT_EQ(image->getSizeByName(AlbumImage::SIZE_NAME_SMALL)->getLocalUrl(), local);
    std::ifstream in(local, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(body, media_test::jpeg());
}

TEST_F(ImageMasterImplTest, AVariantThatFailsGivesWayToTheNextOne) {
    auto image = onlinePhoto(42);
    // With this folder every variant answers 404, so the provider walks through them all before it
    // gives up.
    image->filePath = server.url("/albums/missing");
    auto notifier = master->downloadAlbumImage(image, 600, 600, "tacticClosest");
    std::string failure;
    // A flag of its own, so that the wait also ends if the failure carries no text, and the check
    // below then shows it.
    bool done = false;
    auto sub = notifier->subscribe(AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOAD_FAILED, [&](platform::Event& e) {
        failure = static_cast<AlbumImageEvent&>(e).error.value_or("");
        done = true;
    });
    // One failure event is told for the whole request, after the last variant and not after each.
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(failure, "I/O network error") << "the file saver's error for a refused answer";
    EXPECT_EQ(server.requestCount(), 3u) << "every variant but the original was tried once";
    EXPECT_TRUE(image->getContentFailedToLoad());
}

TEST_F(ImageMasterImplTest, AVariantTooLargeToAskForFailsAfterTheCallHasReturned) {
    auto image = onlinePhoto(43);
    image->filePath.clear();
    // The folder is cleared above, so this single entry is the only variant. Its 8192 by 100 size
    // is enough to have it refused before any request goes out.
    image->setSizes({std::make_shared<mobile::model::domain::AlbumImageSize>(server.url("/huge.jpg"), 8192, 100,
                                                                             true, "large")});
    auto notifier = master->downloadAlbumImageSize(image, AlbumImage::SIZE_NAME_LARGE);
    std::string failure;
    auto sub = notifier->subscribe(AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOAD_FAILED, [&](platform::Event& e) {
        failure = static_cast<AlbumImageEvent&>(e).error.value_or("");
    });
    ASSERT_TRUE(runUntil([&] { return !failure.empty(); }));
    EXPECT_EQ(failure, "Execution not possible");
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ImageMasterImplTest, WithoutANativeSideADevicePhotoExportFailsAtOnceButIsToldLater) {
    // The extension is shared by the whole process, so the test starts from a reset one. The empty
    // configuration leaves it without a native side.
    mobile::ane::CorvaneExtension::resetForTesting();
    mobile::ane::CorvaneExtension::init(mobile::ane::ExtensionConfig{});
    // Remote id 0 together with a native address makes this a photo that exists only on the
    // device.
    auto image = std::make_shared<AlbumImage>(0);
    image->nativeUrl = "/photos/a.jpg";
    image->width = 4000;
    image->height = 3000;
    auto notifier = master->downloadAlbumImageSize(image, AlbumImage::SIZE_NAME_SMALL);
    ASSERT_TRUE(notifier);
    std::string failure;
    auto sub = notifier->subscribe(AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOAD_FAILED, [&](platform::Event& e) {
        failure = static_cast<AlbumImageEvent&>(e).error.value_or("");
    });
    EXPECT_TRUE(failure.empty()) << "not within the call";
    // One turn is enough, since the failure was known at once and only its delivery was put off.
    platform::FrameLoop::main().turn(false);
    EXPECT_EQ(failure, mobile::ane::ImageAssistant::NO_NATIVE_PROCESSING);
    auto again = master->downloadAlbumImageSize(image, AlbumImage::SIZE_NAME_SMALL);
    // Sharing holds only while a request is running. After the failure a new request starts afresh
    // and gets its own notifier.
    EXPECT_NE(again, notifier) << "an ended export is not shared";
    // The provider is let go before the extension is reset, so it does not outlive the setup it
    // worked with.
    master.reset();
    mobile::ane::CorvaneExtension::resetForTesting();
}

}  // namespace
