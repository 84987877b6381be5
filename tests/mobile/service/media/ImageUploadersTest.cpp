/*
 * Checks the two photo uploaders: one sends to an online address through the native uploader, the
 * other to a kiosk link. The test plays the native side, reading the arguments of the recorded
 * calls and sending status events back. The outcome is dispatched on the uploader itself and
 * gathered as text by Ending, while the results also land on the upload and its photo. An online
 * upload needs both a prepared file and an address, and starts to send only when it has both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PhoneFixture.h"
#include "mobile/ane/net/FTPClient.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/media/upload/ImageUploaders.h"
#include "support/ScopedTempFolder.h"

namespace media_test {
namespace {

namespace d = mobile::model::domain;
using mobile::model::transient::ImageUploadUrl;
using mobile::service::media::ImageUploaderLocal;
using mobile::service::media::ImageUploaderOnline;
using mobile::service::media::ImageUploadEvent;
using mobile::service::media::UploadAnalytics;

struct Analytics : UploadAnalytics {
    std::vector<std::string> sent;
    void track(const std::string& name, const platform::Value& props) override {
        // One line per event, the name first and then its properties as JSON, so a test can search
        // both as text.
        sent.push_back(name + " " + props.toJsonText());
    }
};

// The outcome an uploader dispatched on itself: "complete" or the failure's error.
struct Ending {
    std::vector<std::string> lines;
    std::vector<platform::Subscription> subs;
    // Several uploaders may be listened to in turn, and all of them write to the same lines. The
    // callbacks hold `this`, so an Ending must not be moved once it listens.
    void listen(platform::EventDispatcher& uploader) {
        subs.push_back(uploader.subscribe(ImageUploadEvent::IMAGE_UPLOAD_COMPLETE,
                                          [this](platform::Event&) { lines.push_back("complete"); }));
        subs.push_back(uploader.subscribe(ImageUploadEvent::IMAGE_UPLOAD_FAILURE, [this](platform::Event& e) {
            lines.push_back(static_cast<ImageUploadEvent&>(e).error);
        }));
    }
};

auto signedAddress(int imageId = 901) {
    // The 44 and the image id are what the photo takes over as its album id and remote id when the
    // upload completes.
    return std::make_shared<ImageUploadUrl>("https://store.test/put/1", "uuid-1", 44, imageId, 1e15);
}

class ImageUploadersTest : public PhoneTest {
protected:
    std::unique_ptr<ImageUploaderOnline> online(const mobile::model::transient::ImageUploadPtr& u, bool resize = false) {
        // Made on first use, which is after the test has chosen its phone, and then shared by all
        // uploaders of the test.
        if (!uploaderFacade) uploaderFacade = std::make_shared<mobile::ane::net::ImageUploader>();
        auto made = std::make_unique<ImageUploaderOnline>(assistant, uploaderFacade, u, "online", resize, analytics);
        // Subscribed before the caller can start the uploader, so no outcome is missed.
        ending.listen(*made);
        return made;
    }
    std::shared_ptr<mobile::ane::net::ImageUploader> uploaderFacade;
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    Ending ending;
};

TEST_F(ImageUploadersTest, OnAndroidThePhotosOwnFileIsSentUnchangedToASignedAddress) {
    phone("Android");
    auto image = photo(56, 3000, 2000);
    auto u = upload(image);
    // With the address known beforehand, start sends the file within the call and the arguments
    // can be read right after it.
    u->setUploadUrl(signedAddress());
    auto uploader = online(u);
    uploader->start();
    const auto& args = native("ImageUploader")->lastArgs("uploadImageFile");
    EXPECT_EQ(args[0].asText(), "56");
    EXPECT_EQ(args[1].asText(), "/photos/56.jpg");
    EXPECT_EQ(args[2].asText(), "https://store.test/put/1");
    EXPECT_FALSE(args[3].asBool()) << "a signed address needs no reply";
    ASSERT_TRUE(image->getTransferDim());
    EXPECT_EQ(image->getTransferDim()->width(), 3000) << "the photo's own size";
    // All uploads share one native channel, so a status is matched by photo id. The one for 57
    // must leave the upload of 56 untouched.
    uploadStatus("IMAGE_UPLOAD_PROGRESS", 57, platform::Value::object({{"bytesUploaded", 1}, {"bytesTotal", 2}}));
    EXPECT_EQ(u->bytesUploaded(), 0) << "another photo's status";
    uploadStatus("IMAGE_UPLOAD_PROGRESS", 56, platform::Value::object({{"bytesUploaded", 10}, {"bytesTotal", 20}}));
    EXPECT_EQ(u->bytesUploaded(), 10);
    // The reply's content does not matter here. The ids checked below, 901 and 44, come from the
    // signed address.
    uploadStatus("IMAGE_UPLOAD_COMPLETE", 56, platform::Value::object({{"response", "ignored"}}));
    EXPECT_EQ(ending.lines, std::vector<std::string>{"complete"});
    EXPECT_TRUE(u->isComplete());
    EXPECT_EQ(image->getRemoteId(), 901);
    EXPECT_EQ(image->albumRemoteId, 44);
    EXPECT_EQ(image->uploadStatus, "unverified");
    EXPECT_EQ(image->uploadedWidth, 3000);
    EXPECT_FALSE(image->getTransferDim()) << "cleared on completion";
    ASSERT_EQ(analytics->sent.size(), 2u);
    EXPECT_EQ(analytics->sent[0].substr(0, 15), "UPLOAD_STARTED ");
    EXPECT_NE(analytics->sent[1].find("uploadTime"), std::string::npos);
}

TEST_F(ImageUploadersTest, OnIOSALargePhotoIsAskedForAtTheRestrictionAndAFittingOneWithoutASize) {
    phone("iOS");
    struct Case {
        int width, height;
        int askedWidth, askedHeight;
    };
    // The longer side is brought down to 4000 and the other follows, rounded down: 4000 * 4000 /
    // 6000 = 2666. A 3000 by 2000 photo fits already, and 0 by 0 asks for no scaling.
    for (const Case c : {Case{6000, 4000, 4000, 2666}, Case{3000, 2000, 0, 0}}) {
        // Forgets the previous case, so that lastArgs can only find this one's call.
        native("ImageAssistant")->clearCalls();
        auto u = upload(photo(1, c.width, c.height));
        auto uploader = online(u, true);
        uploader->start();
        const auto& args = native("ImageAssistant")->lastArgs("processImageForUpload");
        EXPECT_EQ(args[2].toInt(), c.askedWidth);
        EXPECT_EQ(args[3].toInt(), c.askedHeight);
        EXPECT_EQ(args[4].toInt(), 90);
        // Ends the export with a failure, so that nothing is left open when the uploader goes out
        // of scope.
        native("ImageAssistant")->sendStatus("UPLOAD_IMAGE_READY", R"({"success":false,"details":"x"})");
        settle();
    }
}

TEST_F(ImageUploadersTest, AnUploadWithoutAddressWaitsAndTheErrorMarkerEndsItDeletingThePreparedFile) {
    phone("iOS");
    test_support::ScopedTempFolder tmp("uploader");
    // A real file, because the uploader reads its size and later deletes it. "jpeg bytes" has 10
    // characters, hence the fileSize of 10 below.
    const auto prepared = tmp.write("prepared.jpg", "jpeg bytes");
    auto u = upload(photo(2, 6000, 4000));
    auto uploader = online(u, true);
    uploader->start();
    platform::Value answer = platform::Value::object(
        {{"success", true}, {"path", prepared.string()}, {"width", 4000}, {"height", 2666}});
    native("ImageAssistant")->sendStatus("UPLOAD_IMAGE_READY", answer);
    settle();
    EXPECT_EQ(u->image()->fileSize, 10);
    EXPECT_EQ(native("ImageUploader")->count("uploadImageFile"), 0u) << "nothing sent while waiting";
    // The marker takes the place of an address when none could be had. It wakes the waiting
    // upload, which then fails and removes the prepared file.
    u->setUploadUrl(ImageUploadUrl::ERROR_UPLOAD_URL());
    settle();
    EXPECT_EQ(ending.lines, std::vector<std::string>{"Failed to obtain upload Url"});
    EXPECT_FALSE(std::filesystem::exists(prepared));
}

TEST_F(ImageUploadersTest, TheLegacyScriptsReplyNamesThePhotoOrTheError) {
    phone("Android");
    struct Case {
        const char* reply;
        const char* outcome;
        int remoteId;
    };
    // Success needs the exact text "true" and an id other than 0. In the fourth case the spaces
    // around "true" make it a failure, and as there is no message attribute the error is empty. A
    // reply that cannot be parsed gets an error of its own.
    const Case cases[] = {
        {R"(<result id="55">true</result>)", "complete", 55},
        {R"(<result id="0">true</result>)", "Invalid image id returned: '0'", 0},
        {R"(<result message="SESSION_TIMEOUT">false</result>)", "SESSION_TIMEOUT", 0},
        {R"(<result id="5">  true </result>)", "", 0},
        {"not xml at all", "Failed to parse XML respose", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        ending.lines.clear();
        auto image = photo(3);
        auto u = upload(image);
        // Where the signed address has 901 this one has 0, so the photo's id can only come from
        // the reply.
        u->setUploadUrl(std::make_shared<ImageUploadUrl>("https://b/save_image.php?session_id=s", std::nullopt, 30, 0, 0));
        auto uploader = online(u);
        uploader->start();
        EXPECT_TRUE(native("ImageUploader")->lastArgs("uploadImageFile")[3].asBool()) << "the reply is needed";
        uploadStatus("IMAGE_UPLOAD_COMPLETE", 3, platform::Value::object({{"response", c.reply}}));
        EXPECT_EQ(ending.lines, std::vector<std::string>{c.outcome});
        EXPECT_EQ(image->getRemoteId(), c.remoteId);
        if (c.remoteId) {
            // Unlike an upload to a signed address, this one does not leave the photo
            // "unverified".
            EXPECT_EQ(image->uploadStatus, "");
        }
    }
}

TEST_F(ImageUploadersTest, ANativeFailureWithoutDetailsIsUnknownAndACancelledUploadSaysNothingMore) {
    phone("Android");
    auto u = upload(photo(4));
    u->setUploadUrl(signedAddress());
    auto uploader = online(u);
    uploader->start();
    uploadStatus("IMAGE_UPLOAD_FAILURE", 4);
    EXPECT_EQ(ending.lines, std::vector<std::string>{"Uknown error"});
    // The failure also takes the progress back to zero.
    EXPECT_EQ(u->progress(), 0);

    ending.lines.clear();
    auto other = upload(photo(5));
    other->setUploadUrl(signedAddress());
    auto cancelled = online(other);
    cancelled->start();
    cancelled->cancel();
    EXPECT_EQ(native("ImageUploader")->lastArgs("cancelUpload")[0].asText(), "5");
    // The native side may still report an upload that was cancelled. Such a late status must not
    // become an event.
    uploadStatus("IMAGE_UPLOAD_COMPLETE", 5);
    EXPECT_TRUE(ending.lines.empty());
}

// A kiosk link that records the transfer and answers as told.
struct Kiosk : mobile::service::local::transfer::LocalUploader {
    std::vector<std::string> files;
    // Not owned. It is the delegate of the latest transfer and may be called only while that
    // uploader exists.
    mobile::service::local::transfer::LocalTransferDelegate* waiting = nullptr;
    void setEncryptionKey(const std::optional<std::string>&) override {}
    void transferText(const std::string&, const std::string&,
                      mobile::service::local::transfer::LocalTransferDelegate*) override {}
    void transferFile(const std::string& networkPath, const std::string& nativePath,
                      mobile::service::local::transfer::LocalTransferDelegate* delegate) override {
        files.push_back(networkPath + " " + nativePath);
        waiting = delegate;
    }
};

TEST_F(ImageUploadersTest, AKioskTransferSetsTheNetworkPathOrFailsWithUploadFailed) {
    phone("Android");
    Kiosk kiosk;
    for (bool ok : {true, false}) {
        ending.lines.clear();
        auto image = photo(6);
        auto u = upload(image);
        // The image name serves as the target path on the kiosk and, after a success, becomes the
        // photo's network path.
        u->setImageName("812/6.jpg");
        ImageUploaderLocal uploader(&kiosk, assistant, u, "order", false);
        ending.listen(uploader);
        uploader.start();
        EXPECT_EQ(kiosk.files.back(), "812/6.jpg /photos/6.jpg");
        kiosk.waiting->transferProgressReceived(5, 10);
        EXPECT_EQ(u->bytesUploaded(), 5);
        // The kiosk's own text is not passed on: "FTP said no" is told as "Upload failed", and the
        // photo then keeps no network path.
        kiosk.waiting->transferComplete(ok, "FTP said no");
        EXPECT_EQ(ending.lines, std::vector<std::string>{ok ? "complete" : "Upload failed"});
        EXPECT_EQ(image->getNetworkPath(), ok ? std::optional<std::string>("812/6.jpg") : std::nullopt);
    }
}

}  // namespace
}  // namespace media_test
