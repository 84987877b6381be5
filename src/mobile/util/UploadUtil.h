#pragma once

#include <vector>

#include "common/geometry/Dimensions.h"
#include "mobile/model/transient/ImageUpload.h"

namespace mobile::util {

// Upload sizes and duplicate-free upload lists.
class UploadUtil {
public:
    UploadUtil() = delete;

    using ImageUploadPtr = model::transient::ImageUploadPtr;

    // The image's size scaled down (never up) to fit the upload's restriction
    // box, turned to the image's orientation; a box side of 0 or less
    // restricts nothing. Sides are cut to whole pixels.
    static common::geometry::Dimensions calculateUploadDimensions(const model::transient::ImageUpload& upload);
    // Appends the upload unless an equivalent one is in the list. Throws
    // std::logic_error when albums count and the upload has none.
    static void addUploadPreventingDuplicate(const ImageUploadPtr& upload, std::vector<ImageUploadPtr>& uploads,
                                             bool ignoreDestinationAlbum);
    // The same upload, or the same image (for the same online album unless
    // albums are ignored). Throws std::logic_error when albums count and
    // either upload has none.
    static bool areUploadsEquivalent(const ImageUploadPtr& upload, const ImageUploadPtr& otherUpload,
                                     bool ignoreDestinationAlbum);
};

}  // namespace mobile::util
