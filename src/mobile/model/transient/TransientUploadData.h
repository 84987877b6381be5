#pragma once

#include <memory>

#include "common/collections/MutableList.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"

namespace mobile::model::transient {

// The upload into one online album being prepared, one for the whole
// application (the account module maps it as a singleton): the uploads flow
// sets the album before media selection opens, the selection's upload
// destination fills the photos, and the command that queues the uploads
// empties both.
struct TransientUploadData {
    common::collections::MutableList<domain::AlbumImagePtr> selectedImages;
    domain::AlbumPtr destinationAlbum;
};

}  // namespace mobile::model::transient
