/*
 * Plays the phone's native side for DeviceImageTransferServiceImpl while photos are picked and
 * dropped by hand. The selection's signals fill the service's queue, a pass connects and uploads
 * the queued photos one after another, and closing the session may send a summary named done.txt.
 * Each ftpAnswers call stands for one native event and must come in the order the service waits
 * for it, with a new ConnectionEstablished for the session's test, for each pass and for the
 * summary. Whether a screen is set as delegate decides if a failed photo is retried.
 */
#include <gtest/gtest.h>

#include "KioskFixture.h"
#include "mobile/service/local/transfer/DeviceImageTransferServiceImpl.h"
#include "mobile/service/remote/BackendTestFixture.h"
#include "mobile/service/local/transfer/PickedPhotos.h"

namespace kiosk_test {
namespace {

namespace d = mobile::model::domain;
using namespace mobile::service::local::transfer;

// Writes down each delegate call as a line; a session without an error reads "session open".
struct Screen : DeviceTransferDelegate {
    std::vector<std::string> heard;
    void transferSessionCreated(const std::optional<std::string>& error) override {
        heard.push_back("session " + error.value_or("open"));
    }
    void transferStarted(const mobile::model::transient::ImageUploadPtr& u) override {
        // The name is dereferenced unchecked, so an upload must have one before its start is
        // announced.
        heard.push_back("started " + *u->getImageName());
    }
    void connectionFailed() override { heard.push_back("connection failed"); }
    void transferQueueProcessed() override { heard.push_back("processed"); }
};

// Lets a test take the network away in the middle of a session.
struct TransferNetwork : mobile::service::remote::test::FakeMonitor {
    bool network = true;
    bool hasNetwork() const override { return network; }
};

class PhotoTransferTest : public KioskTest {
protected:
    void start(const std::string& platformName = "Android") {
        phone(platformName);
        DeviceImageTransferServiceImpl::Collaborators c;
        c.imageAssistant = assistant;
        c.monitor = monitor;
        c.adapter = selection;
        // Captures the name by value, since the service keeps the lambda after start has returned.
        c.isIOS = [platformName] { return platformName == "iOS"; };
        service = std::make_unique<DeviceImageTransferServiceImpl>(std::move(c));
    }
    // Opens a session with the kiosk of code "1234" over the scripted side.
    void open() {
        // The screen listens just for the session's outcome and is taken off again below, so a
        // test runs without a delegate, and thus with retries, unless it sets one.
        service->setDelegate(&screen);
        service->createSession("1234");
        // Two answers are needed: the kiosk's reply with the server's settings, then a test
        // connection to that server.
        located(reply("KLQInfo=", demo::kiosk::transferSettings("127.0.0.1", 2121, "k", "pw", "/in", true, true)));
        ftpAnswers("FTPClient.ConnectionEstablished");
        ASSERT_EQ(screen.heard.back(), "session open");
        service->setDelegate(nullptr);
    }
    // Answers the photo file being sent now (its name is returned).
    std::string answerUpload(bool ok) {
        // Read before answering, because the answer can start the next upload and lastArgs would
        // then give that photo's name.
        const std::string name = native("FTPClient")->lastArgs("uploadFile")[1].asText();
        ftpAnswers(ok ? "FTPClient.UploadComplete" : "FTPClient.UploadFailed");
        return name;
    }
    // Of uploadText's arguments, index 0 is the content and index 1 the file name.
    std::string summary() { return native("FTPClient")->lastArgs("uploadText")[0].asText(); }

