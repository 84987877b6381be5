// Account uploads: set up with their stored records committed first, and
// the pending uploads reloaded, de-duplicated and queued after a restart.
#include "mobile/module/upload/AccountUploadCommands.h"

#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/controller/navDef/events/OrderingFlowEvents.h"
#include "mobile/model/UploadSettings.h"
#include "mobile/model/domain/PendingUpload.h"
#include "mobile/model/transient/AlbumSource.h"
#include "mobile/model/transient/TransientUploadData.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/upload/DoUploadMappingCommand.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/media/NoUploads.h"
#include "mobile/service/media/upload/ImageUploadService.h"
#include "mobile/module/upload/OnlineAlbumSources.h"

namespace {

using namespace account_test;
using mobile::controller::navDef::events::UploadQueueRequestEvent;
using mobile::service::local::LocalPersistenceEvent;
using Strings = std::vector<std::string>;

// Takes the queued uploads; holds the "online" queue's list.
class HeldUploads : public media_test::NoUploads {
public:
    // Stays as the last call left it, so a test can read the queue after the events have settled.
    std::vector<ImageUploadPtr> online;
    std::optional<std::vector<ImageUploadPtr>> getUploadQueue(const std::string& n) const override {
        // An empty "online" queue is still a queue and comes back as an empty list; nullopt is
        // kept for the other names.
        if (n == "online") return online;
        return std::nullopt;
    }
    // The new list replaces the old one, nothing is merged here. Uploads still waiting survive
    // only if the caller reads them with getUploadQueue and passes them in again.
    void queueImageUploads(const std::string& n, std::vector<ImageUploadPtr> u, bool) override {
        if (n == "online") online = std::move(u);
    }
};

using upload_test::OnlineAlbums;
using upload_test::Sources;

class AccountUploads : public SessionTest {
protected:
    // The upload service, settings and album sources are mapped before the module and its mapping
    // command run, and `data` is fetched after both. It has to be the very object the commands
    // use, as setUp() hands over its input through it.
    void SetUp() override {
        injector.mapValue<mobile::service::media::ImageUploadService>(uploads);
        injector.mapValue(std::make_shared<mobile::model::UploadSettings>());
        injector.mapValue<mobile::controller::navDef::SourceManager>(sources);
        mapModule();
        commands.execute<mobile::module::upload::DoUploadMappingCommand, platform::Event>();
        data = injector.get<mobile::model::transient::TransientUploadData>();
        customer = storeCustomer(0, "", 0);
        account->setCustomer(customer);
        // Notes how many images each start request carries; an empty `starts` means that no
        // request was sent.
        heard.push_back(bus->subscribe("uploadQueueStartRequest", [this](platform::Event& e) {
            starts.push_back(static_cast<UploadQueueRequestEvent&>(e).images.size());
        }));
    }
    // The photo is built with id 0 and returned only once its record has settled, because
    // pending() and the expected lists tell photos apart by their id.
    domain::AlbumImagePtr storedPhoto() {
        auto photo = std::make_shared<domain::AlbumImage>(0);
        store->createRecord(photo);
        settle();
        return photo;
    }
    // Writes a record straight to the store, as an earlier run would have left it, without going
    // through the set-up command or the queue.
    void pending(const domain::AlbumImagePtr& photo, int album) {
        store->createRecord(std::make_shared<domain::PendingUpload>(static_cast<int32_t>(customer->id),
                                                                     static_cast<int32_t>(photo->id), album));
        settle();
    }
    // Not the SetUp of the test framework: the tests call this one. The event carries no album or
    // photos, so both must be in `data` before it is sent.
    void setUp(const domain::AlbumPtr& album, const std::vector<domain::AlbumImagePtr>& photos) {
        data->destinationAlbum = album;
        data->selectedImages.addArray(photos, false);
        send<mobile::controller::navDef::events::AccountActionEvent>(
            mobile::controller::navDef::events::AccountActionEvent::ACCOUNT_UPLOADS_REQUEST);
        settle();
    }
    // Each upload as photo id and remote album id, in queue order, so that a comparison checks the
    // order too.
    std::vector<std::pair<int64_t, int>> queued() const {
        std::vector<std::pair<int64_t, int>> list;
        for (const auto& u : uploads->online) list.emplace_back(u->image()->id, u->destinationAlbum()->getRemoteId());
        return list;
    }

