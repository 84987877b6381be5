#pragma once

#include <string>
#include <string_view>

#include "mobile/model/domain/AlbumImage.h"

namespace mobile::model::transient {

// A photo source (the device, a social network, the account's albums).
class AlbumSource {
public:
    virtual ~AlbumSource() = default;
    // The source id, which becomes the media source of its images.
    virtual std::string id() const = 0;
    // The album image with that external id, looking through the source's
    // albums in order (within one album its last such image), or none.
    virtual domain::AlbumImagePtr findImageByExternalId(std::string_view externalId) const = 0;
    // Marks the source for a reload of its albums, only while it is active;
    // the photo-source screens reload a marked source when it is next chosen.
    virtual void refreshRequested() = 0;
};

}  // namespace mobile::model::transient
