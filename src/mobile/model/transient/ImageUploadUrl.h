#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace mobile::model::transient {

// An address an online upload sends its photo to: a pre-signed storage
// address (with the uuid it was issued under, the photo's id in advance
// and an expiry time in ms since the epoch) or the legacy upload script's
// address (no uuid, image id 0, expiry 0). Immutable; shared by pointer.
// The upload services hand these out; the upload (ImageUpload) holds one.
class ImageUploadUrl {
public:
    ImageUploadUrl(std::optional<std::string> url, std::optional<std::string> uuid, int32_t remoteAlbumId,
                   int32_t remoteImageId, double expiryTime)
        : url(std::move(url)), uuid(std::move(uuid)), remoteAlbumId(remoteAlbumId), remoteImageId(remoteImageId),
          expiryTime(expiryTime) {}

    const std::optional<std::string> url;
    const std::optional<std::string> uuid;
    const int32_t remoteAlbumId;
    const int32_t remoteImageId;
    const double expiryTime;

    // The one marker of an upload for which the backend gave no address.
    static const std::shared_ptr<const ImageUploadUrl>& ERROR_UPLOAD_URL() {
        static const auto marker = std::make_shared<const ImageUploadUrl>(std::nullopt, std::nullopt, 0, 0, 0);
        return marker;
    }
};

using ImageUploadUrlPtr = std::shared_ptr<const ImageUploadUrl>;

}  // namespace mobile::model::transient
