/*
 * Works out the pixel size an image is uploaded at and keeps upload lists free of duplicates. The
 * size calculation reads the upload and changes nothing. The list function appends to the caller's
 * vector after comparing the new upload with the entries through areUploadsEquivalent.
 */
#include "mobile/util/UploadUtil.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/util/logging/Log.h"

namespace mobile::util {

using common::geometry::Dimensions;
using common::util::logging::Log;

common::geometry::Dimensions UploadUtil::calculateUploadDimensions(const model::transient::ImageUpload& upload) {
    const auto& image = *upload.image();
    // 64-bit values keep the products below from overflowing, since two 32-bit sides multiplied
    // can exceed 32 bits.
    const int64_t w = image.width;
    const int64_t h = image.height;
    int64_t boxW = upload.restrictDimensions().width();
    int64_t boxH = upload.restrictDimensions().height();
    if (boxW <= 0 || boxH <= 0 || w <= 0 || h <= 0) return Dimensions(image.width, image.height);

    const bool imageLandscape = w > h;
    const bool boxLandscape = boxW > boxH;
    // A square counts as not landscape on both tests, so a square image turns a landscape box
    // upright; the fitted size is the same either way.
    if (imageLandscape != boxLandscape) std::swap(boxW, boxH);

    if (w <= boxW && h <= boxH) {
        Log::d("Original dimensions " + std::to_string(w) + "x" + std::to_string(h) + " did not exceed maximum " +
                   std::to_string(boxW) + "x" + std::to_string(boxH),
               "UploadUtil");
        return Dimensions(image.width, image.height);
    }
    // The smaller of boxW / w and boxH / h, applied in whole numbers so that a
    // side meeting the box is exactly the box's.
    if (boxW * h <= boxH * w) return Dimensions(static_cast<int32_t>(boxW), static_cast<int32_t>(h * boxW / w));
    // Height is the tighter limit here. A 3000x2000 image in a 1600x1000 box compares 3200000 with
    // 3000000, so the height becomes 1000 and the width 3000 * 1000 / 2000 = 1500.
    return Dimensions(static_cast<int32_t>(w * boxH / h), static_cast<int32_t>(boxH));
}

void UploadUtil::addUploadPreventingDuplicate(const ImageUploadPtr& upload, std::vector<ImageUploadPtr>& uploads,
                                              bool ignoreDestinationAlbum) {
    if (!ignoreDestinationAlbum && !upload->destinationAlbum())
        throw std::logic_error("Upload has no destination album but ignoreDestinationAlbum is false");
    // The scan stops at the first match. When albums count, a listed upload without one makes the
    // comparison throw, and the list stays unchanged.
    for (auto it = uploads.rbegin(); it != uploads.rend(); ++it) {
        if (areUploadsEquivalent(upload, *it, ignoreDestinationAlbum)) {
            Log::d("Found equivalent upload, won't add new one", "UploadUtil");
            return;
        }
    }
    uploads.push_back(upload);
}

bool UploadUtil::areUploadsEquivalent(const ImageUploadPtr& upload, const ImageUploadPtr& otherUpload,
                                      bool ignoreDestinationAlbum) {
    // Tested before identity, so even an upload compared with itself throws when albums count and
    // it has none.
    if (!ignoreDestinationAlbum && (!upload->destinationAlbum() || !otherUpload->destinationAlbum()))
        throw std::logic_error("When ignoreDestinationAlbum is false both uploads must specify a destination album");
    if (upload == otherUpload) return true;
    if (upload->image() == otherUpload->image() &&
        (ignoreDestinationAlbum || upload->destinationAlbum()->getRemoteId() == otherUpload->destinationAlbum()->getRemoteId()))
        return true;
    return false;
}

}  // namespace mobile::util
