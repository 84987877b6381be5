/*
 * Moves an upload between waiting, in progress, failed and complete; failures and resets share
 * resetProgress, which clears the counters and signals the new state.
 */
#include "mobile/model/transient/ImageUpload.h"

namespace mobile::model::transient {

void ImageUpload::setUploadUrl(ImageUploadUrlPtr url) {
    if (url == uploadUrl_) return;
    uploadUrl_ = std::move(url);
    uploadUrlChanged_.emit(*this);
}

double ImageUpload::progress() const {
    if (complete_) return 1;
    // The cast keeps the fraction: 50 of 200 bytes gives 0.25, not 0.
    return bytesTotal_ > 0 ? double(bytesUploaded_) / bytesTotal_ : 0;
}

void ImageUpload::updateProgress(int32_t bytesUploaded, int32_t bytesTotal) {
    bytesUploaded_ = bytesUploaded;
    bytesTotal_ = bytesTotal;
    if (progressUpdates_) stateUpdated_.emit(*this);
}

void ImageUpload::registerFailure() {
    ++errorCount_;
    // Set before resetProgress signals, so listeners already see the failed flag and the new
    // count.
    failed_ = errorCount_ >= maxErrorCount_;
    resetProgress();
}

void ImageUpload::resetErrorCount() {
    errorCount_ = 0;
    failed_ = false;
    resetProgress();
}

void ImageUpload::resetProgress() {
    bytesTotal_ = 0;
    bytesUploaded_ = 0;
    complete_ = false;
    stateUpdated_.emit(*this);
}

void ImageUpload::complete() {
    if (complete_) return;
    complete_ = true;
    failed_ = false;
    stateUpdated_.emit(*this);
}

}  // namespace mobile::model::transient
