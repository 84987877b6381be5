/*
 * Checks the upload service's queue rules by queuing photos, playing the native results and
 * comparing the photos sent and the events heard. The lists for "order" are worked from their end,
 * so {c, b, a} sends a first, while "online" starts at its front. The last argument of
 * queueImageUploads says whether the queue may run: false leaves it paused. Results are delivered
 * within the call that plays them, so each expectation can follow directly.
 */
#include <gtest/gtest.h>

#include "UploadServiceFixture.h"

namespace media_test {
namespace {

namespace d = mobile::model::domain;
using mobile::model::transient::ImageUploadPtr;

TEST_F(UploadServiceTest, ARetryComesAfterTheFreshUploadsAndASecondFailureFailsTheQueue) {
    standardQueues();
    auto a = upload(photo(1)), b = upload(photo(2)), c = upload(photo(3));
    service->queueImageUploads("order", {c, b, a}, true);
    expectHeard({"imageUploadStart order 1"});
    // The first failure is only "incomplete": photo 1 goes behind 2 and 3, which have not been
    // tried yet. Its second failure, after they are done, is final, and with nothing left to send
    // the queue fails as a whole.
    fail(1);
    succeed(2, 502);
    succeed(3, 503);
    fail(1, "broken again");
    EXPECT_EQ(sent(), (std::vector<int>{1, 2, 3, 1}));
    expectHeard({"imageUploadIncomplete order 1 broken pipe", "imageUploadStart order 2", "imageUploadComplete order 2",
                 "imageUploadStart order 3", "imageUploadComplete order 3", "imageUploadStart order 1",
                 "imageUploadFailure order 1 broken again", "imageUploadQueueFailure order"});
    EXPECT_TRUE(service->queueHasFailedUploads("order"));
    EXPECT_FALSE(service->hasNativeUploader()) << "released once idle";
    EXPECT_EQ(b->image()->getRemoteId(), 502);
    // A reset gives the failed upload a new chance and starts it at once, with no call to
    // continue.
    service->resetQueue("order");
    expectHeard({"imageUploadStart order 1"});
}

TEST_F(UploadServiceTest, OrderGoesBeforeOnlineButARunningOnlineUploadFinishesFirst) {
    standardQueues();
    auto album = std::make_shared<d::Album>(40, "40");
    service->queueImageUploads("online", {upload(photo(10), album)}, true);
    service->queueImageUploads("order", {upload(photo(11)), upload(photo(12))}, true);
    // Order's uploads were queued while photo 10 was running, and they do not interrupt it.
    EXPECT_EQ(sent(), std::vector<int>{10});
    succeed(10, 610);
    // Photo 12 goes before 11 because order's list is worked from its end.
    EXPECT_EQ(sent(), (std::vector<int>{10, 12})) << "order's uploads come next";
    // One entry only: photo 10 belongs to album 40 and is the only upload finished so far.
    EXPECT_EQ(loader->updates, (std::vector<std::pair<int32_t, int32_t>>{{40, 1}}))
        << "the album the legacy address named got one photo more";
}

TEST_F(UploadServiceTest, AStoredOnlineUploadWithoutAnAlbumIsDroppedAndTheOthersGoOn) {
    standardQueues();
    auto album = std::make_shared<d::Album>(40, "40");
    auto first = upload(photo(10), album);
    // Queued without running, so the second list below meets a queue that already holds `first`.
    service->queueImageUploads("online", {first}, false);
    auto albumless = upload(photo(11));
    auto second = upload(photo(12), album);
    EXPECT_NO_THROW(service->queueImageUploads("online", {first, albumless, second}, true));
    ASSERT_TRUE(service->getUploadQueue("online"));
    // The upload without an album is gone and the other two keep their places. Photo 10 is sent
    // first, from the front of the list.
    EXPECT_EQ(*service->getUploadQueue("online"), (std::vector<ImageUploadPtr>{first, second}));
    succeed(10, 610);
    EXPECT_EQ(sent(), (std::vector<int>{10, 12}));
}

TEST_F(UploadServiceTest, AnAttemptFailedWhileOfflineIsNotCountedAndTheUploadWaitsForTheConnection) {
    standardQueues();
    auto a = upload(photo(1));
    service->queueImageUploads("order", {a}, true);
    // Set directly, so no event tells the service. It finds out by asking the monitor when the
    // attempt fails, and that is why the failure is "incomplete" and the count stays 0.
    monitor->internet = false;
    fail(1);
    EXPECT_EQ(a->errorCount(), 0);
    expectHeard({"imageUploadStart order 1", "imageUploadIncomplete order 1 broken pipe",
                 "imageUploadConnectionLost"});
    EXPECT_EQ(monitor->checks, 1) << "the monitor is asked to check";
    // This time the change is announced, and the announcement alone starts the waiting upload
    // again.
    monitor->setInternet(true);
    expectHeard({"imageUploadStart order 1"});
    fail(1);
    fail(1);
    EXPECT_TRUE(a->isFailed()) << "two counted failures, as if the offline one never happened";
}

TEST_F(UploadServiceTest, OnAForbiddenMobileNetworkEveryRunLosesTheConnectionUntilWifiComesWithin60Seconds) {
    standardQueues();
    // The internet flag stays true throughout: it is the setting together with the mobile network
    // that counts as a lost connection.
    mobileData = "false";
    monitor->mobileNetwork = true;
    service->queueImageUploads("order", {upload(photo(1))}, true);
    expectHeard({"imageUploadConnectionLost"});
    service->continueProcessingUploads();
    expectHeard({"imageUploadConnectionLost"});
    // Changed without an event, so only the service's own timed check can notice it. No time has
    // passed since the connection was lost, so 59999 ms find nothing started and one more makes
    // the 60000 at which the upload starts.
    monitor->mobileNetwork = false;
    clock.advance(59999);
    platform::FrameLoop::main().advance(0);
    EXPECT_TRUE(heard.empty());
    platform::FrameLoop::main().advance(1);
    expectHeard({"imageUploadStart order 1"});
}

TEST_F(UploadServiceTest, QueuingAnEmptyListCancelsTheQueuesCurrentUploadButNotAnotherQueues) {
    standardQueues();
    auto a = upload(photo(1));
    service->queueImageUploads("order", {a}, true);
    // An empty list for "online" concerns that queue alone, and photo 1 belongs to "order". The
    // same call on "order" below invalidates the upload and cancels it natively by its photo id.
    service->queueImageUploads("online", {}, true);
    EXPECT_EQ(service->currentUpload(), a) << "another queue's running upload goes on";
    service->queueImageUploads("order", {}, true);
    EXPECT_TRUE(a->isInvalid);
    EXPECT_EQ(service->currentUpload(), nullptr);
    EXPECT_EQ(native("ImageUploader")->lastArgs("cancelUpload")[0].asText(), "1");
    EXPECT_TRUE(service->getUploadQueue("order")->empty());
}

TEST_F(UploadServiceTest, APausedQueueFinishesItsRunningUploadAndStartsNothingElse) {
    standardQueues();
    service->queueImageUploads("order", {upload(photo(2)), upload(photo(1))}, true);
    // Photo 1, the last in the list, is already running. The pause lets it finish and holds back
    // photo 2 until the queue is resumed.
    service->pauseUploading("order");
    succeed(1, 501);
    EXPECT_EQ(sent(), std::vector<int>{1});
    service->resumeUploading("order");
    EXPECT_EQ(sent(), (std::vector<int>{1, 2}));
    heard.clear();
    auto same = service->getUploadQueue("order");
    // The list is the one the queue already has, so its content stays the same and photo 2 goes on
    // running, but the false still takes effect.
    service->queueImageUploads("order", *same, false);
    EXPECT_TRUE(service->getUploadQueue("order")->size() == 1);
    succeed(2, 502);
    service->queueImageUploads("order", {upload(photo(3))}, false);
    EXPECT_EQ(sent(), (std::vector<int>{1, 2})) << "not started: the unchanged list still paused the queue";
}

TEST_F(UploadServiceTest, APhotoOnBothQueuesIsSentOnceAndCompletesBoth) {
    standardQueues();
    auto image = photo(7);
    auto forOrder = upload(image);
    // Both uploads share one image object, which is how the service can tell that they are the
    // same photo. This one needs an album, as an online upload without one is dropped.
    auto forOnline = upload(image, customer->mobile);
    service->queueImageUploads("online", {forOnline}, false);
    service->queueImageUploads("order", {forOrder}, true);
    succeed(7, 707);
    EXPECT_EQ(sent(), std::vector<int>{7});
    // One start, under the queue that ran it, then both uploads complete before either queue does.
    // The online queue completes even though it was queued without running.
    expectHeard({"imageUploadStart order 7", "imageUploadComplete order 7", "imageUploadComplete online 7",
                 "imageUploadQueueComplete order", "imageUploadQueueComplete online"});
    EXPECT_TRUE(forOnline->isComplete());
}

TEST_F(UploadServiceTest, AQueueThatStopsOnCompleteStopsTheServiceUntilItsNextRun) {
    standardQueues();
    auto album = std::make_shared<d::Album>(40, "40");
    service->queueImageUploads("online", {upload(photo(2), album)}, false);
    service->queueImageUploads("order", {upload(photo(1))}, true);
    service->resumeUploading("online");  // the order upload is current: nothing starts
    // This empties "order", and the service stops there, although "online" has been resumed and
    // still holds photo 2. The next explicit run picks it up.
    succeed(1, 501);
    EXPECT_EQ(sent(), std::vector<int>{1});
    service->continueProcessingUploads();
    EXPECT_EQ(sent(), (std::vector<int>{1, 2}));
}

TEST_F(UploadServiceTest, APhotoSentBeforeIsCompletedWithoutTrafficAndWithoutQueueComplete) {
    standardQueues();
    auto album = std::make_shared<d::Album>(40, "40");
    auto image = photo(8);
    auto record = std::make_shared<d::AlbumImage>(*image);
    record->id = 80;
    record->setRemoteId(880);
    record->albumRemoteId = 40;
    record->uploadStatus = "verified";
    // Copied after the fields are set, so it has the same ids and status as `record` and differs
    // only in its album, 41 instead of the upload's 40.
    auto elsewhere = std::make_shared<d::AlbumImage>(*record);
    elsewhere->albumRemoteId = 41;
    previous = {elsewhere, record};
    auto u = upload(image, album);
    service->queueImageUploads("online", {u}, true);
    EXPECT_EQ(lookups, std::vector<std::vector<std::string>>{{"/photos/8.jpg"}});
    // The exact list shows what is absent as well: no start, and no queue complete although the
    // queue has nothing left.
    expectHeard({"imageUploadComplete online 8"});
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(image->getRemoteId(), 880) << "the record of the same album";
    EXPECT_EQ(image->uploadStatus, "verified");
}

TEST_F(UploadServiceTest, CancellingAPausedQueueUnpausesItAndCancelsEachUploadInOrder) {
    standardQueues();
    auto a = upload(photo(1)), b = upload(photo(2));
    service->queueImageUploads("order", {b, a}, false);
    service->cancelQueueUploads("order");
    // Each upload gets its own event, photo 1 first, in the order they would have been sent.
    expectHeard({"imageUploadCancelled order 1", "imageUploadCancelled order 2"});
    service->queueImageUploads("order", {upload(photo(3))}, true);
    expectHeard({"imageUploadStart order 3"});
}

TEST_F(UploadServiceTest, AScheduledResetKeepsItsFirstScheduleAndAPauseKeepsTheRemainingTime) {
    standardQueues();
    auto a = upload(photo(1));
    service->queueImageUploads("order", {a}, true);
    // Two failures make the upload final, so that only a reset can start it again.
    fail(1);
    fail(1);
    heard.clear();
    service->scheduleQueueReset("order", 30);
    clock.advance(10000);
    platform::FrameLoop::main().advance(0);
    // Had this replaced the first schedule, the reset would come 5 seconds after the resume. Of
    // the 30 seconds 10 have passed, so 20 remain; the 60 seconds spent paused do not count, and
    // the reset comes 19999 + 1 ms after the resume.
    service->scheduleQueueReset("order", 5);  // kept: the first schedule
    service->pauseScheduledQueueReset("order");
    clock.advance(60000);
    platform::FrameLoop::main().advance(0);
    EXPECT_TRUE(heard.empty());
    service->resumeScheduledQueueReset("order");
    platform::FrameLoop::main().advance(19999);
    EXPECT_TRUE(heard.empty());
    platform::FrameLoop::main().advance(1);
    expectHeard({"imageUploadStart order 1"});
}

TEST_F(UploadServiceTest, ClearingSendsNothingAndALateResultIsIgnored) {
    standardQueues();
    auto a = upload(photo(1));
    service->queueImageUploads("order", {a}, true);
    heard.clear();
    // Unlike a cancel, this sends no event for the upload it drops. The result played next belongs
    // to no upload the service still holds.
    service->clearUploads();
    succeed(1, 501);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(service->getUploadQueue("order")->empty());
}

TEST_F(UploadServiceTest, AnExpiredSessionIsRestoredAndTheUploadGoesOnWithoutANewStart) {
    standardQueues();
    auto a = upload(photo(1));
    service->queueImageUploads("order", {a}, true);
    // The transfer itself succeeds; it is the script's answer that refuses the photo because the
    // session has expired.
    uploadStatus("IMAGE_UPLOAD_COMPLETE", 1,
                 platform::Value::object({{"response", R"(<r message="SESSION_TIMEOUT">false</r>)"}}));
    ASSERT_EQ(restorers.size(), 1u);
    EXPECT_EQ(restorers[0]->parameters().at(0).asText(), "sess-1");
    EXPECT_FALSE(restorers[0]->reloginOnFail());
    EXPECT_EQ(service->currentUpload(), a) << "still current while the session is restored";
    // Has to be set before the restore is reported, because the second attempt's address is built
    // with the session of that moment, as the url check below shows.
    customer->session = "sess-2";
    restorers[0]->callMethod();
    EXPECT_EQ(sent(), (std::vector<int>{1, 1}));
    // Photo 1 was sent twice but announced once, since it stayed the current upload all along.
    expectHeard({"imageUploadStart order 1"});
    const auto& url = runtime->contexts("ImageUploader").back()->lastArgs("uploadImageFile")[2].asText();
    EXPECT_NE(url.find("session_id=sess-2"), std::string::npos);
}

TEST_F(UploadServiceTest, ASessionThatCannotBeRestoredFailsTheAttemptButKeepsItsCount) {
    standardQueues();
    auto a = upload(photo(1));
    service->queueImageUploads("order", {a}, true);
    uploadStatus("IMAGE_UPLOAD_COMPLETE", 1,
                 platform::Value::object({{"response", R"(<r message="SESSION_TIMEOUT">false</r>)"}}));
    heard.clear();
    restorers[0]->callFailMethod();
    // The event is a failure, yet the count stays 0, so the upload is not given up and starts
    // afresh right away.
    EXPECT_EQ(a->errorCount(), 0);
    expectHeard({"imageUploadFailure order 1 SESSION_TIMEOUT", "imageUploadStart order 1"});
}

TEST_F(UploadServiceTest, CancellingAnUploadWaitingForItsSessionWithdrawsTheWait) {
    standardQueues();
    auto a = upload(photo(1)), b = upload(photo(2));
    service->queueImageUploads("order", {b, a}, true);
    uploadStatus("IMAGE_UPLOAD_COMPLETE", 1,
                 platform::Value::object({{"response", R"(<r message="SESSION_TIMEOUT">false</r>)"}}));
    heard.clear();
    // The cancelled upload was still current while it waited, so cancelling it frees the service
    // for photo 2 at once.
    service->cancelUpload("order", a);
    expectHeard({"imageUploadCancelled order 1", "imageUploadStart order 2"});
    restorers[0]->callMethod();
    EXPECT_EQ(sent(), (std::vector<int>{1, 2})) << "the withdrawn wait starts nothing";
}

TEST_F(UploadServiceTest, WithoutALoginOnlineQueuesDoNothing) {
    standardQueues();
    // The queues already exist at this point, so the list is refused for want of a session and not
    // of a queue. A known queue then answers with an empty list, an unknown name with nothing at
    // all.
    customer->session.reset();
    service->queueImageUploads("order", {upload(photo(1))}, true);
    EXPECT_TRUE(service->getUploadQueue("order")->empty()) << "refused";
    EXPECT_FALSE(service->queueHasFailedUploads("order"));
    EXPECT_FALSE(service->getUploadQueue("nope"));
    EXPECT_THROW(service->createUploadQueue("order", true, false, false, true), std::logic_error);
}

}  // namespace
}  // namespace media_test
