#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/collections/MutableList.h"
#include "common/util/date/Date.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/DomainObjectBase.h"
#include "platform/core/Signal.h"

namespace mobile::model::transient {
class AlbumSource;
class IGridAdapter;
}

namespace mobile::model::domain {

// A group of photos. Remote id above 0: an online album of the account; 0:
// the customer's stored temporary album ("local_tmp"); -2: a device album;
// -4: a social album.
//
// `imageCount` never goes below 0 and fires the image-count signal when it
// changes; the photo-list operations keep it equal to the list's length and
// keep the cover on a photo of the list. Signals are made on first request.
class Album : public DomainObjectBase {
public:
    static constexpr int32_t TEMPORARY_REMOTE_ID = 0;
    static constexpr int32_t DEVICE_REMOTE_ID = -2;
    static constexpr int32_t SOCIAL_REMOTE_ID = -4;

    explicit Album(int32_t remoteId = 0, std::optional<std::string> externalId = std::nullopt)
        : DomainObjectBase(remoteId), externalId_(std::move(externalId)) {}

    std::optional<common::util::date::Date> createdAt;
    int32_t customerId = 0;
    bool isEvent = false;
    bool isMobileAlbum = false;
    std::string name;

    int32_t getImageCount() const { return imageCount_; }
    void setImageCount(int32_t value);

    const std::optional<std::string>& getExternalId() const { return externalId_; }

    const AlbumImagePtr& getCoverImage() const { return cover_; }
    void setCoverImage(AlbumImagePtr image);

    common::collections::MutableList<AlbumImagePtr>& getImages() { return images_; }
    void setImagesListSource(std::shared_ptr<std::vector<AlbumImagePtr>> images);
    void addImage(const AlbumImagePtr& image, bool atStart = false);
    void removeImage(const AlbumImagePtr& image);
    AlbumImagePtr findImage(int32_t imageId) const;
    AlbumImagePtr findImageByExternalId(std::string_view extId) const;

    // The album's source, or none when it has none or the source is gone:
    // the album refers to its source weakly, since the source holds its
    // albums (the source manager owns the sources).
    std::shared_ptr<transient::AlbumSource> getAlbumSource() const { return source_.lock(); }
    void setAlbumSource(const std::shared_ptr<transient::AlbumSource>& source);
    // The id of the source the album was last given ("" when it has none),
    // kept when the source itself is gone.
    const std::string& getAlbumSourceId() const { return sourceId_; }
    // Whether the album's source is the device's photo library (for a source
    // that is gone, by the id it had); the album must have been given a
    // source (std::logic_error otherwise).
    bool isDeviceAlbum() const;

    // The album's own grid adapter (its photos by position), if any.
    const std::shared_ptr<transient::IGridAdapter>& getGridAdapter() const { return gridAdapter_; }
    void setGridAdapter(std::shared_ptr<transient::IGridAdapter> adapter) { gridAdapter_ = std::move(adapter); }

    const std::optional<std::string>& getCheckPath() const { return checkPath_; }
    void setCheckPath(std::optional<std::string> path) { checkPath_ = std::move(path); }
    bool hasDisplayLock() const { return displayLock_; }
    void setDisplaLock(bool lock) { displayLock_ = lock; }

    platform::Signal<>& getCoverChanged() { return coverChanged_.get(); }
    platform::Signal<>& getImageCountChanged() { return imageCountChanged_.get(); }

    std::string toString() const;

    BRISOLA_RECORD_TABLE(Album)

private:
    bool contains(const AlbumImagePtr& image) const;

    int32_t imageCount_ = 0;
    std::optional<std::string> externalId_;
    AlbumImagePtr cover_;
    common::collections::MutableList<AlbumImagePtr> images_;
    std::weak_ptr<transient::AlbumSource> source_;
    std::string sourceId_;
    std::shared_ptr<transient::IGridAdapter> gridAdapter_;
    std::optional<std::string> checkPath_;
    bool displayLock_ = false;
    platform::LazySignal<> coverChanged_;
    platform::LazySignal<> imageCountChanged_;
};

using AlbumPtr = std::shared_ptr<Album>;

}  // namespace mobile::model::domain