    std::shared_ptr<HeldUploads> uploads = std::make_shared<HeldUploads>();
    std::shared_ptr<mobile::model::transient::TransientUploadData> data;
    std::shared_ptr<Sources> sources = std::make_shared<Sources>();
    std::shared_ptr<domain::Customer> customer;
    std::vector<std::size_t> starts;
};

TEST_F(AccountUploads, ASetUpStoresOneRecordPerPhotoAndQueuesThemInOrderKeepingThoseStillWaiting) {
    setUp(std::make_shared<domain::Album>(20), {});
    EXPECT_TRUE(starts.empty()) << "an empty selection queues nothing";
    auto a = storedPhoto(), b = storedPhoto(), c = storedPhoto();
    setUp(std::make_shared<domain::Album>(20), {a, b, c});
    EXPECT_EQ(stored<domain::PendingUpload>().size(), 3u);
    EXPECT_EQ(queued(), (std::vector<std::pair<int64_t, int>>{{a->id, 20}, {b->id, 20}, {c->id, 20}}));
    // A finished set-up empties the selection and lets go of the album; otherwise the next call
    // would add its photos to a, b and c.
    EXPECT_EQ(data->selectedImages.length(), 0u);
    EXPECT_FALSE(data->destinationAlbum);
    setUp(std::make_shared<domain::Album>(21), {a});
    // This is a new Album object with the same remote id, so the pair b and 20 has to be
    // recognised by its ids and not by the album's address.
    setUp(std::make_shared<domain::Album>(20), {b});
    EXPECT_EQ(queued(), (std::vector<std::pair<int64_t, int>>{{a->id, 20}, {b->id, 20}, {c->id, 20}, {a->id, 21}}))
        << "a second set-up adds to the waiting uploads, equal ones once";
    // 3 + 1 + 1 records, although the queue holds 4: the repeated pair is left out of the queue
    // but not out of the store.
    EXPECT_EQ(stored<domain::PendingUpload>().size(), 5u) << "every set-up's records are stored";
}

TEST_F(AccountUploads, TheReloadDropsDuplicatesAndStaleRecordsAndQueuesThoseWithAnAlbum) {
    auto photo = storedPhoto();
    auto gone = storedPhoto();
    pending(photo, 20);
    pending(photo, 20);
    pending(photo, 21);
    pending(gone, 20);
    pending(photo, 22);
    // Only the photo goes; its pending record stays behind and is now stale.
    store->deleteRecords(domain::AlbumImage::table(), {gone->id});
    settle();
    // The online albums must be in place before the event, as the reload looks up each record's
    // album among them. 22 is left out on purpose.
    sources->online->albums = {std::make_shared<domain::Album>(20), std::make_shared<domain::Album>(21)};
    send<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_ALBUMS_SAVED);
    until([&] { return !starts.empty(); });
    EXPECT_EQ(queued(), (std::vector<std::pair<int64_t, int>>{{photo->id, 20}, {photo->id, 21}}));
    // The start request alone does not show that the store is done, so the deletions get time to
    // settle before the records are counted.
    settle();
    std::vector<int> left;
    for (const auto& r : stored<domain::PendingUpload>()) left.push_back(r->remoteAlbumId);
    std::sort(left.begin(), left.end());
    // Of five records two are deleted, the second one for album 20 and that of the missing photo.
    // The list is sorted first, so the store's order does not matter.
    EXPECT_EQ(left, (std::vector<int>{20, 21, 22})) << "album 22 is gone on the server: kept for a later load";
}

TEST_F(AccountUploads, WithoutStoredRecordsNothingIsQueued) {
    std::vector<std::string> seen;
    // No start request will come in this case, so the test waits for the retrieval event instead;
    // without it an empty `starts` could just mean that the reload had not run yet.
    heard.push_back(bus->subscribe("localPendingUploadsRetrieved", [&](platform::Event& e) {
        seen.push_back(static_cast<LocalPersistenceEvent&>(e).data ? "data" : "none");
    }));
    send<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_ALBUMS_SAVED);
    until([&] { return !seen.empty(); });
    // Exactly one retrieval is reported, and it carries no data.
    EXPECT_EQ(seen, (Strings{"none"}));
    EXPECT_TRUE(starts.empty());
}

}  // namespace
