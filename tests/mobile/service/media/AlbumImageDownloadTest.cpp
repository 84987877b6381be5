/*
 * Drives ImageMasterImpl's downloads from two sources: sizes of online photos fetched from a
 * scripted HTTP server, and device photos prepared by a scripted native side. A download call
 * returns a notifier at once and the result follows as an event, so each test subscribes after the
 * call and then runs the loop until a line is heard. Failures are checked on two levels, the
 * single size, which may be marked as unavailable, and the whole photo. Requests are read from the
 * server's list, native work from the calls counted in the runtime.
 */
#include <gtest/gtest.h>

#include "MediaFixture.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/ExtensionConfig.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/service/media/ImageMasterImpl.h"
#include "mobile/service/media/download/ImageDownloadRequest.h"
#include "mobile/service/media/download/PictureCheck.h"
#include "mobile/ui/DownloadEvents.h"
#include "platform/native/ScriptedNativeRuntime.h"

namespace media_test {
namespace {

using mobile::service::media::ImageDownloadRequestImpl;
using mobile::service::media::ImageMasterImpl;
using mobile::ui::AlbumImageDownloadNotifier;
using mobile::ui::AlbumImageEvent;

// What a notifier announced: "ok <remote> <local>" or "failed <error>".
struct Heard {
    std::vector<std::string> lines;
    std::vector<platform::Subscription> subs;
    // Both listeners capture this, so a Heard must stay in place for as long as events can arrive.
    void listen(const std::shared_ptr<AlbumImageDownloadNotifier>& n) {
        subs.push_back(n->subscribe(AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOADED, [this](platform::Event& e) {
            // The cast is unchecked and relies on both event names carrying an AlbumImageEvent.
            auto& a = static_cast<AlbumImageEvent&>(e);
            lines.push_back("ok " + a.remoteUrl + " " + a.localUrl);
        }));
        subs.push_back(n->subscribe(AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOAD_FAILED, [this](platform::Event& e) {
            lines.push_back("failed " + static_cast<AlbumImageEvent&>(e).error.value_or(""));
        }));
    }
};

class AlbumImageDownloadTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        // The assistant is fetched through a function because phone and desktop create it after
        // the master. Tests with online photos call neither and leave it null.
        master = std::make_shared<ImageMasterImpl>(ImageMasterImpl::Collaborators{
            .resolver = resolver, .monitor = monitor, .imageAssistant = [this] { return assistant; }, .http = &http});
    }
    // The master and the assistant go before the extension is reset beneath them.
    void TearDown() override {
        master.reset();
        assistant.reset();
        mobile::ane::CorvaneExtension::resetForTesting();
    }
    // A scripted phone whose image processor the test answers.
    void phone(const std::string& platformName) {
        // The order counts: the runtime has to be in force before the extension is initialised,
        // and the assistant is made last. The reset clears what an earlier test set up in the
        // static extension.
        runtime = std::make_shared<platform::ScriptedNativeRuntime>(platformName);
        scope = std::make_unique<platform::ScopedNativeRuntime>(runtime);
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::ane::CorvaneExtension::init(mobile::ane::ExtensionConfig{});
        assistant = std::make_shared<mobile::ane::ImageAssistant>();
    }
    // The desktop: no native side at all.
    void desktop() {
        scope = std::make_unique<platform::ScopedNativeRuntime>(std::make_shared<platform::NoNativeRuntime>());
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::ane::CorvaneExtension::init(mobile::ane::ExtensionConfig{});
        assistant = std::make_shared<mobile::ane::ImageAssistant>();
    }
    void nativeAnswers(const std::string& type, const std::string& json) {
        runtime->context("ImageAssistant")->sendStatus(type, json);
        // Lets the work that the answer sets off run, such as the start of the next waiting device
        // photo.
        settle();
    }
    // Has a path on the phone and no sizes set by hand, yet small and large can be asked for by
    // name.
    std::shared_ptr<d::AlbumImage> devicePhoto(const std::string& path) {
        auto image = std::make_shared<d::AlbumImage>();
        image->nativeUrl = path;
        image->width = 4000;
        image->height = 3000;
        return image;
    }

