#pragma once

#include <functional>
#include <memory>
#include <string>

#include "mobile/ane/DevicePhoto.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/transient/AlbumSource.h"
#include "social/core/vo/Image.h"

namespace mobile::util {

// Album images made from device photos and social images, and kept up to
// date with them. Each update tells whether the record must be written again.
class AlbumImageUtil {
public:
    AlbumImageUtil() = delete;

    using AlbumImagePtr = model::domain::AlbumImagePtr;
    using SizeList = model::domain::AlbumImage::SizeList;

    static AlbumImagePtr convertDevicePhoto(const ane::DevicePhoto& devicePhoto, const std::string& albumId);
    // Takes the photo's thumbnail, size and creation time. True when any of
    // them changed (the creation time by more than a second).
    static bool updateFromDevicePhoto(const ane::DevicePhoto& devicePhoto, model::domain::AlbumImage& albumImage);
    // Binds the image to the saved record's row; true when the creation times
    // differ by more than an hour or the size variants differ.
    static bool restoreFromSavedImage(model::domain::AlbumImage& albumImage, model::domain::AlbumImage& savedImage);

    static AlbumImagePtr convertSocialImage(const social::core::vo::Image& image, const std::string& sourceId);
    // For each social image: the source's album image of that external id,
    // its variants brought up to date (and written when stored), or a new one.
    static std::function<AlbumImagePtr(const social::core::vo::Image&)> createSocialImagesParser(
        std::shared_ptr<const model::transient::AlbumSource> source);
    // True when the variants changed.
    static bool updateSizesFromSocialImage(model::domain::AlbumImage& albumImage,
                                           const social::core::vo::Image& image);
    // Replaces the variants when they differ from `newSizes`; true then.
    static bool updateSizes(model::domain::AlbumImage& albumImage, SizeList newSizes);

    // Two variant lists differ when their lengths differ or a variant of the
    // first has no partner of equal width, height, address and name in the
    // second (each partnering at most one). Order does not count.
    static bool sizesDiffer(const SizeList& a, const SizeList& b);
};

}  // namespace mobile::util
