#pragma once

#include <memory>
#include <utility>

#include "common/geometry/Dimensions.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"

namespace mobile::model::transient {

// One photo travelling through an upload queue or the kiosk transfer.
class ImageUpload {
public:
    ImageUpload(domain::AlbumImagePtr image, common::geometry::Dimensions restrictDimensions,
                domain::AlbumPtr album = nullptr)
        : image_(std::move(image)), restrictDimensions_(restrictDimensions), destinationAlbum_(std::move(album)) {}
    virtual ~ImageUpload() = default;

    const domain::AlbumImagePtr& image() const { return image_; }
    // The largest width and height the server takes.
    const common::geometry::Dimensions& restrictDimensions() const { return restrictDimensions_; }
    // The online album to upload to, or none.
    const domain::AlbumPtr& destinationAlbum() const { return destinationAlbum_; }

private:
    domain::AlbumImagePtr image_;
    common::geometry::Dimensions restrictDimensions_;
    domain::AlbumPtr destinationAlbum_;
};

using ImageUploadPtr = std::shared_ptr<ImageUpload>;

}  // namespace mobile::model::transient
