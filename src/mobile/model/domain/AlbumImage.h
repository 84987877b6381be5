#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/util/date/Date.h"
#include "mobile/model/domain/AlbumImageSize.h"

namespace mobile::model::domain {

// The photo record: where a photo came from (the device, an online album, a
// social source), its size variants and its stored row.
class AlbumImage {
public:
    static constexpr const char* SIZE_NAME_ORIGINAL = "original";
    static constexpr const char* SIZE_NAME_LARGE = "large";
    static constexpr const char* SIZE_NAME_MEDIUM = "medium";
    static constexpr const char* SIZE_NAME_SMALL = "small";
    static constexpr const char* SOURCE_DEVICE = "device";
    static constexpr const char* SOURCE_ONLINE = "online";

    using SizeList = std::vector<AlbumImageSizePtr>;

    explicit AlbumImage(int32_t remoteId = 0) : remoteId(remoteId) {}
    virtual ~AlbumImage() = default;

    int32_t id = 0;  // local record id, above 0 once stored
    int32_t remoteId;
    std::optional<common::util::date::Date> createdAt;
    int32_t orientation = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string mediaSource = SOURCE_DEVICE;
    std::string nativeAlbumId;
    std::string nativeUrl;
    std::string externalSourceId;

    // "online", "facebook", "instagram" and "dropbox" photos are remote images.
    bool isRemoteImage() const;

    // The live list of size variants, built on first access: a device photo
    // then has a "small" and a "large" variant derived from its own size
    // (within the device thumbnail and design boxes).
    SizeList& getSizes();
    // Replaces the variants; throws std::logic_error for a device photo.
    void setSizes(SizeList sizes);
    // The variant of that name (the last such), or none.
    AlbumImageSizePtr getSizeByName(std::string_view sizeName);
    // The local address of one of its own variants; other sizes are ignored.
    void setLocalUrl(const AlbumImageSizePtr& size, std::optional<std::string> url);

    bool hasBeenPersisted() const { return id > 0; }

    // The row of the album image table this object writes to (0: a new row).
    int64_t rowId() const { return rowId_; }
    // Binds this object to the stored row of another: it takes its id and its
    // later writes update that row.
    void bindToRowOf(const AlbumImage& saved);

    // Writes the stored record (through the record writer).
    void update();
    using RecordWriter = std::function<void(AlbumImage&)>;
    static void setRecordWriter(RecordWriter writer);

    // The boxes of the device variants (thumbnail and design size, pixels).
    static int32_t deviceThumbnailSize;
    static int32_t deviceDesignSize;

private:
    void ensureSizes();

    std::optional<SizeList> sizes_;
    int64_t rowId_ = 0;
};

using AlbumImagePtr = std::shared_ptr<AlbumImage>;

}  // namespace mobile::model::domain
