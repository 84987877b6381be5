// The upload service's scheduler and the life of one attempt.
#include <algorithm>
#include <set>

#include "common/util/logging/Log.h"
#include "mobile/ane/net/FTPClient.h"
#include "mobile/service/events/SessionEvent.h"
#include "mobile/service/media/album/IAsyncAlbumImageSource.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/media/upload/ImageUploadServiceImpl.h"
#include "mobile/service/media/upload/ImageUploadUrlProvider.h"
#include "mobile/service/media/upload/ImageUploaders.h"
#include "mobile/service/media/upload/UploadSessionRestorer.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/service/remote/IAccount.h"
#include "mobile/service/events/ConnectionEvent.h"
#include "mobile/service/local/AppSettings.h"

namespace mobile::service::media {

namespace d = model::domain;
using common::util::logging::Log;

namespace {
constexpr const char* STORAGE_S3 = "S3";
constexpr const char* MOBILE_DATA_OFF = "false";
}  // namespace

// Starts at most one attempt and is called again whenever an attempt, a validation or a connection
// wait ends. Each way out that leaves nothing to send also drops the native uploader.
void ImageUploadServiceImpl::uploadNextImage() {
    if (currentUpload_ || validating_) {
        Log::w("Already uploading, waiting for completion ", TAG);
        return;
    }
    // The first runnable queue wins, so the order of queues_ is the order of priority, and a later
    // queue gets its turn only while the earlier ones are not runnable.
    auto found = std::find_if(queues_.begin(), queues_.end(), [](const UploadQueuePtr& q) { return q->isRunnable(); });
    if (found == queues_.end()) {
        Log::d("uploadNextImage(): all upload queues are paused or have errros", TAG);
        return disconnect();
    }
    const auto queue = *found;
    // Kiosk queues need neither a login nor the online connection, so both checks are skipped for
    // them.
    if (!queue->useLocalUpload && !isLoggedIn()) {
        Log::w("uploadNextImage: Not logged in", TAG);
        return disconnect();
    }
    if (!queue->useLocalUpload && !validateUploadsConnection(true)) {
        Log::w("uploadNextImage: No valid connection detected", TAG);
        disconnect();
        return send(ImageUploadEvent::IMAGE_UPLOAD_CONNECTION_LOST);
    }
    auto upload = queue->getNextUpload();
    if (!upload) {
        disconnect();
        return send(ImageUploadEvent::IMAGE_UPLOAD_QUEUE_FAILURE, queue);
    }
    if (queue->needsValidationForNewUploads) {
        // Cleared before the validation starts, because that ends by calling this method again and
        // would otherwise validate the same queue without end.
        queue->needsValidationForNewUploads = false;
        if (!queue->useLocalUpload) return validateQueueAgainstPreviousUploads(queue);
    }
    send(ImageUploadEvent::IMAGE_UPLOAD_START, queue, upload);
    processUpload(queue, upload);
}

// processUpload() makes a new native uploader when it next needs one, so this may be called
// between any two uploads.
void ImageUploadServiceImpl::disconnect() {
    if (!nativeUploader_) return;
    nativeUploader_->dispose();
    nativeUploader_.reset();
}

// --- the connection rule

bool ImageUploadServiceImpl::validateUploadsConnection(bool askForCheck) {
    // While a check or a Wi-Fi wait is pending the answer is no, which keeps repeated calls from
    // stacking up subscriptions and timers.
    if (checkUnderWay_) return false;
    // Mobile data is allowed unless the setting is exactly "false"; a missing setting or a missing
    // reader allows it.
    const bool mobileDataAllowed =
        !c_.setting || c_.setting(local::AppSettings::UPLOAD_USE_MOBILE_DATA).value_or("true") != MOBILE_DATA_OFF;
    if (!c_.monitor->hasConnection()) {
        if (askForCheck) {
            // The flag and the subscription come before the request, so an answer given during the
            // call is still heard. The outcome arrives as the status event, hence the empty
            // callback.
            checkUnderWay_ = true;
            monitorEvents_ = c_.monitor->subscribe(events::ConnectionEvent::CONNECTION_STATUS_CHANGED,
                                                   [this](platform::Event&) { connectionRecheck(false); }, 0,
                                                   life_.tracker());
            c_.monitor->checkConnection([](bool) {});
        }
        return false;
    }
    // A forbidden mobile network is looked at again after WIFI_RECHECK_MS, and the wait repeats
    // for as long as that stays so.
    if (c_.monitor->isNetworkMobile() && !mobileDataAllowed) {
        checkUnderWay_ = true;
        wifiTimer_ = platform::FrameLoop::main().setTimeout(WIFI_RECHECK_MS, life_.tracker(), [this] {
            wifiTimer_ = 0;
            connectionRecheck(true);
        });
        return false;
    }
    return true;
}

void ImageUploadServiceImpl::connectionRecheck(bool fromTimer) {
    checkUnderWay_ = false;
    // A status event can arrive while the Wi-Fi timer is still running, and the timer would then
    // cause a second recheck.
    if (wifiTimer_) platform::FrameLoop::main().clearTimer(wifiTimer_);
    wifiTimer_ = 0;
    // Only a timer recheck may ask the monitor for a new check. After a status event that still
    // shows no connection, the subscription is kept and the next change is awaited, so the monitor
    // is not asked again in a loop.
    if (!validateUploadsConnection(fromTimer)) return;
    monitorEvents_ = {};
    uploadNextImage();
}

// --- photos sent before

void ImageUploadServiceImpl::validateQueueAgainstPreviousUploads(const UploadQueuePtr& queue) {
    // Several uploads can share one device photo, so each address is asked for once, and failed
    // uploads are left out.
    std::vector<std::string> urls;
    std::set<std::string> seen;
    for (const auto& upload : queue->uploads())
        if (!upload->isFailed() && seen.insert(upload->image()->nativeUrl).second) urls.push_back(upload->image()->nativeUrl);
    // Holds uploadNextImage() back during the lookup and lets the callback recognise an answer
    // that is no longer wanted.
    validating_ = queue;
    auto album = c_.tempAlbum ? c_.tempAlbum() : nullptr;
    // With nothing to look up, the usual ending still runs with no records, which releases
    // validating_ and moves on.
    if (!album || urls.empty() || !c_.previousUploads) return previousUploadsFound(queue, {});
    auto alive = life_.tracker();
    c_.previousUploads(*album, urls, [this, alive, queue](Photos records) {
        if (!alive.expired() && validating_ == queue) previousUploadsFound(queue, records);
    });
}

void ImageUploadServiceImpl::previousUploadsFound(const UploadQueuePtr& queue, const Photos& records) {
    // A copy of the list, so the removals below do not disturb the loop.
    const auto uploads = queue->uploads();
    bool shrank = false;
    for (auto it = uploads.rbegin(); it != uploads.rend(); ++it) {
        const auto& upload = *it;
        const auto& photo = upload->image();
        // The first record with the same device address, and the same album if the upload names
        // one, is taken, but a record with the photo's own id beats it. For photo 9 and matching
        // records 7 and 9, record 9 is chosen.
        d::AlbumImagePtr chosen;
        for (const auto& record : records) {
            if (record->nativeUrl != photo->nativeUrl) continue;
            if (upload->destinationAlbum() && record->albumRemoteId != upload->destinationAlbum()->getRemoteId()) continue;
            if (record->id == photo->id) {
                chosen = record;
                break;
            }
            if (!chosen) chosen = record;
        }
        if (!chosen) continue;
        photo->fileSize = chosen->fileSize;
        photo->setRemoteId(chosen->getRemoteId());
        photo->uploadedWidth = chosen->uploadedWidth;
        photo->uploadedHeight = chosen->uploadedHeight;
        photo->albumRemoteId = chosen->albumRemoteId;
        photo->uploadStatus = chosen->uploadStatus;
        // When the record is the photo object itself nothing has changed, and a photo that was
        // never persisted has no stored copy to update.
        if (chosen != photo && photo->hasBeenPersisted()) photo->update();
        queue->remove(upload);
        upload->complete();
        shrank = true;
        send(ImageUploadEvent::IMAGE_UPLOAD_COMPLETE, queue, upload);
    }
    (void)shrank;  // each removal has announced the queue's change
    // Must be released first, or uploadNextImage() would return at its guard.
    validating_.reset();
    uploadNextImage();
}

// --- one attempt

void ImageUploadServiceImpl::processUpload(const UploadQueuePtr& queue, const ImageUploadPtr& upload) {
    const bool resize = c_.isIOS && c_.isIOS();
    auto assistant = c_.imageAssistant();
    if (queue->useLocalUpload) {
        // Order 12 and photo 34 give "12/34.jpg"; without an order id the folder is 0.
        upload->setImageName(std::to_string(c_.kioskOrderId ? c_.kioskOrderId() : 0) + "/" +
                             std::to_string(upload->image()->id) + ".jpg");
        uploader_ = std::make_shared<ImageUploaderLocal>(c_.kioskLink.get(), assistant, upload, queue->name, resize);
    } else {
        if (!nativeUploader_) nativeUploader_ = c_.makeNativeUploader();
        if (!addresses_) addresses_ = c_.makeAddressProvider();
        // Any storage type other than "S3", including an unknown one, takes the legacy addresses.
        const bool legacy = !c_.imageStorageType || c_.imageStorageType() != STORAGE_S3;
        auto account = c_.customer && c_.customer->isLoggedIn() ? c_.customer : c_.guest;
        // Kept so that the restorer is given the session this attempt ran under.
        sessionId_ = account ? account->sessionId() : std::nullopt;
        addresses_->configure(account, legacy, queue, upload);
        uploader_ = std::make_shared<ImageUploaderOnline>(assistant, nativeUploader_, upload, queue->name, resize,
                                                          c_.analytics);
    }
    upload->isCancelable = false;
    // Set before start(), since attemptEnded() ignores an outcome for which no current upload and
    // queue are recorded.
    currentUpload_ = upload;
    currentQueue_ = queue;
    auto handler = [this](platform::Event& e) { attemptEnded(e); };
    uploaderEvents_.clear();
    uploaderEvents_.push_back(uploader_->subscribe(ImageUploadEvent::IMAGE_UPLOAD_COMPLETE, handler, 0, life_.tracker()));
    uploaderEvents_.push_back(uploader_->subscribe(ImageUploadEvent::IMAGE_UPLOAD_FAILURE, handler, 0, life_.tracker()));
    // An outcome during start() makes forgetCurrent() let go of uploader_, and the next attempt
    // may replace it; this reference keeps the running object alive until start() returns.
    auto keep = uploader_;
    keep->start();
}

void ImageUploadServiceImpl::forgetCurrent() {
    uploaderEvents_.clear();
    // The uploader may be inside its own dispatch: it goes on a later turn.
    if (auto done = std::move(uploader_)) platform::FrameLoop::main().post([done] {});
    uploader_.reset();
    currentUpload_.reset();
    currentQueue_.reset();
}

void ImageUploadServiceImpl::attemptEnded(platform::Event& event) {
    const auto& ended = static_cast<ImageUploadEvent&>(event);
    // Copied because forgetCurrent() clears both, and it has to run first so that the next upload
    // can pass the guard.
    const auto upload = currentUpload_;
    const auto queue = currentQueue_;
    forgetCurrent();
    if (!upload || !queue) return;
    if (event.type() == ImageUploadEvent::IMAGE_UPLOAD_COMPLETE) {
        if (!queue->useLocalUpload) {
            // Only online attempts hold an address from the provider, and it is given back once
            // the upload is done with.
            if (addresses_) addresses_->releaseUpload(upload);
            c_.monitor->resetTimer();
        }
        bool stop = false;
        if (upload->isInvalid) Log::w("handleImageUploadComplete: Invalid upload, won't process event", TAG);
        else stop = completeEquivalentUploads(queue, upload);
        if (!stop) uploadNextImage();
        return;
    }
    uploadFailed(queue, upload, ended.error);
}

void ImageUploadServiceImpl::uploadFailed(const UploadQueuePtr& queue, const ImageUploadPtr& upload,
                                          const std::string& error) {
    // A cancelled upload counts no failure and sends no event; the schedule just moves on.
    if (upload->isInvalid) {
        Log::w("handleImageUploadFailure: Invalid upload, won't process event", TAG);
        return uploadNextImage();
    }
    upload->isCancelable = queue->canCancelUploads;
    // A failure counts against an online upload only while there is a connection, so losing the
    // network does not use up its attempts. An expired session is not counted either and goes to
    // the restorer.
    if (queue->useLocalUpload || c_.monitor->hasConnection()) {
        if (!queue->useLocalUpload && error == ImageUploadEvent::ERROR_SESSION_TIMEOUT)
            return restoreUploadSession(queue, upload);
        upload->registerFailure();
    }
    if (upload->isFailed()) {
        if (!queue->useLocalUpload && addresses_) addresses_->releaseUpload(upload);
        send(ImageUploadEvent::IMAGE_UPLOAD_FAILURE, queue, upload, error);
    } else {
        // Not failed for good, so the upload stays in its queue with its progress back at zero and
        // can be tried again.
        upload->updateProgress(0, 0);
        send(ImageUploadEvent::IMAGE_UPLOAD_INCOMPLETE, queue, upload, error);
    }
    uploadNextImage();
}

// One transfer can settle several uploads of the same device photo, in this queue and in others of
// the same kind. The result is true when the sending queue is now empty and is set to stop there.
bool ImageUploadServiceImpl::completeEquivalentUploads(const UploadQueuePtr& queue, const ImageUploadPtr& sent) {
    const auto& photo = sent->image();
    if (!queue->useLocalUpload && c_.albumImageLoader)
        c_.albumImageLoader->requestAlbumUpdate(static_cast<int32_t>(photo->albumRemoteId), 1);
    std::vector<UploadQueuePtr> touched;
    for (const auto& other : queues_) {
        // A copy sent to the kiosk says nothing about the online albums, nor the other way round.
        if (other->useLocalUpload != queue->useLocalUpload) continue;
        const auto uploads = other->uploads();
        bool matched = false;
        for (auto it = uploads.rbegin(); it != uploads.rend(); ++it) {
            const auto& candidate = *it;
            const auto& image = candidate->image();
            if (image->nativeUrl != photo->nativeUrl) continue;
            // An upload without a destination is settled by a copy in any album. After a photo
            // went to album 5, its upload for album 8 stays queued, while one without an album is
            // completed.
            if (!other->useLocalUpload && candidate->destinationAlbum() &&
                candidate->destinationAlbum()->getRemoteId() != photo->albumRemoteId)
                continue;
            // Uploads may share one image object, which then already carries the results.
            if (image != photo) {
                image->fileSize = photo->fileSize;
                if (other->useLocalUpload) {
                    image->setNetworkPath(photo->getNetworkPath());
                    image->setTransferDim(photo->getTransferDim());
                } else {
                    image->setRemoteId(photo->getRemoteId());
                    image->uploadedWidth = photo->uploadedWidth;
                    image->uploadedHeight = photo->uploadedHeight;
                    image->albumRemoteId = photo->albumRemoteId;
                    image->uploadStatus = photo->uploadStatus;
                    // An equal id means the same stored photo, so only a different persisted one
                    // is updated.
                    if (image->id != photo->id && image->hasBeenPersisted()) image->update();
                }
            }
            other->remove(candidate);
            candidate->complete();
            matched = true;
            send(ImageUploadEvent::IMAGE_UPLOAD_COMPLETE, other, candidate);
        }
        if (matched) touched.push_back(other);
    }
    bool stop = false;
    // Done after all the removals, so listeners told that a queue is complete find every queue
    // already up to date.
    for (const auto& other : touched) {
        other->checkForFailedUploads();
        if (!other->empty()) continue;
        send(ImageUploadEvent::IMAGE_UPLOAD_QUEUE_COMPLETE, other);
        // A queue emptied as a side effect of another queue's transfer is announced but does not
        // stop the schedule.
        if (other == queue && queue->stopOnComplete) {
            disconnect();
            stop = true;
        }
    }
    return stop;
}

// --- the login session

void ImageUploadServiceImpl::restoreUploadSession(const UploadQueuePtr& queue, const ImageUploadPtr& upload) {
    c_.monitor->resetTimer();
    // attemptEnded() has cleared these. Putting them back blocks other uploads while the session
    // is being restored and tells sessionRestored() what to resume.
    currentUpload_ = upload;
    currentQueue_ = queue;
    upload->updateProgress(0, 0);
    upload->isCancelable = false;
    // Stored before the event goes out, so an answer given during the dispatch finds the restorer
    // in place.
    restorer_ = std::make_shared<UploadSessionRestorer>(*this, sessionId_);
    c_.bus->dispatchEvent(
        std::make_shared<events::SessionEvent>(events::SessionEvent::SESSION_TIMED_OUT, restorer_));
}

void ImageUploadServiceImpl::sessionRestored(bool success) {
    restorer_.reset();
    const auto upload = currentUpload_;
    const auto queue = currentQueue_;
    if (!upload || !queue) return;
    // The same upload is sent again with the account's present session and without a second start
    // event.
    if (success) return processUpload(queue, upload);
    // Cleared before the report and the next call, which would otherwise stop at the guard.
    currentUpload_.reset();
    currentQueue_.reset();
    send(ImageUploadEvent::IMAGE_UPLOAD_FAILURE, queue, upload, ImageUploadEvent::ERROR_SESSION_TIMEOUT);
    uploadNextImage();
}

void ImageUploadServiceImpl::cancelCurrentUpload() {
    if (!currentUpload_) return;
    // Marked first, so an outcome that still arrives is not reported. For a kiosk transfer the
    // current upload stays recorded, and no other starts until it ends.
    currentUpload_->isInvalid = true;
    if (restorer_) {
        // Waiting for its session: the wait is withdrawn, nothing is sent.
        restorer_->withdraw();
        restorer_.reset();
        currentUpload_.reset();
        currentQueue_.reset();
        return;
    }
    if (auto online = std::dynamic_pointer_cast<ImageUploaderOnline>(uploader_)) {
        // Cancelled while the uploader is still held; forgetCurrent() then drops its subscriptions
        // and releases it on a later turn.
        online->cancel();
        forgetCurrent();
    }
    // A kiosk transfer runs on; its result is ignored.
}

}  // namespace mobile::service::media
