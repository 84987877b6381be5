#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "mobile/model/domain/AlbumImage.h"

namespace mobile::model::domain {
class Album;
}

namespace mobile::model::transient {

// A photo source (the device, a social network, the account's albums), as
// the layers below the photo sources see it.
class AlbumSource {
public:
    virtual ~AlbumSource() = default;
    // The source id, which becomes the media source of its images.
    virtual std::string id() const = 0;
    // The album image with that external id, looking through the source's
    // albums in order (within one album its last such image), or none.
    virtual domain::AlbumImagePtr findImageByExternalId(std::string_view externalId) const = 0;
    // The album of the source with that external id (for online albums its
    // remote id in decimal), or none. A source without albums has none.
    virtual std::shared_ptr<domain::Album> findAlbum(std::string_view externalId) const {
        (void)externalId;
        return nullptr;
    }
    // Marks the source for a reload of its albums, only while it is active;
    // the photo-source screens reload a marked source when it is next chosen.
    virtual void refreshRequested() = 0;
};

// The registry of photo sources, as far as the media services need it.
class SourceManager {
public:
    static constexpr const char* ONLINE = "online";

    virtual ~SourceManager() = default;
    // The source of the customer's online albums ("online"), or none before
    // it is registered.
    virtual std::shared_ptr<AlbumSource> onlineAlbumType() const = 0;
    // Empties the source's albums and makes it available again; an unknown
    // id changes nothing.
    virtual void unloadSource(const std::string& sourceId) = 0;
    // Neither a source nor an album is selected afterwards.
    virtual void clearSelection() = 0;
};

}  // namespace mobile::model::transient
