/*
 * Gives the upload service interface bodies that do nothing and answers that stay the same, so
 * code that needs such a service can be built and called in any order.
 */
#pragma once

// Upload queues that take nothing, for compositions without a backend;
// a test overrides what it wants to see.

#include <optional>
#include <string>
#include <vector>

#include "mobile/service/media/upload/ImageUploadService.h"

namespace media_test {

using mobile::model::transient::ImageUploadPtr;

// Keeps no state: after createUploadQueue, getUploadQueue still finds no queue of that name, and
// queueHasFailedUploads stays false whatever was queued.
class NoUploads : public mobile::service::media::ImageUploadService {
public:
    bool isBackgroundUploadSupported() const override { return false; }
    void createUploadQueue(const std::string&, bool, bool, bool, bool) override {}
    // The empty optional says that there is no such queue, which a caller can tell apart from a
    // queue with no uploads.
    std::optional<std::vector<ImageUploadPtr>> getUploadQueue(const std::string&) const override { return std::nullopt; }
    // The list is taken by value and dropped on return, so no upload is kept alive here.
    void queueImageUploads(const std::string&, std::vector<ImageUploadPtr>, bool) override {}
    void cancelUpload(const std::string&, const ImageUploadPtr&) override {}
    void cancelQueueUploads(const std::string&) override {}
    void pauseUploading(const std::string&) override {}
    void resumeUploading(const std::string&) override {}
    bool queueHasFailedUploads(const std::string&) override { return false; }
    void continueProcessingUploads() override {}
    void resetQueue(const std::string&) override {}
    void scheduleQueueReset(const std::string&, double) override {}
    void pauseScheduledQueueReset(const std::string&) override {}
    void resumeScheduledQueueReset(const std::string&) override {}
    void cancelScheduledQueueReset(const std::string&) override {}
    void clearUploads() override {}
};

}  // namespace media_test