    std::shared_ptr<TransferNetwork> monitor = std::make_shared<TransferNetwork>();
    std::shared_ptr<transfer_test::PickedPhotos> selection =
        std::make_shared<transfer_test::PickedPhotos>();
    std::unique_ptr<DeviceImageTransferServiceImpl> service;
    Screen screen;
};

TEST_F(PhotoTransferTest, TheSummaryCountsArrivedKeptDeselectedAndFailedPhotos) {
    start();
    open();
    auto a = photo(1), b = photo(2), c = photo(3), f = photo(4);
    selection->select({a, b, c, f});
    ftpAnswers("FTPClient.ConnectionEstablished");  // the pass connects
    const std::string nameA = answerUpload(true);
    answerUpload(true);
    answerUpload(true);
    answerUpload(false);
    // Three uploads arrived and the fourth failed; the count takes in arrivals alone.
    EXPECT_EQ(service->transfersCount(), 3);
    selection->deselect({a});
    service->closeSession(true);
    ftpAnswers("FTPClient.ConnectionEstablished");  // the summary connects
    ASSERT_GE(native("FTPClient")->count("uploadText"), 1u);
    EXPECT_EQ(native("FTPClient")->lastArgs("uploadText")[1].asText(), "done.txt");
    EXPECT_EQ(native("FTPClient")->lastArgs("uploadText")[2].asText(), "") << "the summary goes unencrypted";
    // Photo a had arrived before it was deselected, so it still counts among the 3 complete.
    // syncData keeps 3 - 1 = 2 and lists a's file as invalid.
    EXPECT_EQ(summary(), R"({"total":4,"complete":3,"failed":1,"syncData":{"complete":2,"invalidFiles":[")" + nameA +
                             R"("]}})");
    ftpAnswers("FTPClient.UploadComplete");
    // With the summary uploaded the queue is gone and the selection is emptied as well.
    EXPECT_FALSE(service->queue()) << "closed";
    EXPECT_EQ(selection->selected()->length(), 0u);
}

TEST_F(PhotoTransferTest, APhotoDeselectedWhileItIsSentStillArrivesAsAnInvalidFile) {
    start();
    open();
    auto a = photo(1);
    selection->select({a});
    ftpAnswers("FTPClient.ConnectionEstablished");
    // The upload under way is not stopped: the file arrives, but the transfer count stays 0.
    selection->deselect({a});
    answerUpload(true);
    EXPECT_EQ(service->transfersCount(), 0);
    selection->select({a});  // reselected after it arrived: kept, not sent again
    EXPECT_EQ(service->transfersCount(), 1);
    EXPECT_EQ(native("FTPClient")->count("uploadFile"), 1u);
    service->closeSession(true);
    ftpAnswers("FTPClient.ConnectionEstablished");
    // Selected again, the photo's file is no longer invalid by the time the summary is put
    // together.
    EXPECT_NE(summary().find(R"("invalidFiles":[])"), std::string::npos) << summary();
}

TEST_F(PhotoTransferTest, WithoutAScreenAFailingPhotoIsTriedAgainEvery5SecondsUnderANewName) {
    start();
    open();
    selection->select({photo(1)});
    ftpAnswers("FTPClient.ConnectionEstablished");
    const std::string first = answerUpload(false);
    // The connection is closed between passes, so the retry below needs its own
    // ConnectionEstablished.
    EXPECT_EQ(native("FTPClient")->count("disconnect"), 2u) << "closed after the pass (and the test)";
    // 4999 + 1 ms make up the full pause of 5000: the first step must not start a retry, the
    // second must.
    platform::FrameLoop::main().advance(4999);
    EXPECT_EQ(native("FTPClient")->count("uploadFile"), 1u);
    platform::FrameLoop::main().advance(1);
    ftpAnswers("FTPClient.ConnectionEstablished");
    const std::string second = answerUpload(true);
    EXPECT_NE(first, second);
    // Names begin with a number, and stoi stops at the first character after it. The retry takes
    // the next number, so it does not write to the name that failed.
    EXPECT_EQ(std::stoi(second), std::stoi(first) + 1);
    EXPECT_EQ(second.substr(second.size() - 4), ".jpg");
}

TEST_F(PhotoTransferTest, WithTheProgressScreenThePassEndsAndTheScreenHearsOfIt) {
    start();
    open();
    service->setDelegate(&screen);
    selection->select({photo(1)});
    ftpAnswers("FTPClient.ConnectionEstablished");
    answerUpload(false);
    EXPECT_EQ(screen.heard.back(), "processed");
    // Longer than the 5000 ms pause, so a retry would have shown by now.
    platform::FrameLoop::main().advance(6000);
    EXPECT_EQ(native("FTPClient")->count("uploadFile"), 1u) << "no retry while a screen shows";
    ASSERT_TRUE(service->queue());
    // The failed photo stays in the queue although the pass is over.
    EXPECT_EQ(service->queue()->size(), 1u);
}

