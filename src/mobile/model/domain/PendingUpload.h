#pragma once

#include <cstdint>

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/DomainObject.h"

namespace mobile::model::domain {

// A stored upload of one photo to an online album that has not finished.
class PendingUpload : public DomainObject {
public:
    explicit PendingUpload(int32_t customerId = 0, int32_t albumImageId = 0, int32_t remoteAlbumId = 0)
        : customerId(customerId), albumImageId(albumImageId), remoteAlbumId(remoteAlbumId) {}

    int32_t customerId;
    int32_t albumImageId;
    int32_t remoteAlbumId;

    const AlbumImagePtr& getAlbumImage() const { return albumImage_; }
    void setAlbumImage(AlbumImagePtr image) { albumImage_ = std::move(image); }

    BRISOLA_RECORD_TABLE(PendingUpload)

private:
    AlbumImagePtr albumImage_;
};

}  // namespace mobile::model::domain
