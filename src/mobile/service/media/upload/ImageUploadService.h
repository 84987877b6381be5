#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mobile/model/transient/ImageUpload.h"

namespace mobile::service::media {

// The background uploads of the customer's photos, in named queues (see
// UploadQueue), one upload at a time over all queues, reported as
// ImageUploadEvents on the shared bus (see ImageUploadServiceImpl).
//
// Every operation on an existing queue (all but createUploadQueue and
// getUploadQueue) does nothing, with a warning, for a queue that does not
// exist or, unless it is a local (kiosk) queue, while neither a customer nor
// a guest is logged in; queueHasFailedUploads then answers false.
class ImageUploadService {
public:
    using ImageUploadPtr = model::transient::ImageUploadPtr;

    virtual ~ImageUploadService() = default;

    // True unless the application runs in the BYOD mode.
    virtual bool isBackgroundUploadSupported() const = 0;
    // Throws std::logic_error "<name> queue already exists".
    virtual void createUploadQueue(const std::string& queueName, bool ignoreDestinationAlbum, bool allowCancelUploads,
                                   bool useLocalTransfer, bool stopOnComplete) = 0;
    // A copy of the queue's list (the same upload objects); none for no such queue.
    virtual std::optional<std::vector<ImageUploadPtr>> getUploadQueue(const std::string& queueName) const = 0;
    // The queue's content becomes the list (equal uploads stay); the queue is
    // paused unless `startUploading`.
    virtual void queueImageUploads(const std::string& queueName, std::vector<ImageUploadPtr> uploads,
                                   bool startUploading) = 0;
    virtual void cancelUpload(const std::string& queueName, const ImageUploadPtr& upload) = 0;
    virtual void cancelQueueUploads(const std::string& queueName) = 0;
    virtual void pauseUploading(const std::string& queueName) = 0;
    virtual void resumeUploading(const std::string& queueName) = 0;
    virtual bool queueHasFailedUploads(const std::string& queueName) = 0;
    virtual void continueProcessingUploads() = 0;
    virtual void resetQueue(const std::string& queueName) = 0;
    // `delay` in seconds; a reset already scheduled for the queue stays.
    virtual void scheduleQueueReset(const std::string& queueName, double delay) = 0;
    virtual void pauseScheduledQueueReset(const std::string& queueName) = 0;
    virtual void resumeScheduledQueueReset(const std::string& queueName) = 0;
    virtual void cancelScheduledQueueReset(const std::string& queueName) = 0;
    // Empties everything without a single event.
    virtual void clearUploads() = 0;
};

}  // namespace mobile::service::media