TEST_F(PhotoTransferTest, CancellingAPassKeepsOnlyTheFailedPhotosBeforeTheCurrentOne) {
    start();
    open();
    auto a = photo(1), b = photo(2), c = photo(3);
    selection->select({a, b, c});
    ftpAnswers("FTPClient.ConnectionEstablished");
    // Photo a fails, which makes b the current one.
    answerUpload(false);
    service->cancelQueueProcessing();
    ASSERT_TRUE(service->queue());
    // Only a has failed and stands before the current photo. Both b, still being sent, and c, not
    // yet begun, leave the queue.
    EXPECT_EQ(*service->queue(), std::vector<d::AlbumImagePtr>{a});
    // With no pass running the index is back at -1.
    EXPECT_EQ(service->queueIndex(), -1);
}

TEST_F(PhotoTransferTest, TheSameCodeAnswersAtOnceAndAnotherClosesTheOldSessionWithoutASummary) {
    start();
    open();
    selection->select({photo(1)});
    ftpAnswers("FTPClient.ConnectionEstablished");
    answerUpload(true);
    // Taken after open, which has already searched once, so the comparison shows whether the
    // repeated code searches again.
    const size_t searches = native("TransferServerLocator")->count("search");
    service->setDelegate(&screen);
    service->createSession("1234");
    EXPECT_EQ(screen.heard.back(), "session open");
    EXPECT_EQ(native("TransferServerLocator")->count("search"), searches) << "no broadcast";
    service->createSession("9999");
    // A photo had arrived in the old session, so closing it with a summary would have left an
    // uploadText here.
    EXPECT_EQ(native("FTPClient")->count("uploadText"), 0u) << "no summary for the old session";
}

TEST_F(PhotoTransferTest, NoSummaryWithoutArrivalsOrWithoutANetwork) {
    start();
    open();
    service->closeSession(true);
    // Nothing arrived, so there is nothing to sum up.
    EXPECT_EQ(native("FTPClient")->count("uploadText"), 0u);
    open();
    selection->select({photo(1)});
    ftpAnswers("FTPClient.ConnectionEstablished");
    answerUpload(true);
    monitor->network = false;
    service->closeSession(true);
    EXPECT_EQ(native("FTPClient")->count("uploadText"), 0u);
    // The session closes even though no summary could be sent.
    EXPECT_FALSE(service->queue());
}

TEST_F(PhotoTransferTest, AnUnknownCodeFailsTheSessionWithTheKiosksMessageLogged) {
    start();
    service->setDelegate(&screen);
    service->createSession("0000");
    located(reply("KLQInfo=", "ERROR|Unknown transfer code"));
    EXPECT_TRUE(logged("KLQ error: Unknown transfer code"));
    // The kiosk's words go to the log, while the last the screen hears is the broadcast's timeout,
    // which falls within these 6000 ms.
    platform::FrameLoop::main().advance(6000);
    EXPECT_EQ(screen.heard.back(), "session Broadcast timeout");
}

TEST_F(PhotoTransferTest, FileNamesKeepTheExtensionWhereFilesAreReadDirectlyAndAreJpgOnIOS) {
    auto png = photo(5);
    png->nativeUrl = "/photos/album.v2/5.PNG";
    auto bare = photo(6);
    // The only dot is in the folder's name. A search over the whole path would find ".d/6", so
    // just the last segment counts.
    bare->nativeUrl = "/photos/dir.d/6";
    start("Android");
    EXPECT_EQ(service->extensionOf(*png), ".PNG");
    EXPECT_EQ(service->extensionOf(*bare), ".jpg") << "the last segment has none";
    start("iOS");
    // On iOS the photo's own extension is left out of account.
    EXPECT_EQ(service->extensionOf(*png), ".jpg");
}

}  // namespace
}  // namespace kiosk_test
