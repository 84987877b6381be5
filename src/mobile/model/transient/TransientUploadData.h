#pragma once

#include <memory>

#include "common/collections/MutableList.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"

namespace mobile::model::transient {

// The photos chosen for an upload into one online album: set by the upload
// flow before the selection screen opens, emptied by the command that
// queues the uploads.
struct TransientUploadData {
    common::collections::MutableList<domain::AlbumImagePtr> selectedImages;
    domain::AlbumPtr destinationAlbum;
};

}  // namespace mobile::model::transient
