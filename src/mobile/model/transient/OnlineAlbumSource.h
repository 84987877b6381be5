#pragma once

#include <cstddef>
#include <vector>

#include "mobile/model/domain/Album.h"
#include "mobile/model/transient/AlbumSource.h"

namespace mobile::model::transient {

// The account's albums on the server as a photo source ("online"): they are
// held in memory only.
class OnlineAlbumSource : public AlbumSource {
public:
    static constexpr const char* ID = "online";

    std::string id() const override { return ID; }
    virtual const std::vector<domain::AlbumPtr>& albums() const = 0;
    std::size_t albumCount() const { return albums().size(); }
    // Replaces the albums: the new ones are attached to the source, those no
    // longer listed detached, the refresh-required flag cleared, the
    // count-changed signal fired when the count changed, and the source
    // marked loaded when asked.
    virtual void setAlbumsListSource(std::vector<domain::AlbumPtr> albums, bool markLoaded) = 0;
    // Appends and attaches the album; the count-changed signal fires.
    virtual void addAlbum(const domain::AlbumPtr& album) = 0;
};

}  // namespace mobile::model::transient
