// The queue requests as calls on the upload service, the manual-pause
// preferences they keep, the scheduled reset after a failure and the
// finalising of online uploads.
#include "mobile/module/upload/UploadQueueCommands.h"

#include "mobile/controller/navDef/events/OrderingFlowEvents.h"
#include "mobile/model/domain/PendingUpload.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/upload/DoUploadMappingCommand.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/media/upload/ImageUploadService.h"

namespace {

using namespace account_test;
using mobile::controller::navDef::events::UploadQueueRequestEvent;
using mobile::service::media::ImageUploadEvent;
using Strings = std::vector<std::string>;

// The service's calls as lines ("queue order 2 start").
class RecordedUploads : public mobile::service::media::ImageUploadService {
public:
    // Holds the calls in the order they came, so a comparison with the whole list checks both the
    // order and that nothing else was noted. Tests clear it after mapUploads() to drop the lines
    // about creating queues.
    Strings calls;
    bool isBackgroundUploadSupported() const override { return false; }
    // The four flags become digits in the order of the parameters: "create order 1001" means
    // ignore and stop are set, cancel and local are not.
    void createUploadQueue(const std::string& n, bool ignore, bool cancel, bool local, bool stop) override {
        calls.push_back("create " + n + " " + std::to_string(ignore) + std::to_string(cancel) + std::to_string(local) +
                        std::to_string(stop));
    }
    std::optional<std::vector<ImageUploadPtr>> getUploadQueue(const std::string&) const override { return std::nullopt; }
    // Notes how many uploads came and whether they were to start at once; the uploads themselves
    // are dropped.
    void queueImageUploads(const std::string& n, std::vector<ImageUploadPtr> u, bool start) override {
        calls.push_back("queue " + n + " " + std::to_string(u.size()) + (start ? " start" : " paused"));
    }
    void cancelUpload(const std::string&, const ImageUploadPtr&) override {}
    void cancelQueueUploads(const std::string&) override {}
    void pauseUploading(const std::string& n) override { calls.push_back("pause " + n); }
    void resumeUploading(const std::string& n) override { calls.push_back("resume " + n); }
    bool queueHasFailedUploads(const std::string&) override { return false; }
    void continueProcessingUploads() override {}
    void resetQueue(const std::string& n) override { calls.push_back("reset " + n); }
    // The cast drops the fraction, so a delay of 30.0 is noted as "30".
    void scheduleQueueReset(const std::string& n, double delay) override {
        calls.push_back("schedule " + n + " " + std::to_string(static_cast<int>(delay)));
    }
    void pauseScheduledQueueReset(const std::string&) override {}
    void resumeScheduledQueueReset(const std::string&) override {}
    void cancelScheduledQueueReset(const std::string&) override {}
    void clearUploads() override {}
};

// Runs the upload commands against a recording service and a customer whose preferences are
// stored, so that a test can compare the calls, the preference in memory and the stored records.
class UploadQueues : public SessionTest {
protected:
    void SetUp() override {
        // The double is mapped before the module and the commands are set up, so what they create
        // from the injector receives it.
        injector.mapValue<mobile::service::media::ImageUploadService>(uploads);
        mapModule();
        customer = storeCustomer(0, "", 0);
        account->setCustomer(customer);
    }
    // Creates the queues and maps the commands by running the mapping command itself. Requests
    // sent before this call would find no upload command listening.
    void mapUploads() { commands.execute<mobile::module::upload::DoUploadMappingCommand, platform::Event>(); }
    // Sends a request with as many small stand-alone photos as asked for; just their number
    // matters, as the recording notes nothing else about them.
    void request(const char* type, const char* queue, std::size_t photos = 0) {
        std::vector<mobile::model::transient::ImageUploadPtr> images;
        for (std::size_t i = 0; i < photos; ++i)
            images.push_back(std::make_shared<mobile::model::transient::ImageUpload>(std::make_shared<domain::AlbumImage>(0),
                                                                                     common::geometry::Dimensions(10, 10)));
        send<UploadQueueRequestEvent>(type, queue, images);
    }
    // Reads the preference held in memory as text, "true" or "false"; storedPreferences() shows
    // what was written to the store.
    std::string paused(const char* name) { return account->getCustomerPreference(name)->preferenceValue; }
    std::vector<std::shared_ptr<domain::CustomerPreference>> storedPreferences() { return stored<domain::CustomerPreference>(); }

