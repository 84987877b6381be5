/*
 * Carries account uploads from the chosen photos to the "online" queue, and brings stored ones
 * back to it later. The setup command builds uploads and records side by side, stores the records
 * in a transaction and asks for the queue to start only when that has ended. The load command
 * filters the stored records through two asynchronous reads and hands the rest on in an event,
 * which the queueing command turns into uploads again. Both routes finish with the same start
 * request, and a photo id with an album's remote id tells one upload from another.
 */
#include "mobile/module/upload/AccountUploadCommands.h"

#include <algorithm>
#include <string>

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/navDef/events/OrderingFlowEvents.h"
#include "mobile/model/Account.h"
#include "mobile/model/UploadSettings.h"
#include "mobile/model/transient/TransientUploadData.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/media/upload/ImageUploadService.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/framework/Injector.h"

namespace mobile::module::upload {

using common::util::logging::Log;
using controller::navDef::events::UploadQueueRequestEvent;
using model::domain::PendingUpload;
using model::transient::ImageUpload;
using model::transient::ImageUploadPtr;
using service::local::LocalPersistence;
using service::local::LocalPersistenceEvent;
using service::local::Records;
using service::media::UploadQueueName;

namespace {

constexpr const char* kAccountUploadCommandsTag = "AccountUploads";

// Compares ids and not pointers, because the same photo and album can be wrapped in separate
// upload objects. A missing album counts as 0: photo 7 without album equals another photo 7
// without album, but not photo 7 in album 12. An upload without image equals nothing.
bool sameUpload(const ImageUpload& a, const ImageUpload& b) {
    const auto albumOf = [](const ImageUpload& u) { return u.destinationAlbum() ? u.destinationAlbum()->getRemoteId() : 0; };
    return a.image() && b.image() && a.image()->id == b.image()->id && albumOf(a) == albumOf(b);
}

// Gives 0 when the account has no customer, so a record can still be made.
int32_t customerId(platform::Injector& injector) {
    auto customer = injector.get<model::Account>()->customer();
    return customer ? static_cast<int32_t>(customer->id) : 0;
}

}  // namespace

// --- setting up ------------------------------------------------------------------

void SetupAccountUploadsCommand::execute() {
    auto data = injector().get<model::transient::TransientUploadData>();
    const auto limit = *injector().get<model::UploadSettings>()->maximumDimensionsForServer();
    auto album = data->destinationAlbum;
    for (const auto& photo : data->selectedImages) {
        if (!photo) continue;
        // Both lists grow together, one record for each upload, and null photos enter neither.
        // They are members because transactionComplete() needs the uploads after execute() has
        // returned.
        uploads_.push_back(std::make_shared<ImageUpload>(photo, limit, album));
        records_.push_back(std::make_shared<PendingUpload>(customerId(injector()), static_cast<int32_t>(photo->id),
                                                           album ? album->getRemoteId() : 0));
    }
    // Cleared before the early return below, so the selection is gone even when it held no usable
    // photo. The uploads keep their album through the local copy.
    data->destinationAlbum.reset();
    data->selectedImages.clear();
    if (uploads_.empty()) return openStatus();
    if (auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>()) alerts->wait("settingupUploads");
    auto db = injector().get<LocalPersistence>();
    // Nothing is queued here: the flow goes on in transactionComplete(), which also runs after a
    // failure.
    callWrappedInTransaction([&] { db->createRecords(Records(records_.begin(), records_.end())); });
}

void SetupAccountUploadsCommand::transactionComplete(bool success) {
    if (!success) Log::w("Pending uploads not stored; they go now but not after a restart", kAccountUploadCommandsTag);
    if (auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>()) alerts->clearWait();
    // Uploads still waiting stay on the queue; equal ones once.
    std::vector<ImageUploadPtr> queue;
    if (auto waiting = injector().get<service::media::ImageUploadService>()->getUploadQueue(UploadQueueName::ONLINE))
        for (const auto& upload : *waiting)
            if (upload && !upload->isComplete()) queue.push_back(upload);
    // Tests against the growing queue, so a photo chosen twice is dropped as well. With A waiting,
    // B complete and A, C, C chosen, the request carries A, C, the waiting ones first.
    for (const auto& upload : uploads_)
        if (std::none_of(queue.begin(), queue.end(), [&](const ImageUploadPtr& q) { return sameUpload(*q, *upload); }))
            queue.push_back(upload);
    dispatch<UploadQueueRequestEvent>(UploadQueueRequestEvent::UPLOAD_QUEUE_START_REQUEST, UploadQueueName::ONLINE,
                                      std::move(queue));
    openStatus();
}

void SetupAccountUploadsCommand::openStatus() {
    if (auto manager = injector().tryGet<navigation::NavManager>()) manager->setCurrentProcess("UploadsStatusProcess");
}

// --- loading the pending uploads ---------------------------------------------------

void LoadPendingUploadsCommand::execute() {
    auto customer = injector().get<model::Account>()->customer();
    if (!customer) return finish(std::nullopt);
    // Paired with release() in finish(): the reads answer through callbacks that use this command,
    // so it must stay alive until then.
    detain();
    // The callback captures a bare this, so it asks the tracker first and does nothing when the
    // command is already gone.
    auto alive = lifetime_.tracker();
    injector().get<LocalPersistence>()->retrievePendingUploads(*customer, [this, alive](Records records) {
        if (!alive.expired()) onRecords(std::move(records));
    });
}

// Splits the records into those to verify and those to delete, keeping the first of equal ones.
// For (photo 5, album 1), (5, 2), (5, 1), photoIds becomes {5}, the first two are kept and the
// third is doomed. Each photo is therefore read once, however many albums it goes to.
void LoadPendingUploadsCommand::onRecords(Records records) {
    std::vector<int64_t> photoIds;
    for (const auto& record : records) {
        auto pending = std::dynamic_pointer_cast<PendingUpload>(record);
        if (!pending) continue;
        const bool seen = std::find(photoIds.begin(), photoIds.end(), pending->albumImageId) != photoIds.end();
        const bool duplicate = seen && std::any_of(verifying_.begin(), verifying_.end(), [&](const auto& kept) {
                                   return kept->albumImageId == pending->albumImageId &&
                                          kept->remoteAlbumId == pending->remoteAlbumId;
                               });
        if (duplicate) {
            Log::w("Equivalent upload already exist, will delete", kAccountUploadCommandsTag);
            doomed_.push_back(pending->id);
            continue;
        }
        if (!seen) photoIds.push_back(pending->albumImageId);
        verifying_.push_back(pending);
    }
    // Duplicates alone cannot lead here, as the first of each is kept; it means that no usable
    // record was found.
    if (verifying_.empty()) return finish(std::nullopt);
    auto alive = lifetime_.tracker();
    injector().get<LocalPersistence>()->retrieveImagesByIds(photoIds, [this, alive](Records photos) {
        if (!alive.expired()) onPhotos(std::move(photos));
    });
}

// Walks the records and not the photos, which keeps the record order and lets one photo serve
// several records.
void LoadPendingUploadsCommand::onPhotos(Records photos) {
    Records verified;
    for (const auto& pending : verifying_) {
        auto photo = std::find_if(photos.begin(), photos.end(), [&](const auto& p) { return p->primaryKey() == pending->albumImageId; });
        if (photo == photos.end()) {
            doomed_.push_back(pending->id);
            continue;
        }
        pending->setAlbumImage(std::dynamic_pointer_cast<model::domain::AlbumImage>(*photo));
        verified.push_back(pending);
    }
    finish(verified.empty() ? std::nullopt : std::optional<Records>(std::move(verified)));
}

// Each path of the command ends here, so the event goes out even when there is nothing to
// announce. release() stays last because the steps before it still use the command.
void LoadPendingUploadsCommand::finish(std::optional<Records> verified) {
    if (!doomed_.empty()) injector().get<LocalPersistence>()->deleteRecords(PendingUpload::table(), doomed_);
    dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PENDING_UPLOADS_RETRIEVED, std::move(verified));
    release();
}

