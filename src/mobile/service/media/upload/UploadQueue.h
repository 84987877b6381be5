#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/transient/ImageUpload.h"
#include "platform/core/Signal.h"

namespace mobile::service::media {

// A named queue of uploads, made by the upload service. It chooses its next
// upload (every fresh one before any retry; with nothing left to try it
// marks itself failed), merges a new list in (equal uploads stay, the
// others leave, new ones are appended), resets after failures and empties.
// queueChanged is sent within the changing call.
class UploadQueue {
public:
    using ImageUploadPtr = model::transient::ImageUploadPtr;
    static constexpr int MAX_ATTEMPTS_PER_UPLOAD = 2;

    UploadQueue(std::string name, bool ignoreDestinationAlbum, bool canCancelUploads,
                int maxNumErrors = MAX_ATTEMPTS_PER_UPLOAD, bool useLocalUpload = false, bool stopOnComplete = false);

    const std::string name;
    const bool ignoreDestinationAlbum;
    const bool canCancelUploads;
    const int maxNumErrors;
    const bool useLocalUpload;
    const bool stopOnComplete;
    bool isPaused = false;
    bool needsValidationForNewUploads = false;

    const std::vector<ImageUploadPtr>& uploads() const { return uploads_; }
    bool hasFailedUploads() const { return hasFailedUploads_; }
    bool empty() const { return uploads_.empty(); }
    // Not paused, not failed, not empty.
    bool isRunnable() const { return !isPaused && !hasFailedUploads_ && !uploads_.empty(); }

    // The first fresh upload, else the first that failed fewer times than
    // the maximum; none (and the queue marked failed when it is not empty)
    // otherwise. An upload with bytes sent (running) is never offered.
    ImageUploadPtr getNextUpload();
    // Merges `validUploads` in; answers whether the queue changed.
    // Afterwards the list holds only the uploads that were appended. When
    // destination albums count, a given upload without one is dropped with a
    // warning naming its photo.
    bool update(std::vector<ImageUploadPtr>& validUploads);
    void remove(const ImageUploadPtr& upload);
    void checkForFailedUploads();
    void reset();
    void clear();

    platform::Signal<UploadQueue&>& queueChanged() { return queueChanged_.get(); }

private:
    std::vector<ImageUploadPtr> uploads_;
    bool hasFailedUploads_ = false;
    platform::LazySignal<UploadQueue&> queueChanged_;
};

using UploadQueuePtr = std::shared_ptr<UploadQueue>;

}  // namespace mobile::service::media
