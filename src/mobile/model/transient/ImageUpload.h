#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/geometry/Dimensions.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/transient/ImageUploadUrl.h"
#include "platform/core/Signal.h"

namespace mobile::model::transient {

// One photo travelling through an upload queue or the kiosk transfer:
// waiting -> in progress (byte counters) -> complete; or failed once
// `errorCount` reaches the maximum (0 until a queue sets it, so the first
// failure fails). resetErrorCount() makes a failed upload wait again.
// Signals are made on first request and fire within the changing call;
// progress reports fire the state signal only once enabled.
class ImageUpload {
public:
    ImageUpload(domain::AlbumImagePtr image, common::geometry::Dimensions restrictDimensions,
                domain::AlbumPtr album = nullptr)
        : image_(std::move(image)), restrictDimensions_(restrictDimensions), destinationAlbum_(std::move(album)) {}
    virtual ~ImageUpload() = default;

    const domain::AlbumImagePtr& image() const { return image_; }
    // The largest width and height that may be sent.
    const common::geometry::Dimensions& restrictDimensions() const { return restrictDimensions_; }
    // The online album to upload to, or none.
    const domain::AlbumPtr& destinationAlbum() const { return destinationAlbum_; }

    // The address to send to, or none; another address (by identity)
    // signals uploadUrlChanged within the call.
    const ImageUploadUrlPtr& getUploadUrl() const { return uploadUrl_; }
    void setUploadUrl(ImageUploadUrlPtr url);
    const std::optional<std::string>& getImageName() const { return imageName_; }
    void setImageName(std::optional<std::string> name) { imageName_ = std::move(name); }

    int32_t bytesTotal() const { return bytesTotal_; }
    int32_t bytesUploaded() const { return bytesUploaded_; }
    int32_t errorCount() const { return errorCount_; }
    bool isFailed() const { return failed_; }
    bool isComplete() const { return complete_; }
    bool isCancelable = true;
    bool isInvalid = false;

    // 1 once complete; otherwise uploaded / total, 0 without a total.
    double progress() const;
    void updateProgress(int32_t bytesUploaded, int32_t bytesTotal);
    void registerFailure();
    void resetErrorCount();
    void complete();
    void updateOnProgressEnabled(bool enabled) { progressUpdates_ = enabled; }
    void setMaxErrorCount(int32_t value) { maxErrorCount_ = value; }

    platform::Signal<ImageUpload&>& stateUpdated() { return stateUpdated_.get(); }
    platform::Signal<ImageUpload&>& uploadUrlChanged() { return uploadUrlChanged_.get(); }

private:
    void resetProgress();

    domain::AlbumImagePtr image_;
    common::geometry::Dimensions restrictDimensions_;
    domain::AlbumPtr destinationAlbum_;
    ImageUploadUrlPtr uploadUrl_;
    std::optional<std::string> imageName_;
    int32_t bytesTotal_ = 0;
    int32_t bytesUploaded_ = 0;
    int32_t errorCount_ = 0;
    int32_t maxErrorCount_ = 0;
    bool failed_ = false;
    bool complete_ = false;
    bool progressUpdates_ = false;
    platform::LazySignal<ImageUpload&> stateUpdated_;
    platform::LazySignal<ImageUpload&> uploadUrlChanged_;
};

using ImageUploadPtr = std::shared_ptr<ImageUpload>;

}  // namespace mobile::model::transient
