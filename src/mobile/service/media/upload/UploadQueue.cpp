/*
 * Keeps the ordered list of uploads of one queue together with a failed flag that stops it from
 * being runnable. getNextUpload() raises the flag when it has nothing to offer; removals, reset()
 * and clear() can lower it again. The methods that change the list settle the list and the flags
 * first and emit queueChanged last, so listeners see the finished state.
 */
#include "mobile/service/media/upload/UploadQueue.h"

#include <algorithm>

#include "common/util/logging/Log.h"
#include "mobile/util/UploadUtil.h"

namespace mobile::service::media {

using common::util::logging::Log;

namespace {
constexpr const char* kUploadQueueTag = "UploadQueue";
}

UploadQueue::UploadQueue(std::string name, bool ignoreDestinationAlbum, bool canCancelUploads, int maxNumErrors,
                         bool useLocalUpload, bool stopOnComplete)
    : name(std::move(name)), ignoreDestinationAlbum(ignoreDestinationAlbum), canCancelUploads(canCancelUploads),
      maxNumErrors(maxNumErrors), useLocalUpload(useLocalUpload), stopOnComplete(stopOnComplete) {}

// Two passes over the list, so a retry waits until no fresh upload is left. With a maximum of 2,
// an upload with one error is offered again and one with two errors is not.
UploadQueue::ImageUploadPtr UploadQueue::getNextUpload() {
    for (const auto& upload : uploads_)
        if (!upload->isComplete() && upload->bytesUploaded() == 0 && upload->errorCount() == 0) {
            Log::d("Found image to upload", kUploadQueueTag);
            return upload;
        }
    for (const auto& upload : uploads_)
        if (!upload->isComplete() && upload->bytesUploaded() == 0 && upload->errorCount() > 0 &&
            upload->errorCount() < maxNumErrors) {
            Log::d("Only images with errors left to upload. Retry upload", kUploadQueueTag);
            return upload;
        }
    if (!uploads_.empty()) {
        Log::d("Only images with multiple errors left to upload. Number of retries exceeded.", kUploadQueueTag);
        // The queue stays failed, and so not runnable, until the flag is lowered; an empty queue
        // is not marked.
        hasFailedUploads_ = true;
    }
    return nullptr;
}

bool UploadQueue::update(std::vector<ImageUploadPtr>& validUploads) {
    // Where albums count, an upload without one can be neither matched nor
    // sent (a stored list may hold one): it is dropped, the others merged.
    if (!ignoreDestinationAlbum)
        std::erase_if(validUploads, [this](const ImageUploadPtr& upload) {
            if (!upload || upload->destinationAlbum()) return false;
            Log::w("Dropped an upload without a destination album from the " + name + " queue: " +
                       (upload->image() ? upload->image()->nativeUrl : std::string("no photo")),
                   kUploadQueueTag);
            return true;
        });
    bool removed = false;
    // Walks from the back, so erasing entry i does not move the ones still to visit. The test
    // comes before the decrement: with three entries i is 2, 1, 0, and the unsigned index never
    // wraps inside the loop.
    for (size_t i = uploads_.size(); i-- > 0;) {
        const auto queued = uploads_[i];
        auto match = std::find_if(validUploads.rbegin(), validUploads.rend(), [&](const ImageUploadPtr& given) {
            return util::UploadUtil::areUploadsEquivalent(queued, given, ignoreDestinationAlbum);
        });
        if (match != validUploads.rend()) {
            // Each queued upload uses up one given entry, so of two equal ones given for one
            // queued, the second counts as new. A reverse iterator's base() lies one past its
            // element: for a match at index 1, match.base() is index 2 and next(match).base() is
            // index 1, the one to erase.
            validUploads.erase(std::next(match).base());
            continue;
        }
        uploads_.erase(uploads_.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    // What is left after the matching is exactly what the queue did not hold.
    const bool added = !validUploads.empty();
    for (auto it = validUploads.rbegin(); it != validUploads.rend(); ++it) {
        (*it)->setMaxErrorCount(maxNumErrors);
        (*it)->isCancelable = canCancelUploads;
        // The remaining uploads are taken from the back: A, B, C are appended as C, B, A.
        uploads_.push_back(*it);
    }
    // With nothing added and uploads still queued, the flag keeps its value, so a validation still
    // due is not lost.
    if (added) needsValidationForNewUploads = true;
    else if (uploads_.empty()) needsValidationForNewUploads = false;
    if (removed && hasFailedUploads_) checkForFailedUploads();
    if (added || removed) queueChanged_.emit(*this);
    return added || removed;
}

// Finds the very same object, not an equivalent one as update() does; an upload that is not queued
// changes nothing and sends no signal.
void UploadQueue::remove(const ImageUploadPtr& upload) {
    auto found = std::find(uploads_.begin(), uploads_.end(), upload);
    if (found == uploads_.end()) return;
    uploads_.erase(found);
    if (hasFailedUploads_) checkForFailedUploads();
    queueChanged_.emit(*this);
}

void UploadQueue::checkForFailedUploads() {
    // Can only lower the flag, never raise it: it stays up while at least one remaining upload has
    // failed.
    hasFailedUploads_ = hasFailedUploads_ && std::any_of(uploads_.begin(), uploads_.end(),
                                                         [](const ImageUploadPtr& u) { return u->isFailed(); });
}

// Leaves the list and isPaused alone, unlike clear(), which also lifts a pause.
void UploadQueue::reset() {
    hasFailedUploads_ = false;
    for (const auto& upload : uploads_) {
        upload->isCancelable = canCancelUploads;
        upload->resetErrorCount();
    }
    queueChanged_.emit(*this);
}

void UploadQueue::clear() {
    uploads_.clear();
    isPaused = false;
    hasFailedUploads_ = false;
    needsValidationForNewUploads = false;
    queueChanged_.emit(*this);
}

}  // namespace mobile::service::media
