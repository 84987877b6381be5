#pragma once

#include <memory>

#include "ui/view/ImageSource.h"

namespace mobile::model::domain {
class AlbumImage;
}

namespace mobile::ui::support {

// What the toolkit needs of the media provider: the picture source of a
// photo at a size. The media services implement it; until they land, the
// screens hand the fields an implementation of their own.
class ImageMaster {
public:
    virtual ~ImageMaster() = default;
    // The source of the photo's size variant closest to width x height (the
    // small online size when either is 0).
    virtual ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const model::domain::AlbumImage>& image,
                                                 int width = 0, int height = 0) = 0;
};

using ImageMasterPtr = std::shared_ptr<ImageMaster>;

}  // namespace mobile::ui::support