    // Set by phone alone, so nativeAnswers needs a phone call before it.
    std::shared_ptr<platform::ScriptedNativeRuntime> runtime;
    std::unique_ptr<platform::ScopedNativeRuntime> scope;
    std::shared_ptr<mobile::ane::ImageAssistant> assistant;
    std::shared_ptr<ImageMasterImpl> master;
};

TEST_F(AlbumImageDownloadTest, ASizeThatCannotBeAskedForFailsWithoutATransferAfterTheCallHasReturned) {
    struct Case {
        const char* name;
        int width, height;
        bool fetched;
    };
    // A side may reach 8191 and the area 16777215. So 4096 * 4096 = 16777216 is refused while 4095
    // * 4097 = 16777215 passes, and 8192 fails by its side however small the other one is.
    const Case cases[] = {
        {"8191 wide", 8191, 2000, true},      {"8192 wide", 8192, 100, false},
        {"8192 tall", 100, 8192, false},      {"16777216 pixels", 4096, 4096, false},
        {"16777215 pixels", 4095, 4097, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto photo = onlinePhoto(1);
        photo->setSizes({std::make_shared<d::AlbumImageSize>(server.url("/big.jpg"), c.width, c.height, true, "large")});
        // The server counts across all cases, so each one compares against its own start.
        const size_t before = server.requestCount();
        Heard heard;
        auto notifier = master->downloadAlbumImageSize(photo, "large");
        heard.listen(notifier);
        // The caller has no notifier to listen to until the call returns, so an event sent within
        // it would be lost.
        EXPECT_TRUE(heard.lines.empty());
        ASSERT_TRUE(runUntil([&] { return !heard.lines.empty(); }));
        EXPECT_EQ(heard.lines[0].substr(0, 2) == "ok", c.fetched) << heard.lines[0];
        EXPECT_EQ(server.requestCount() - before, c.fetched ? 1u : 0u);
        if (!c.fetched) {
            EXPECT_EQ(heard.lines[0], "failed Execution not possible");
        }
        // With its one size refused the whole photo counts as failed.
        EXPECT_EQ(photo->getContentFailedToLoad(), !c.fetched);
    }
}

TEST_F(AlbumImageDownloadTest, AFailedSizeGivesWayToTheNextAndIsNeverTriedAgainForThatPhoto) {
    auto photo = onlinePhoto(2, {160, 400, 600});
    // Index 1 is the size of 400, the closest to the 400 by 300 asked for below, so it is tried
    // first.
    photo->getSizes()[1]->remoteUrl = server.url("/missing/400");
    Heard heard;
    heard.listen(master->downloadAlbumImage(photo, 400, 300, "tacticClosest"));
    ASSERT_TRUE(runUntil([&] { return !heard.lines.empty(); }));
    // Worked out for the size of 600, because the local file belongs to the size that loaded in
    // the end and not to the one first chosen.
    const auto file = resolver->getFileForStoringRemoteAlbumImage(*photo, *photo->getSizes()[2]);
    ASSERT_EQ(heard.lines.size(), 1u);
    EXPECT_EQ(heard.lines[0], "ok " + server.url("/photo/2/600") + " " + file.string());
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/missing/400", "/photo/2/600"}));
    // The mark is kept on the photo's size, which is how the second download knows to pass it
    // over.
    EXPECT_FALSE(photo->getSizes()[1]->isRemoteAvailable());
    Heard again;
    again.listen(master->downloadAlbumImage(photo, 400, 300, "tacticClosest"));
    ASSERT_TRUE(runUntil([&] { return !again.lines.empty(); }));
    EXPECT_EQ(requestedPaths().back(), "/photo/2/600") << "the failed size is not tried again";
    // One size loaded, so the photo itself is not marked as failed.
    EXPECT_FALSE(photo->getContentFailedToLoad());
}

TEST_F(AlbumImageDownloadTest, ASizeWhoseBodyIsNoUsablePictureIsUnsupportedAndTheNextIsTried) {
    // The request is answered, but the body is no picture; the failure shows only when the content
    // is looked at.
    server.on("/photo/4/400", ScriptedResponse::text("<html>not found</html>"));
    auto photo = onlinePhoto(4, {160, 400, 600});
    Heard heard;
    heard.listen(master->downloadAlbumImage(photo, 400, 300, "tacticClosest"));
    ASSERT_TRUE(runUntil([&] { return !heard.lines.empty(); }));
    EXPECT_EQ(heard.lines[0].substr(0, 3), "ok ");
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/photo/4/400", "/photo/4/600"}));
    // The body is checked before anything is saved, so no file is left that could later be taken
    // for the picture.
    EXPECT_FALSE(std::filesystem::exists(resolver->getFileForStoringRemoteAlbumImage(*photo, *photo->getSizes()[1])))
        << "nothing written for the refused body";

    // With a single size there is no next one to try, so its error reaches the listener.
    auto alone = onlinePhoto(5, {160});
    server.on("/photo/5/160", ScriptedResponse::text("text"));
    Heard failed;
    failed.listen(master->downloadAlbumImageSize(alone, "small"));
    ASSERT_TRUE(runUntil([&] { return !failed.lines.empty(); }));
    EXPECT_EQ(failed.lines[0], "failed Unsupported format") << "the last failed save's error";
}

TEST(PictureCheck, OnlyPngAndJpegPicturesWithinTheDecodableSizePass) {
    auto jpegOf = [](int w, int h) {
        platform::BitmapData pixels(w, h, false, 0xFF000000);
        auto bytes = platform::ImageCodec::encodeJPEG(pixels, 50);
        return std::string(bytes.begin(), bytes.end());
    };
    // Builds just the start of a PNG: the 8-byte signature, the IHDR chunk's length of 13 and its
    // name, width and height, and five zero bytes, 29 bytes in all. That is enough because the
    // check goes by the declared size and needs no pixel data.
    auto png = [](uint32_t w, uint32_t h) {
        std::string b = "\x89PNG\r\n\x1a\n";
        // The explicit length of 8 is needed: taken as a plain C string, the text would end at its
        // first zero byte.
        b += std::string("\0\0\0\x0dIHDR", 8);
        // Most significant byte first, as PNG stores numbers: 8191 becomes 00 00 1F FF.
        for (uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
        return b + std::string(5, '\0');
    };
    // The pair is width, then height; unequal sides would show a swap.
    EXPECT_EQ(mobile::service::media::declaredPictureSize(jpegOf(30, 20)), (std::pair<int, int>{30, 20}));
    // 8191 * 2048 = 16775168, so both the side and the area are within their limits.
    EXPECT_TRUE(mobile::service::media::isUsablePicture(png(8191, 2048)));
    EXPECT_FALSE(mobile::service::media::isUsablePicture(png(8192, 10)));
    EXPECT_FALSE(mobile::service::media::isUsablePicture(png(4096, 4096)));
    EXPECT_TRUE(mobile::service::media::isUsablePicture(png(4095, 4097)));
    EXPECT_FALSE(mobile::service::media::isUsablePicture("GIF89a..."));
    // Ten bytes end before a JPEG's frame header can have given both dimensions, so the size stays
    // unknown and the picture is refused.
    EXPECT_FALSE(mobile::service::media::isUsablePicture(jpegOf(30, 20).substr(0, 10)));
}

TEST_F(AlbumImageDownloadTest, WithoutAConnectionAPhotoFailsAndNoSizeIsMarked) {
    monitor->connected = false;
    auto photo = onlinePhoto(3);
    Heard heard;
    heard.listen(master->downloadAlbumImageSize(photo, "small"));
    ASSERT_TRUE(runUntil([&] { return !heard.lines.empty(); }));
    EXPECT_EQ(heard.lines, std::vector<std::string>{"failed Connection unavailable"});
    // A mark lasts, so setting one here would keep the size from being tried once the connection
    // is back.
    for (const auto& size : photo->getSizes()) EXPECT_TRUE(size->isRemoteAvailable());
    EXPECT_FALSE(photo->getContentFailedToLoad());
}

TEST_F(AlbumImageDownloadTest, ADevicePhotosLargeSizeComesFromTheDesignPreparationAndItsSmallFromTheThumbnail) {
    phone("Android");
    auto photo = devicePhoto("/photos/a.jpg");
    Heard large, small;
    // Both sizes are requested before any answer; the small one has to wait until the large one is
    // done.
    large.listen(master->downloadAlbumImageSize(photo, "large"));
    small.listen(master->downloadAlbumImageSize(photo, "small"));
    auto& native = *runtime->context("ImageAssistant");
    EXPECT_EQ(native.count("processImageForDesign"), 1u);
    EXPECT_EQ(native.count("processImageThumbnail"), 0u) << "one device photo at a time";
    nativeAnswers("DESIGN_IMAGE_READY", R"({"success":true,"path":"/cache/a-design.jpg","width":2000,"height":1500})");
    // For a device photo the path on the phone stands in the place of the remote address.
    EXPECT_EQ(large.lines, std::vector<std::string>{"ok /photos/a.jpg /cache/a-design.jpg"});
    EXPECT_EQ(native.count("processImageThumbnail"), 1u);
    nativeAnswers("THUMBNAIL_IMAGE_READY", R"({"success":false,"details":"unreadable photo"})");
    EXPECT_EQ(small.lines, std::vector<std::string>{"failed unreadable photo"});
    // The failed thumbnail leaves small without a local file and does not touch the result already
    // kept for large.
    EXPECT_FALSE(photo->getSizeByName("small")->getLocalUrl());
    EXPECT_EQ(photo->getSizeByName("large")->getLocalUrl(), "/cache/a-design.jpg");
}

TEST_F(AlbumImageDownloadTest, TwoRequestsForTheSameDevicePhotoShareOneLoaderAndOneCancelKeepsItForTheOther) {
    phone("Android");
    auto busy = devicePhoto("/photos/busy.jpg");
    master->downloadAlbumImageSize(busy, "small");  // takes the one device slot
    auto photo = devicePhoto("/photos/b.jpg");
    auto first = master->downloadAlbumImageSize(photo, "small");
    auto second = master->downloadAlbumImageSize(photo, "small");
    EXPECT_EQ(first, second);
    // Both callers hold the same notifier, so one cancel takes back one request and the loader
    // stays queued for the other.
    master->cancelQueued(first);
    Heard heard;
    heard.listen(second);
    // The first answer belongs to the busy photo and frees the slot; only then does b start, and
    // the second answer is its own.
    nativeAnswers("THUMBNAIL_IMAGE_READY", R"({"success":true,"path":"/cache/busy.jpg"})");
    nativeAnswers("THUMBNAIL_IMAGE_READY", R"({"success":true,"path":"/cache/b.jpg"})");
    EXPECT_EQ(heard.lines, std::vector<std::string>{"ok /photos/b.jpg /cache/b.jpg"});
    // An unknown size name is refused by the call itself, not through a notifier.
    EXPECT_THROW(master->downloadAlbumImageSize(devicePhoto("/photos/c.jpg"), "original"), std::logic_error)
        << "no such size for a device photo";
}

TEST_F(AlbumImageDownloadTest, WithoutANativeSideADevicePhotoFailsAfterTheCallHasReturned) {
    desktop();
    auto photo = devicePhoto("/photos/d.jpg");
    Heard heard;
    heard.listen(master->downloadAlbumImageSize(photo, "small"));
    EXPECT_TRUE(heard.lines.empty());
    // The failure is delivered only when the loop runs, the same timing as for a refused online
    // size.
    settle();
    ASSERT_EQ(heard.lines.size(), 1u);
    EXPECT_EQ(heard.lines[0], std::string("failed ") + mobile::ane::ImageAssistant::NO_NATIVE_PROCESSING);
    // A photo that has failed before can be asked for again and still gets a notifier.
    EXPECT_NE(master->downloadAlbumImageSize(photo, "small"), nullptr);
}

TEST(ImageDownloadRequest, RefusesADevicePhoto) {
    // An image without any online size counts as a device photo here, and the constructor itself
    // throws, so no such request can exist.
    EXPECT_THROW(ImageDownloadRequestImpl(std::make_shared<d::AlbumImage>(), nullptr), std::logic_error);
}

}  // namespace
}  // namespace media_test