    std::shared_ptr<RecordedUploads> uploads = std::make_shared<RecordedUploads>();
    std::shared_ptr<domain::Customer> customer;
};

TEST_F(UploadQueues, TheOrderQueueComesFirstAndTheOnlineQueueOnlyInTheStandardMode) {
    mapUploads();
    // The order queue is created with ignore and stop set, the online queue with cancel alone.
    EXPECT_EQ(uploads->calls, (Strings{"create order 1001", "create online 0100"}));
    uploads->calls.clear();
    properties->modeName = "mode_byod_kiosk";
    // A second command map on the same bus and injector runs the mapping again in the other mode.
    // The third digit is now 1, as the order queue is local, and no line for "online" follows.
    platform::CommandMap other{*bus, injector};
    other.execute<mobile::module::upload::DoUploadMappingCommand, platform::Event>();
    EXPECT_EQ(uploads->calls, (Strings{"create order 1011"})) << "to the kiosk, no online queue";
}

TEST_F(UploadQueues, AManualPauseIsKeptAsAPreferenceStoredOnlyWhenItChanges) {
    mapUploads();
    uploads->calls.clear();
    request(UploadQueueRequestEvent::UPLOAD_QUEUE_PAUSE_REQUEST, "online");
    // The repeated request still reaches the service, as the two "pause online" lines below show,
    // but the preference is already "true" and is not stored again.
    request(UploadQueueRequestEvent::UPLOAD_QUEUE_PAUSE_REQUEST, "online");
    EXPECT_EQ(paused("onlineUploadManuallyPaused"), "true");
    ASSERT_EQ(storedPreferences().size(), 1u) << "stored once";
    // While the pause is kept, new online uploads are queued without starting. The order queue has
    // not been paused, so its photo starts at once.
    request(UploadQueueRequestEvent::UPLOAD_QUEUE_START_REQUEST, "online", 2);
    request(UploadQueueRequestEvent::UPLOAD_QUEUE_START_REQUEST, "order", 1);
    EXPECT_EQ(uploads->calls, (Strings{"pause online", "pause online", "queue online 2 paused", "queue order 1 start"}));
    EXPECT_EQ(paused("orderUploadManuallyPaused"), "false") << "each queue has its own";
    uploads->calls.clear();
    // Retry resets the queue before resuming it and lifts the manual pause, so later uploads are
    // no longer held back by the preference.
    request(UploadQueueRequestEvent::UPLOAD_QUEUE_RETRY_REQUEST, "online");
    EXPECT_EQ(uploads->calls, (Strings{"reset online", "resume online"}));
    EXPECT_EQ(paused("onlineUploadManuallyPaused"), "false");
    auto stored = storedPreferences();
    // Still one record: the change back to "false" updates the stored preference instead of adding
    // a second one.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->preferenceValue, "false");
}

TEST_F(UploadQueues, AQueueFailureSchedulesAResetAndOnlyOnlineUploadsDropTheirPendingRecords) {
    mapUploads();
    uploads->calls.clear();
    // The queue's name travels in the event and decides which queue gets the reset, here after a
    // delay of 30.
    send<ImageUploadEvent>(ImageUploadEvent::IMAGE_UPLOAD_QUEUE_FAILURE, std::optional<std::string>("order"));
    EXPECT_EQ(uploads->calls, (Strings{"schedule order 30"}));
    auto album = storeAlbum(*customer, 77);
    auto photo = std::make_shared<domain::AlbumImage>(0);
    photo->albumRemoteId = 77;  // the photo as uploaded into the album
    // Stored and settled before the pending record is built, because that record copies the
    // photo's id.
    store->createRecord(photo);
    settle();
    // The pending record ties together the customer, the photo and the remote album 77. All three
    // agree with the upload below, so it can be recognised as the record to drop.
    auto pending = std::make_shared<domain::PendingUpload>();
    pending->customerId = static_cast<int32_t>(customer->id);
    pending->albumImageId = static_cast<int32_t>(photo->id);
    pending->remoteAlbumId = 77;
    store->createRecord(pending);
    settle();
    auto upload = std::make_shared<mobile::model::transient::ImageUpload>(photo, common::geometry::Dimensions(10, 10), album);
    // The same finished upload is sent twice and differs just in the queue's name, so the name
    // alone explains why the record first stays and then goes.
    send<ImageUploadEvent>(ImageUploadEvent::IMAGE_UPLOAD_COMPLETE, std::optional<std::string>("order"), upload);
    EXPECT_EQ(stored<domain::PendingUpload>().size(), 1u) << "the order queue's uploads change nothing here";
    send<ImageUploadEvent>(ImageUploadEvent::IMAGE_UPLOAD_COMPLETE, std::optional<std::string>("online"), upload);
    EXPECT_TRUE(stored<domain::PendingUpload>().empty());
}

}  // namespace
