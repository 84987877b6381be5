#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geometry/Dimensions.h"
#include "common/util/date/Date.h"
#include "mobile/model/domain/AlbumImageSize.h"
#include "mobile/model/domain/DomainObjectBase.h"

namespace mobile::model::domain {

// A photo: where it came from ("device", or the remote sources "online",
// "facebook", "instagram", "dropbox"), its size variants and how far its
// upload has got.
//
// The variants are built lazily from `imageSizeData` (JSON) on first use and
// built again whenever that text is written. Building also fills the
// variants a photo must have: "small" and "large" for a device photo (from
// the current DeviceSizes), and for an online photo with a legacy
// `filePath` also "medium" and "original"; `filePath` is then emptied.
//
// equals() compares stored rows by `id`; two photos not yet stored are equal
// only when they are the same object.
class AlbumImage : public DomainObjectBase {
public:
    static constexpr const char* SIZE_NAME_ORIGINAL = "original";
    static constexpr const char* SIZE_NAME_LARGE = "large";
    static constexpr const char* SIZE_NAME_MEDIUM = "medium";
    static constexpr const char* SIZE_NAME_SMALL = "small";
    static constexpr const char* UPLOAD_STATUS_UNVERIFIED = "unverified";
    static constexpr const char* UPLOAD_STATUS_VERIFIED = "verified";
    static constexpr const char* UPLOAD_STATUS_LEGACY = "";
    static constexpr const char* SOURCE_DEVICE = "device";
    static constexpr const char* SOURCE_ONLINE = "online";

    using SizeList = std::vector<AlbumImageSizePtr>;

    explicit AlbumImage(int32_t remoteId = 0) : DomainObjectBase(remoteId) {}

    int32_t albumId = 0;
    double albumRemoteId = 0;
    std::optional<common::util::date::Date> createdAt;
    std::string filePath;
    int32_t fileSize = 0;
    int32_t height = 0;
    int32_t orientation = 0;
    std::string originalFileName;
    std::string nativeUrl;
    std::string nativeAlbumId;
    int32_t width = 0;
    bool areDimensionsMaximum = false;
    int32_t uploadedWidth = 0;
    int32_t uploadedHeight = 0;
    std::string externalSourceId;
    std::string mediaSource = SOURCE_DEVICE;
    std::string uploadStatus;

    // The stored text while the variants are not built; afterwards the JSON
    // of the current variants ("" for none). Writing drops the built ones.
    std::string getImageSizeData() const;
    void setImageSizeData(const std::string& value);

    bool isRemoteImage() const;

    // EXIF orientation as degrees (0, 90, 180, 270) and back.
    int32_t getRotation() const;
    void setRotation(int32_t rotation);

    SizeList& getSizes();
    // Replaces the variants of a remote image; throws std::logic_error
    // "Sizes cannot set for device images" for a device photo.
    void setSizes(SizeList sizes);
    // The address of a named variant: "" for a device photo; for an online
    // photo that variant's address or ""; for a social photo the best
    // variant for the online box of that name. Throws std::invalid_argument
    // "Invalid size: <name>" for an unknown name of a social photo.
    std::optional<std::string> getRemoteUrl(std::string_view sizeName);
    void setLocalUrl(const AlbumImageSizePtr& size, std::optional<std::string> url);
    AlbumImageSizePtr getSize(int32_t width, int32_t height, std::string_view tactic, bool isDesign = false);
    AlbumImageSizePtr getSizeByName(std::string_view sizeName);
    std::string getFilename() const;

    bool equals(const AlbumImage& other) const;
    std::string toString() const;

    const std::optional<std::string>& getNetworkPath() const { return networkPath_; }
    void setNetworkPath(std::optional<std::string> value) { networkPath_ = std::move(value); }
    bool getContentFailedToLoad() const { return contentFailedToLoad_; }
    void setContentFailedToLoad(bool value) { contentFailedToLoad_ = value; }
    const std::optional<common::geometry::Dimensions>& getTransferDim() const { return transferDim_; }
    void setTransferDim(std::optional<common::geometry::Dimensions> value) { transferDim_ = value; }

    BRISOLA_RECORD_TABLE(AlbumImage)

private:
    void ensureSizes();
    void ensureVariant(const char* name);
    AlbumImageSizePtr lastNamed(std::string_view name) const;
    AlbumImageSizePtr chooseForBox(int32_t box, std::string_view tactic) const;

    std::string imageSizeData_;
    std::optional<SizeList> sizes_;
    std::optional<std::string> networkPath_;
    bool contentFailedToLoad_ = false;
    std::optional<common::geometry::Dimensions> transferDim_;
};

using AlbumImagePtr = std::shared_ptr<AlbumImage>;

}  // namespace mobile::model::domain
