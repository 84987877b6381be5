/*
 * Keeps named upload queues and turns each request on them into a change of queue state followed
 * by a new pick of work. Most operations pass through checkedQueue, edit the queue's list or pause
 * flag, invalidate the current upload if it is affected, report events on the bus and then call
 * uploadNextImage. Delayed resets live in a map keyed by queue name and end in resetQueue. The
 * session restorer's handle brings its answer back through sessionRestored.
 */
#include "mobile/service/media/upload/ImageUploadServiceImpl.h"

#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/ane/net/FTPClient.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/media/upload/ImageUploadUrlProvider.h"
#include "mobile/service/media/upload/ImageUploaders.h"
#include "mobile/service/media/upload/UploadSessionRestorer.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/service/remote/IAccount.h"
#include "platform/core/Clock.h"

namespace mobile::service::media {

using common::util::logging::Log;

ImageUploadServiceImpl::ImageUploadServiceImpl(Collaborators collaborators) : c_(std::move(collaborators)) {}

// The lifetime expires first, so callbacks tied to its tracker count as dead before anything is
// torn down. The restorer holds a plain pointer to this service, hence its withdrawal.
ImageUploadServiceImpl::~ImageUploadServiceImpl() {
    life_.expire();
    if (restorer_) restorer_->withdraw();
    for (auto& [name, reset] : resets_)
        if (reset.timer) platform::FrameLoop::main().clearTimer(reset.timer);
    if (wifiTimer_) platform::FrameLoop::main().clearTimer(wifiTimer_);
    disconnect();
}

// With no isBYOD function supplied the answer is true.
bool ImageUploadServiceImpl::isBackgroundUploadSupported() const { return !(c_.isBYOD && c_.isBYOD()); }

// Either account is enough, and an absent one counts as logged out.
bool ImageUploadServiceImpl::isLoggedIn() const {
    return (c_.customer && c_.customer->isLoggedIn()) || (c_.guest && c_.guest->isLoggedIn());
}

UploadQueuePtr ImageUploadServiceImpl::findQueue(const std::string& name) const {
    for (const auto& queue : queues_)
        if (queue->name == name) return queue;
    return nullptr;
}

// Null means that the reason has already been logged, so a caller only has to return. Existence is
// tested before login because the queue itself decides, through useLocalUpload, whether a login is
// needed.
UploadQueuePtr ImageUploadServiceImpl::checkedQueue(const char* operation, const std::string& name) const {
    auto queue = findQueue(name);
    if (!queue) {
        Log::w(std::string(operation) + ": " + name + " queue not found", TAG);
        return nullptr;
    }
    if (!queue->useLocalUpload && !isLoggedIn()) {
        Log::w(std::string(operation) + ": not logged in", TAG);
        return nullptr;
    }
    Log::d(operation, TAG);
    return queue;
}

void ImageUploadServiceImpl::send(const char* type, const UploadQueuePtr& queue, const ImageUploadPtr& upload,
                                  const std::string& error) {
    c_.bus->dispatchEvent(std::make_shared<ImageUploadEvent>(
        type, queue ? std::optional<std::string>(queue->name) : std::nullopt, upload, error));
}

void ImageUploadServiceImpl::createUploadQueue(const std::string& queueName, bool ignoreDestinationAlbum,
                                               bool allowCancelUploads, bool useLocalTransfer, bool stopOnComplete) {
    // Names must stay unique: findQueue returns the first match, and resets_ holds one entry per
    // name. The throw comes before anything is added.
    if (findQueue(queueName)) throw std::logic_error(queueName + " queue already exists");
    queues_.push_back(std::make_shared<UploadQueue>(queueName, ignoreDestinationAlbum, allowCancelUploads,
                                                    UploadQueue::MAX_ATTEMPTS_PER_UPLOAD, useLocalTransfer,
                                                    stopOnComplete));
}

std::optional<std::vector<ImageUploadServiceImpl::ImageUploadPtr>> ImageUploadServiceImpl::getUploadQueue(
    const std::string& queueName) const {
    // Uses findQueue rather than checkedQueue, so the list can be read while logged out. An
    // existing queue without uploads gives an empty vector, not nullopt.
    auto queue = findQueue(queueName);
    if (!queue) {
        Log::w("getUploadQueue(): " + queueName + " queue could not be found", TAG);
        return std::nullopt;
    }
    return queue->uploads();
}

void ImageUploadServiceImpl::queueImageUploads(const std::string& queueName, std::vector<ImageUploadPtr> uploads,
                                               bool startUploading) {
    auto queue = checkedQueue("queueImageUploads", queueName);
    if (!queue) return;
    const bool changed = queue->update(uploads);
    bool cancelled = false;
    if (changed && currentUpload_ && currentQueue_ == queue) {
        const auto& list = queue->uploads();
        // The search compares pointers, so the current upload goes on only if the merged queue
        // still holds this very object.
        if (std::find(list.begin(), list.end(), currentUpload_) == list.end()) {
            cancelCurrentUpload();
            cancelled = true;
        }
    }
    // Set before uploadNextImage, so that the next pick already respects the new pause state.
    queue->isPaused = !startUploading;
    // A cancel lets the other queues go on even when this one is paused.
    if (!queue->isPaused || cancelled) uploadNextImage();
}

void ImageUploadServiceImpl::cancelUpload(const std::string& queueName, const ImageUploadPtr& upload) {
    auto queue = checkedQueue("cancelUpload", queueName);
    if (!queue) return;
    // Removed before the cancel, the event and the next pick, so none of them meets the upload in
    // the queue again.
    queue->remove(upload);
    if (upload && upload == currentUpload_) cancelCurrentUpload();
    send(ImageUploadEvent::IMAGE_UPLOAD_CANCELLED, queue, upload);
    uploadNextImage();
}

void ImageUploadServiceImpl::cancelQueueUploads(const std::string& queueName) {
    auto queue = checkedQueue("cancelQueueUploads", queueName);
    if (!queue) return;
    dropScheduledReset(queueName);
    // A copy, because clear() empties the list while the events below still need each upload. They
    // go out once the queue is empty and the current upload is cancelled.
    const auto held = queue->uploads();
    queue->clear();
    if (currentUpload_ && currentQueue_ == queue) cancelCurrentUpload();
    for (const auto& upload : held) send(ImageUploadEvent::IMAGE_UPLOAD_CANCELLED, queue, upload);
    uploadNextImage();
}

void ImageUploadServiceImpl::pauseUploading(const std::string& queueName) {
    // Only the flag changes here; an upload already under way is not cancelled.
    if (auto queue = checkedQueue("pauseUploading", queueName)) queue->isPaused = true;
}

void ImageUploadServiceImpl::resumeUploading(const std::string& queueName) {
    auto queue = checkedQueue("resumeUploading", queueName);
    if (!queue) return;
    queue->isPaused = false;
    // A running upload is left alone, whichever queue it belongs to.
    if (!currentUpload_) uploadNextImage();
}

bool ImageUploadServiceImpl::queueHasFailedUploads(const std::string& queueName) {
    auto queue = checkedQueue("queueHasFailedUploads", queueName);
    return queue && queue->hasFailedUploads();
}

void ImageUploadServiceImpl::continueProcessingUploads() { uploadNextImage(); }

void ImageUploadServiceImpl::resetQueue(const std::string& queueName) {
    auto queue = checkedQueue("resetQueue", queueName);
    if (!queue) return;
    // This reset takes the place of a scheduled one, which would otherwise repeat it later. The
    // next upload is looked for even when the queue had no failures.
    dropScheduledReset(queueName);
    if (queue->hasFailedUploads()) queue->reset();
    else Log::d(queueName + " queue has no errors, cannot be reset", TAG);
    uploadNextImage();
}

void ImageUploadServiceImpl::dropScheduledReset(const std::string& name) {
    auto found = resets_.find(name);
    if (found == resets_.end()) return;
    // A zero timer marks a paused reset, which has nothing to clear but whose entry must still go.
    if (found->second.timer) platform::FrameLoop::main().clearTimer(found->second.timer);
    resets_.erase(found);
}

void ImageUploadServiceImpl::scheduleQueueReset(const std::string& queueName, double delay) {
    // A paused reset also has an entry, so it too blocks a new schedule.
    if (!checkedQueue("scheduleQueueReset", queueName) || resets_.count(queueName)) return;
    auto& reset = resets_[queueName];
    reset.dueAt = platform::Clock::current().now() + delay * 1000;
    reset.timer = platform::FrameLoop::main().setTimeout(delay * 1000, life_.tracker(), [this, queueName] {
        // The entry goes first, so dropScheduledReset inside resetQueue finds nothing and does not
        // clear the timer that has just fired.
        resets_.erase(queueName);
        resetQueue(queueName);
    });
}

void ImageUploadServiceImpl::pauseScheduledQueueReset(const std::string& queueName) {
    if (!checkedQueue("pauseScheduledQueueReset", queueName)) return;
    auto found = resets_.find(queueName);
    // A second pause must stop here, or the remaining time would be worked out again from an
    // outdated dueAt.
    if (found == resets_.end() || !found->second.timer) return;
    auto& reset = found->second;
    // Due at 100000 with the clock at 70000 leaves 30000 ms; an overdue reset leaves 0 rather than
    // a negative delay.
    reset.remaining = std::max(0.0, reset.dueAt - platform::Clock::current().now());
    platform::FrameLoop::main().clearTimer(reset.timer);
    reset.timer = 0;
}

void ImageUploadServiceImpl::resumeScheduledQueueReset(const std::string& queueName) {
    if (!checkedQueue("resumeScheduledQueueReset", queueName)) return;
    auto found = resets_.find(queueName);
    if (found == resets_.end() || found->second.timer) return;
    auto& reset = found->second;
    // The remaining time is already in milliseconds, unlike the delay of scheduleQueueReset. A
    // fresh dueAt lets a later pause measure correctly.
    reset.dueAt = platform::Clock::current().now() + reset.remaining;
    reset.timer = platform::FrameLoop::main().setTimeout(reset.remaining, life_.tracker(), [this, queueName] {
        resets_.erase(queueName);
        resetQueue(queueName);
    });
}

void ImageUploadServiceImpl::cancelScheduledQueueReset(const std::string& queueName) {
    if (checkedQueue("cancelScheduledQueueReset", queueName)) dropScheduledReset(queueName);
}

void ImageUploadServiceImpl::clearUploads() {
    // The address provider stops following its queue before the queues are emptied, so a change
    // signal from clearing cannot start another address request. The queues themselves stay
    // registered, and nothing here starts a new upload.
    if (addresses_) addresses_->reset();
    for (const auto& queue : queues_) queue->clear();
    for (auto& [name, reset] : resets_)
        if (reset.timer) platform::FrameLoop::main().clearTimer(reset.timer);
    resets_.clear();
    cancelCurrentUpload();
    // The pending connection check, its timer and the monitor subscription are dropped together,
    // so none of them wakes the service afterwards.
    checkUnderWay_ = false;
    if (wifiTimer_) platform::FrameLoop::main().clearTimer(wifiTimer_);
    wifiTimer_ = 0;
    monitorEvents_ = {};
}

// --- the session restorer's handle

UploadSessionRestorer::UploadSessionRestorer(ImageUploadServiceImpl& service, std::optional<std::string> sessionId)
    : service_(&service), parameters_(platform::Value::array({sessionId ? platform::Value(*sessionId)
                                                                       : platform::Value()})) {}

void UploadSessionRestorer::callMethod() {
    if (auto* service = service_) {
        // The pointer is cleared before the call, so only the first answer, success or failure,
        // reaches the service, even if the call leads back here.
        service_ = nullptr;
        service->sessionRestored(true);
    }
}

void UploadSessionRestorer::callFailMethod() {
    if (auto* service = service_) {
        service_ = nullptr;
        service->sessionRestored(false);
    }
}

}  // namespace mobile::service::media
