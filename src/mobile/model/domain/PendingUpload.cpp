/*
 * Maps a pending upload to its key and three id columns; the attached album image is not a column,
 * so a record filled from these columns alone has none.
 */
#include "mobile/model/domain/PendingUpload.h"

namespace mobile::model::domain {

const platform::orm::Table<PendingUpload>& PendingUpload::table() {
    static const auto& t = *new auto(platform::orm::Table<PendingUpload>("PendingUpload")
                              .key("id", &PendingUpload::id)
                              .column("customerId", &PendingUpload::customerId)
                              .column("albumImageId", &PendingUpload::albumImageId)
                              .column("remoteAlbumId", &PendingUpload::remoteAlbumId));
    return t;
}

}  // namespace mobile::model::domain