// --- queueing them ----------------------------------------------------------------------

void QueuePendingUploadsCommand::execute() {
    const auto& data = eventAs<LocalPersistenceEvent>().data;
    if (!data || data->empty()) return Log::i("No pending uploads to queue", kAccountUploadCommandsTag);
    auto sources = injector().tryGet<controller::navDef::SourceManager>();
    // Without a source manager or online album type, each album lookup below comes back empty and
    // nothing is queued.
    auto online = sources ? sources->onlineAlbumType() : nullptr;
    const auto limit = *injector().get<model::UploadSettings>()->maximumDimensionsForServer();
    std::vector<ImageUploadPtr> uploads;
    for (const auto& record : *data) {
        auto pending = std::dynamic_pointer_cast<PendingUpload>(record);
        if (!pending || !pending->getAlbumImage()) continue;
        // Albums are looked up by text, so remote id 42 is searched as "42". A record whose album
        // is not found is only left out of the queue; it stays stored, since this command deletes
        // nothing.
        auto album = online ? online->findAlbum(std::to_string(pending->remoteAlbumId)) : nullptr;
        if (!album) {
            Log::w("Destination album doesn't exist: " + std::to_string(pending->remoteAlbumId), kAccountUploadCommandsTag);
            continue;
        }
        uploads.push_back(std::make_shared<ImageUpload>(pending->getAlbumImage(), limit, album));
    }
    // No start request is sent for an empty list.
    if (!uploads.empty())
        dispatch<UploadQueueRequestEvent>(UploadQueueRequestEvent::UPLOAD_QUEUE_START_REQUEST, UploadQueueName::ONLINE,
                                          std::move(uploads));
}

}  // namespace mobile::module::upload
